/*
 * Collapses rows that share a conflict key, cuts row lists into chunks, and repeats a request that
 * got no answer. The functions keep no state between calls, so each can be used alone. The retry
 * loop leans on the transience test to tell a final failure from a passing one, and on the delay
 * function for the length of its pause.
 */
#include "data/remote_bible_study_repository_sync_helpers.h"

#include "services/backend/backend_error.h"
#include "utils/async.h"

#include <QDebug>
#include <QHash>

namespace lectorio {
namespace {

QString conflictKeyText(const Json &value)
{
    if (value.is_null())
        return QStringLiteral("null");
    if (value.is_string())
        return json::toQString(value);
    // A number goes in as its JSON text, so the number 7 and the string "7" give the same key.
    return QString::fromStdString(value.dump());
}

} // namespace

QList<Json> _dedupeByConflictKey(const QString &table, const QList<Json> &rows, const QString &conflictColumns)
{
    QList<std::string> columns;
    for (const QString &name : conflictColumns.split(QLatin1Char(',')))
        columns.append(name.trimmed().toStdString());
    QList<Json> kept;
    kept.reserve(rows.size());
    QHash<QString, qsizetype> position;
    position.reserve(rows.size());
    for (const Json &row : rows) {
        QString key;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // The NUL keeps the parts apart: without it ("ab", "c") and ("a", "bc") would make one
            // key.
            if (i > 0)
                key += QChar(u'\0');
            const auto it = row.find(columns.at(i));
            key += it == row.end() ? QStringLiteral("null") : conflictKeyText(*it);
        }
        if (const auto it = position.constFind(key); it != position.constEnd()) {
            // Keys a, b, a leave the third row followed by the second; the stored position stays
            // valid because nothing moves.
            kept[*it] = row;
        } else {
            position.insert(key, kept.size());
            kept.append(row);
        }
    }
    if (const qsizetype dropped = rows.size() - kept.size(); dropped > 0)
        qWarning().noquote() << QStringLiteral("[Sync] %1: dropped %2 row(s) sharing an (%3) key before upsert — local data has duplicate ids.")
                                    .arg(table)
                                    .arg(dropped)
                                    .arg(conflictColumns);
    return kept;
}

QList<QList<Json>> chunkRows(const QList<Json> &rows, qsizetype size)
{
    QList<QList<Json>> chunks;
    // 250 rows at size 100 give 100, 100 and 50, and no rows give no chunks. The size must be
    // positive, or start would never advance.
    for (qsizetype start = 0; start < rows.size(); start += size)
        chunks.append(rows.mid(start, size));
    return chunks;
}

bool isTransientNetworkError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const BackendError &backendError) {
        return backendError.status() == 0;
    } catch (...) {
        return false;
    }
}

std::chrono::milliseconds studySyncRetryDelay(int failedAttempt) { return std::chrono::milliseconds(400 * failedAttempt); }

QCoro::Task<Json> _withSyncRetry(std::function<QCoro::Task<Json>()> request, RetryDelay delay)
{
    for (int attempt = 1;; ++attempt) {
        // The exception is kept and handled below because a coroutine can't co_await inside a
        // catch handler.
        std::exception_ptr failure;
        try {
            co_return co_await request();
        } catch (...) {
            failure = std::current_exception();
        }
        // The third failure is rethrown without a wait, so the default delay adds at most 400 +
        // 800 ms.
        if (attempt >= 3 || !isTransientNetworkError(failure))
            std::rethrow_exception(failure);
        co_await sleepFor(delay(attempt));
    }
}

} // namespace lectorio
