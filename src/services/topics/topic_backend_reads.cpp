/*
 * Gates and bounds the topic services' backend reads. Callers ask topicQueriesOnline first, then
 * build a query with topicTable and run it through executeTopicQuery, whose exceptions they treat
 * as a reason to go offline.
 */
#include "services/topics/topic_backend_reads.h"

#include "services/backend/backend_client.h"
#include "services/connectivity/connectivity_service.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"

#include <stdexcept>

namespace lectorio {

bool topicBackendConfigured() { return SupabaseService::isReady(); }

QCoro::Task<bool> topicQueriesOnline()
{
    if (!topicBackendConfigured())
        co_return false;
    QCoro::Task<NetworkType> check = ConnectivityService::instance().currentType();
    const NetworkType type = co_await std::move(check);
    // Every type other than offline counts as online.
    co_return type != NetworkType::offline;
}

TableQuery topicTable(const QString &table) { return SupabaseService::instance().client().from(table); }

// The query is a value, so it lives in this frame for as long as the request is awaited.
QCoro::Task<Json> executeTopicQuery(TableQuery query)
{
    QCoro::Task<Json> request = query.execute();
    QCoro::Task<std::optional<Json>> limited = withTimeout(std::move(request), kTopicQueryTimeLimit);
    std::optional<Json> rows = co_await std::move(limited);
    // No value means the limit passed; throwing gives time-outs the same path as other failures.
    if (!rows)
        throw std::runtime_error("timed out after 8 s");
    co_return std::move(*rows);
}

} // namespace lectorio
