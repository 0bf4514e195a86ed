#include "services/supabase_edge_http.h"

#include <QNetworkAccessManager>

namespace lectorio {

QNetworkAccessManager &SupabaseEdgeHttp::client()
{
    // Deliberately never freed: replies may still finish during shutdown.
    static auto *manager = new QNetworkAccessManager;
    return *manager;
}

} // namespace lectorio
