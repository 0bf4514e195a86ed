#pragma once

// The routines the remote study repository sends its rows through:
// de-duplication by conflict key, chunking and the retry of transient failures.

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>

namespace lectorio {

class BackendClient;

inline constexpr qsizetype kStudyUpsertChunkSize = 100;

// One row per conflict key: a later row replaces an earlier one in the earlier
// one's place. Logs the number dropped. `conflictColumns` as sent ("id,user_id");
// a column the row lacks counts as the text "null".
[[nodiscard]] QList<Json> _dedupeByConflictKey(const QString &table, const QList<Json> &rows,
                                               const QString &conflictColumns);

// Rows in order, cut into lists of at most `size`.
[[nodiscard]] QList<QList<Json>> chunkRows(const QList<Json> &rows, qsizetype size = kStudyUpsertChunkSize);

// A failure worth another try: no answer (connection refused or broken,
// transport error, time-out). An answer of the backend is never transient.
[[nodiscard]] bool isTransientNetworkError(std::exception_ptr error);

// Waits before another attempt, given the attempt that failed (1 or 2).
using RetryDelay = std::function<std::chrono::milliseconds(int failedAttempt)>;
// 400 ms times the failed attempt.
[[nodiscard]] std::chrono::milliseconds studySyncRetryDelay(int failedAttempt);

// Runs `request` up to three times while it fails transiently.
QCoro::Task<Json> _withSyncRetry(std::function<QCoro::Task<Json>()> request, RetryDelay delay = studySyncRetryDelay);

} // namespace lectorio
