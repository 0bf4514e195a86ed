#pragma once

// How the topic services reach the backend: whether to try, and one read
// with the 8 s limit they share.

#include "services/backend/table_query.h"
#include "utils/json.h"

#include <qcoro/qcorotask.h>

#include <chrono>

namespace lectorio {

inline constexpr std::chrono::milliseconds kTopicQueryTimeLimit{8000};

// The backend is configured and initialised (no network check).
[[nodiscard]] bool topicBackendConfigured();
// Configured, and the network is not offline; unconfigured asks no network.
QCoro::Task<bool> topicQueriesOnline();
// A query on the topic backend's client.
[[nodiscard]] TableQuery topicTable(const QString &table);
// The query's rows within the time limit; a time-out throws.
QCoro::Task<Json> executeTopicQuery(TableQuery query);

} // namespace lectorio
