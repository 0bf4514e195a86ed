/*
 * Runs one ordered select on a table through the shared Supabase client and returns the rows as
 * JSON.
 */
#include "services/library/catalogue_rows.h"

#include "services/backend/backend_client.h"
#include "services/backend/backend_http.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"

namespace lectorio {

// Both strings are taken by value, so the coroutine owns them while it is suspended.
QCoro::Task<Json> fetchCatalogueRows(QString table, QString thenBy)
{
    if (!SupabaseConfig::isConfigured() || !SupabaseService::instance().isInitialized())
        throw BackendHttp::noServer();
    co_return co_await SupabaseService::instance()
        .client()
        .from(table)
        .select()
        .order(QStringLiteral("sort_order"), false, NullsOrder::Last)
        .order(thenBy, false, NullsOrder::Last)
        .execute();
}

} // namespace lectorio
