/*
 * Carries the journal's reads and writes to its backend table as coroutines that turn exceptions
 * into result values. Writes pass two guards against overwriting newer work: a comparison of the
 * backend's current update times with those last seen here, and then upsertUnlessChangedLater,
 * which names the rows it refused. The first guard needs an extra request and runs only when the
 * caller supplies seen versions. Since the session can change during that request, the client is
 * fetched again and checked for the same user before anything is written.
 */
#include "features/journal/application/journal_sync_service.h"

#include "services/backend/backend_client.h"
#include "services/sync/later_wins_upsert.h"
#include "services/sync/user_row_sync.h"
#include "utils/async.h"

#include <QDebug>

#include <algorithm>

namespace lectorio {
namespace {

const QString kJournalTable = QStringLiteral("user_journal_entries");
const QStringList kJournalConflict{QStringLiteral("user_id"), QStringLiteral("id")};
const QString kIdColumn = QStringLiteral("id");
const QString kJournalPullColumns = QStringLiteral(
    "id, kind, title, subtitle, label, content, source_url, passage_id, pinned, locked, status, refs, quiz, duration_ms, "
    "moderation_reason, created_at, updated_at, deleted_at");

// Call it only from inside a catch block: it describes the exception being handled at that moment.
void logJournalFailure(const QString &what)
{
    qWarning().noquote() << QStringLiteral("[JournalSync] ") + what + QStringLiteral(" failed: ")
            + describeException(std::current_exception());
}

// A tombstone keeps only what tells it apart: the entry's words, sources and transcripts go.
Json journalTombstone()
{
    Json values = Json::object();
    values["deleted_at"] = MicroDateTime::now().toUtc().toIso8601();
    // An explicit null empties a column, whereas a column not named in the update, such as title
    // or kind, keeps its value.
    for (const char *column : {"content", "transcript", "timed_transcript", "refs", "quiz", "source_url"})
        values[column] = nullptr;
    return values;
}

// Per id, the update time of each live row of the user, in microseconds.
QCoro::Task<QHash<QString, qint64>> liveRowTimes(BackendClient &client, std::optional<QString> id)
{
    TableQuery query = client.from(kJournalTable)
                           .select(QStringLiteral("id, updated_at, deleted_at"))
                           .eq(QStringLiteral("user_id"), client.auth().currentUserId());
    // One id narrows the query to that row for a single upsert; without it the times of the whole
    // journal come back in one request.
    if (id)
        query.eq(QStringLiteral("id"), *id);
    const Json rows = co_await query.execute();
    QHash<QString, qint64> times;
    for (const Json &row : rows) {
        const auto rowId = json::optionalString(row, "id");
        const auto updated = json::optionalString(row, "updated_at");
        const auto moment = updated ? MicroDateTime::parse(*updated) : std::nullopt;
        // Deleted rows and rows without a readable id or time are left out, so changedSinceSeen
        // finds nothing to compare and lets the entry through to the upsert's own check.
        if (rowId && moment && json::optionalString(row, "deleted_at").value_or(QString()).isEmpty())
            times.insert(*rowId, moment->epochMicros);
    }
    co_return times;
}

// A copy edited before this device saw another version the backend took since.
bool changedSinceSeen(const JournalEntry &entry, const QHash<QString, qint64> &server, const QHash<QString, qint64> &held)
{
    // An id missing on either side counts as unchanged, which lets a new entry be sent. Seen at
    // 100, stored at 250 and edited here at 300 is a conflict even though the local edit is later;
    // stored at 250 with the local copy also at 250 is the same version and no conflict.
    const auto stored = server.constFind(entry.id);
    const auto seen = held.constFind(entry.id);
    return stored != server.constEnd() && seen != held.constEnd() && *stored != *seen
        && *stored != entry.updatedAt.epochMicros;
}

// The signed-in client again after a wait, while it is still `userId`'s: a
// sign-out, another user or a client that went meanwhile ends the push.
BackendClient *stillSignedInAs(const QString &userId)
{
    // Fetches the client anew instead of reusing a pointer from before the wait, which may no
    // longer be valid.
    BackendClient *client = UserRowSync::_signedInClientOrNull();
    return client && client->auth().currentUserId() == userId ? client : nullptr;
}

} // namespace

// Tells a refusal apart from a failure, since the two need different answers: after changedLater a
// pull brings the newer state, after notSent the entry has simply not arrived.
QCoro::Task<JournalUpsert> JournalSyncService::upsert(JournalEntry entry, std::optional<qint64> seen)
{
    BackendClient *client = UserRowSync::_signedInClientOrNull();
    if (!client || entry.kind == JournalEntryKind::drawing)
        co_return JournalUpsert::notSent;
    const Json row = journalRowOf(entry, true);
    const QString userId = client->auth().currentUserId();
    try {
        // Without a seen version there is nothing to compare, so the extra request is spared and
        // only the upsert's own check decides.
        if (seen) {
            const QHash<QString, qint64> server = co_await liveRowTimes(*client, entry.id);
            if (changedSinceSeen(entry, server, {{entry.id, *seen}})) {
                qInfo().noquote() << QStringLiteral("[JournalSync] %1 changed on the backend since; kept there").arg(entry.id);
                co_return JournalUpsert::changedLater;
            }
            client = stillSignedInAs(userId);
            if (!client)
                co_return JournalUpsert::notSent;
        }
        // Just one row is sent, so any id in the list means that this entry was refused.
        const QStringList refused = co_await upsertUnlessChangedLater(*client, kJournalTable, row, kJournalConflict, kIdColumn);
        if (refused.isEmpty())
            co_return JournalUpsert::written;
        qInfo().noquote() << QStringLiteral("[JournalSync] %1 changed later on the backend; kept there").arg(entry.id);
        co_return JournalUpsert::changedLater;
    } catch (...) {
        logJournalFailure(QStringLiteral("upsert(%1)").arg(entry.id));
        co_return JournalUpsert::notSent;
    }
}

// Returns the ids the backend took, which the caller records as held. An empty list can mean no
// session, nothing to send, a failure, or that every row was skipped or refused.
QCoro::Task<QStringList> JournalSyncService::pushAll(QList<JournalEntry> entries, QHash<QString, qint64> held)
{
    BackendClient *client = UserRowSync::_signedInClientOrNull();
    if (!client)
        co_return {};
    // Drawings are not synced. The count serves the early return and, further down, the number of
    // entries left behind.
    const qsizetype count = std::count_if(entries.cbegin(), entries.cend(),
                                          [](const JournalEntry &entry) { return entry.kind != JournalEntryKind::drawing; });
    if (count == 0)
        co_return {};
    const QString userId = client->auth().currentUserId();
    try {
        QHash<QString, qint64> server;
        // With no held versions changedSinceSeen is false for every entry, so asking for the
        // server's times would change nothing.
        if (!held.isEmpty()) {
            server = co_await liveRowTimes(*client, std::nullopt);
            client = stillSignedInAs(userId);
            if (!client)
                co_return {};
        }
        Json rows = Json::array();
        QStringList sent;
        for (const JournalEntry &entry : std::as_const(entries)) {
            if (entry.kind == JournalEntryKind::drawing || changedSinceSeen(entry, server, held))
                continue;
            rows.push_back(journalRowOf(entry, false));
            sent.append(entry.id);
        }
        QStringList refused;
        // All entries may have been skipped above, and then no request is made.
        if (!rows.empty())
            refused = co_await upsertUnlessChangedLater(*client, kJournalTable, std::move(rows), kJournalConflict, kIdColumn);
        qInfo().noquote() << QStringLiteral("[JournalSync] push OK: %1 entries").arg(sent.size() - refused.size());
        // The pull of the next sync brings their later state.
        if (const qsizetype left = count - sent.size() + refused.size(); left > 0)
            qInfo().noquote() << QStringLiteral("[JournalSync] %1 entries changed later on the backend; kept there").arg(left);
        // Must come after the two counts above, which need the full number sent.
        for (const QString &id : std::as_const(refused))
            sent.removeAll(id);
        co_return sent;
    } catch (...) {
        logJournalFailure(QStringLiteral("pushAll(%1 entries)").arg(count));
        co_return {};
    }
}

// No value means signed out or failed, while an empty list means the user has no readable rows.
// The sync relies on the difference: it merges a list, even an empty one, but without a value it
// goes straight to pushing.
QCoro::Task<std::optional<QList<RemoteJournalEntry>>> JournalSyncService::fetchAll()
{
    BackendClient *client = UserRowSync::_signedInClientOrNull();
    if (!client)
        co_return std::nullopt;
    try {
        const Json rows = co_await client->from(kJournalTable)
                              .select(kJournalPullColumns)
                              .eq(QStringLiteral("user_id"), client->auth().currentUserId())
                              .execute();
        // Counts the rows as received, before unreadable ones are dropped.
        qInfo().noquote() << QStringLiteral("[JournalSync] pull OK: %1 rows").arg(rows.size());
        co_return journalEntriesFromRows(rows);
    } catch (...) {
        logJournalFailure(QStringLiteral("fetchAll"));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<JournalTranscripts>> JournalSyncService::fetchTranscript(QString id)
{
    BackendClient *client = UserRowSync::_signedInClientOrNull();
    if (!client)
        co_return std::nullopt;
    try {
        const Json rows = co_await client->from(kJournalTable)
                              .select(QStringLiteral("transcript, timed_transcript"))
                              .eq(QStringLiteral("user_id"), client->auth().currentUserId())
                              .eq(QStringLiteral("id"), id)
                              .limit(1)
                              .execute();
        // A missing row gives no value; a row whose two columns are null gives a value with both
        // members unset, and ensureTranscript stops in either case.
        if (rows.empty())
            co_return std::nullopt;
        // The members are filled by position, timedTranscript first. Both have the same type, so
        // swapping them would still compile.
        JournalTranscripts pulled{json::optionalString(rows[0], "timed_transcript"),
                                  json::optionalString(rows[0], "transcript")};
        qInfo().noquote() << QStringLiteral("[JournalSync] transcript pull OK: ") + id;
        co_return pulled;
    } catch (...) {
        logJournalFailure(QStringLiteral("fetchTranscript(%1)").arg(id));
        co_return std::nullopt;
    }
}

// A false result keeps the id among the pending removals, and the next sync tries it again.
QCoro::Task<bool> JournalSyncService::softDelete(QString id)
{
    BackendClient *client = UserRowSync::_signedInClientOrNull();
    if (!client)
        co_return false;
    const Json values = journalTombstone();
    try {
        co_await client->from(kJournalTable)
            .update(values)
            .eq(QStringLiteral("user_id"), client->auth().currentUserId())
            .eq(QStringLiteral("id"), id)
            .execute();
        // Reached when the request did not throw; how many rows it matched is not looked at.
        co_return true;
    } catch (...) {
        logJournalFailure(QStringLiteral("softDelete(%1)").arg(id));
        co_return false;
    }
}

} // namespace lectorio
