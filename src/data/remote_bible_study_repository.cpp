/*
 * Reads and writes one user's study data as rows on the backend. A load fixes the user id once,
 * fetches the live rows table by table and only then maps them into a snapshot. A save turns the
 * snapshot into rows, drops those the server holds in a newer or unseen version, upserts the rest
 * in chunks and, if asked, tombstones rows that are gone locally. The requests look up the client
 * again through the context, so a change of session stops the work at the next one. A save's steps
 * share two key sets: `known`, which grows and shrinks as requests land, and `refused`, which
 * becomes the result.
 */
#include "data/remote_bible_study_repository.h"

#include "data/remote_bible_study_repository_mappers.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/session/device_registration_service.h"
#include "services/session/supabase_service.h"
#include "utils/iso_date_time.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>

#include <algorithm>

namespace lectorio {
namespace {

using Context = SupabaseBibleStudyRepository::Context;
using RowIdField = QSet<QString> StudyRowIds::*;

// Passed whole to the de-duplication and split at its commas for the upsert, so both work on the
// same key.
const QString kIdConflict = QStringLiteral("id,user_id");
// Links are keyed by their pair of ids, as their rows carry no id of their own.
const QString kPairConflict = QStringLiteral("user_id,passage_id,topic_id");
// Any set deleted_at; the client has no negated filter.
const QString kEpoch = QStringLiteral("1970-01-01T00:00:00.000Z");
// Ids per tombstone request: the backend refuses an in-list past 1,000 values.
constexpr qsizetype kTombstoneBatch = 500;

// The client while `userId` is still the signed-in user; otherwise the save
// or load was overtaken by a change of session and must not go on.
BackendClient &clientFor(const Context &context, const QString &userId)
{
    BackendClient *client = context.client();
    // The empty check is needed beside the comparison: an empty `userId` would otherwise match a
    // session without a user.
    if (!client || client->auth().currentUserId().isEmpty() || client->auth().currentUserId() != userId)
        throw BackendError::notAuthenticated();
    return *client;
}

// Fixes the user for a whole load or save. Later requests compare against this id through
// clientFor instead of asking again who is signed in, so one run cannot mix two users' rows.
QString signedInUser(const Context &context)
{
    BackendClient *client = context.client();
    const QString userId = client ? client->auth().currentUserId() : QString();
    if (userId.isEmpty())
        throw BackendError::notAuthenticated();
    return userId;
}

QList<Json> rowsOf(const Json &array)
{
    QList<Json> rows;
    rows.reserve(qsizetype(array.size()));
    for (const Json &row : array) {
        // One malformed row rejects the whole reply. Skipping it would make a load look complete
        // while a record is missing.
        if (!row.is_object())
            throw JsonError(std::string("a row is not an object"));
        rows.append(row);
    }
    return rows;
}

QString idOfRow(const Json &row) { return json::requireString(row, "id"); }

// The parameters are taken by value because the coroutine suspends: its frame then owns them,
// whatever happens to the caller's variables.
QCoro::Task<QList<Json>> live(Context context, QString userId, QString table)
{
    const Json rows = co_await clientFor(context, userId)
                          .from(table)
                          .select()
                          .eq(QStringLiteral("user_id"), userId)
                          .is(QStringLiteral("deleted_at"), IsValue::Null)
                          .execute();
    co_return rowsOf(rows);
}

// Live rows drop out here without a filter of their own, since a null deleted_at does not satisfy
// a comparison in SQL.
QCoro::Task<QSet<QString>> tombstoned(Context context, QString userId, QString table)
{
    const Json rows = co_await clientFor(context, userId)
                          .from(table)
                          .select(QStringLiteral("id"))
                          .eq(QStringLiteral("user_id"), userId)
                          .gte(QStringLiteral("deleted_at"), kEpoch)
                          .execute();
    QSet<QString> ids;
    for (const Json &row : rowsOf(rows))
        ids.insert(json::requireString(row, "id"));
    co_return ids;
}

// Maps rows in order and puts the place in front of a mapping error, such as "user_notes[3]" for
// the fourth row. The first unreadable row ends the whole read, so a caller does not get a partial
// list.
template <typename T, typename Reader> QList<T> readRows(const QList<Json> &rows, std::string_view table, Reader read)
{
    QList<T> out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        try {
            out.append(read(rows.at(i)));
        } catch (const JsonError &error) {
            json::rethrowWithin(std::string(table) + "[" + std::to_string(i) + "]", error);
        }
    }
    return out;
}

QCoro::Task<BibleStudySnapshot> loadWith(Context context)
{
    const QString userId = signedInUser(context);
    // The tables are read one after another, not in one transaction, so a change made elsewhere
    // meanwhile can show in a later table and not in an earlier one.
    const QList<Json> passages = co_await live(context, userId, QStringLiteral("user_passages"));
    const QList<Json> topics = co_await live(context, userId, QStringLiteral("user_topics"));
    const QList<Json> notes = co_await live(context, userId, QStringLiteral("user_notes"));
    const QList<Json> markups = co_await live(context, userId, QStringLiteral("user_markups"));
    const QList<Json> references = co_await live(context, userId, QStringLiteral("user_references"));
    const QList<Json> links = co_await live(context, userId, QStringLiteral("user_passage_topics"));
    const QList<Json> verseNotes = co_await live(context, userId, QStringLiteral("user_verse_notes"));
    const QList<Json> appearances = co_await live(context, userId, QStringLiteral("user_verse_note_appearances"));

    // Mapping starts once the last table has arrived; a failed request therefore throws before any
    // part of the snapshot is built.
    BibleStudySnapshot snapshot;
    snapshot.passages = readRows<BiblePassage>(passages, "user_passages", passageFromRow);
    snapshot.topics = readRows<Topic>(topics, "user_topics", topicFromRow);
    snapshot.notes = readRows<StudyNote>(notes, "user_notes", noteFromRow);
    snapshot.markups = readRows<Markup>(markups, "user_markups", markupFromRow);
    snapshot.references = readRows<ReferenceLink>(references, "user_references", referenceFromRow);
    // Groups the links by passage: rows (p1, t1), (p2, t1), (p1, t2) become p1 with t1 and t2, and
    // p2 with t1. Topics keep the order in which the server returned them.
    for (const Json &row : links)
        snapshot.passageTopics[json::requireString(row, "passage_id")].append(json::requireString(row, "topic_id"));
    snapshot.verseNotes = readRows<VerseNote>(verseNotes, "user_verse_notes", verseNoteFromRow);
    snapshot.verseNoteAppearances = readRows<VerseNoteAppearance>(appearances, "user_verse_note_appearances", appearanceFromRow);
    co_return snapshot;
}

QCoro::Task<RemoteDeletedIds> loadDeletedIdsWith(Context context)
{
    const QString userId = signedInUser(context);
    RemoteDeletedIds ids;
    // Links are queried apart from the other tables because their key is a pair of columns, which
    // tombstoned, reading a single id, cannot return.
    const Json links = co_await clientFor(context, userId)
                           .from(QStringLiteral("user_passage_topics"))
                           .select(QStringLiteral("passage_id,topic_id"))
                           .eq(QStringLiteral("user_id"), userId)
                           .gte(QStringLiteral("deleted_at"), kEpoch)
                           .execute();
    for (const Json &row : rowsOf(links))
        ids.passageTopicPairs.insert(passageTopicPair(json::requireString(row, "passage_id"), json::requireString(row, "topic_id")));
    ids.passageIds = co_await tombstoned(context, userId, QStringLiteral("user_passages"));
    ids.topicIds = co_await tombstoned(context, userId, QStringLiteral("user_topics"));
    ids.noteIds = co_await tombstoned(context, userId, QStringLiteral("user_notes"));
    ids.markupIds = co_await tombstoned(context, userId, QStringLiteral("user_markups"));
    ids.referenceIds = co_await tombstoned(context, userId, QStringLiteral("user_references"));
    ids.verseNoteIds = co_await tombstoned(context, userId, QStringLiteral("user_verse_notes"));
    ids.verseNoteAppearanceIds = co_await tombstoned(context, userId, QStringLiteral("user_verse_note_appearances"));
    co_return ids;
}

// One request that runs only while the user is still signed in. The
// requests are built here, outside the coroutines, whose lambda captures
// g++ 12 mishandles.
std::function<QCoro::Task<Json>()> request(Context context, QString userId, std::function<TableQuery(BackendClient &)> build)
{
    // Each call checks the session and builds the query anew. A retry can therefore run the same
    // function again, and it throws instead of sending once the user has changed.
    return [context = std::move(context), userId = std::move(userId), build = std::move(build)]() {
        return build(clientFor(context, userId)).execute();
    };
}

std::function<QCoro::Task<Json>()> upsertRequest(const Context &context, const QString &userId, QString table, Json body,
                                                 QStringList conflictColumns)
{
    return request(context, userId, [table = std::move(table), body = std::move(body),
                                     conflictColumns = std::move(conflictColumns)](BackendClient &client) {
        // The body and columns stay in the lambda and are not moved out, so a second call sends
        // the same rows as the first.
        return client.from(table).upsert(body, conflictColumns).asCurrentUser();
    });
}

// Keys of the rows that are not tombstoned, from which the deletion steps pick what to tombstone.
std::function<QCoro::Task<Json>()> liveKeysRequest(const Context &context, const QString &userId, QString table,
                                                   QString columns)
{
    return request(context, userId, [table = std::move(table), columns = std::move(columns), userId](BackendClient &client) {
        return client.from(table).select(columns).eq(QStringLiteral("user_id"), userId).is(QStringLiteral("deleted_at"), IsValue::Null);
    });
}

// Has no filter on deleted_at, unlike liveKeysRequest: the staleness check must also see
// tombstones, or an old edit could revive a row deleted later.
std::function<QCoro::Task<Json>()> serverRowsRequest(const Context &context, const QString &userId, QString table,
                                                     QString columns)
{
    return request(context, userId, [table = std::move(table), columns = std::move(columns), userId](BackendClient &client) {
        return client.from(table).select(columns).eq(QStringLiteral("user_id"), userId);
    });
}

// A row's moment in milliseconds: a number as it is, text as ISO 8601.
std::optional<qint64> momentOf(const Json &row, const char *key)
{
    const auto it = row.find(key);
    // A missing key, a null and text that is no valid date all give no moment, which callers treat
    // as "nothing to compare" and not as time zero.
    if (it == row.end() || it->is_null())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qint64>();
    // A real number loses its fraction: 1700.9 becomes 1700.
    if (it->is_number())
        return qint64(it->get<double>());
    if (it->is_string()) {
        const auto moment = parseIso8601(json::toQString(*it));
        if (moment && moment->isValid())
            return moment->toMSecsSinceEpoch();
    }
    return std::nullopt;
}

// Per id, the last moment the server's row changed: its edit, or its
// tombstone, which wins over an edit of the same moment.
QHash<QString, qint64> serverMoments(const QList<Json> &rows)
{
    QHash<QString, qint64> moments;
    for (const Json &row : rows) {
        const auto updated = momentOf(row, "updated_at");
        const auto deleted = momentOf(row, "deleted_at");
        // The added millisecond settles ties for the tombstone. With an edit at 500 and a deletion
        // at 500 the moment is 501, so a local edit of 500 counts as older; without the deletion
        // it is 500 and the local row may go up. A row with neither time gets no entry and holds
        // nothing back.
        if (updated || deleted)
            moments.insert(idOfRow(row), std::max(updated.value_or(0), deleted ? *deleted + 1 : 0));
    }
    return moments;
}

// One id-keyed table's share of a save: its rows and the checks they pass before the upsert. The
// lists in tablesBeforeLinks and tablesAfterLinks fill it by position, so a field that is moved or
// inserted here shifts their values.
struct TableRows {
    QString table;
    QList<Json> rows;
    // Chooses the table's set inside StudyRowIds, for `known` and `refused` alike.
    RowIdField field;
    // Rows carry "updated_at": the later change wins on the server too.
    bool laterWins = false;
    // The version of each row this device last saw the server hold, and how a
    // row's version is read; without them, no such check.
    QHash<QString, qint64> held;
    std::function<std::optional<qint64>(const Json &)> versionOf;
    // The server columns the checks read.
    QString checkedColumns = QStringLiteral("id,updated_at,deleted_at");
    // Ids every device holds (built-in topics): a change on the server of a row
    // this device never saw there is another device's, made without this one's.
    bool sharedIds = false;

    // False for a table with neither check, which then skips the extra read of the server's rows
    // and upserts everything.
    [[nodiscard]] bool isChecked() const { return laterWins || versionOf; }
};

// A live server row changed since the version this device last saw it hold,
// into another version than this device's.
bool changedSinceSeen(const TableRows &rows, const Json &local, const Json &server)
{
    // A tombstone is no competing version here. Only the laterWins comparison in withoutStaleRows
    // can make it hold a local row back.
    if (!rows.versionOf || momentOf(server, "deleted_at"))
        return false;
    const auto stored = rows.versionOf(server);
    const auto seen = rows.held.constFind(idOfRow(local));
    // An unseen row normally passes, as there is no earlier version to compare with. For shared
    // ids it is held back if the server's version is known, is not 0 and differs from the local
    // one; a stored 0 counts as never changed.
    if (seen == rows.held.constEnd())
        return rows.sharedIds && stored && *stored != 0 && stored != rows.versionOf(local);
    // With version 100 last seen and 200 stored, a local 300 is held back, as it was made without
    // knowledge of 200. A local 200 passes because both sides agree, and with 100 still stored the
    // local 300 passes as an ordinary edit.
    return stored && *stored != *seen && stored != rows.versionOf(local);
}

// The local rows the server holds no newer change of, nor one this device has
// not seen: an older edit pushed late must not overwrite a newer one, nor a
// copy edited before this device saw another's edit replace it; the next pull
// brings the server's row and keeps both.
QList<Json> withoutStaleRows(const TableRows &rows, const QList<Json> &serverRows)
{
    const QHash<QString, qint64> moments = serverMoments(serverRows);
    // Points into `serverRows`, so that list must stay alive and unchanged while this map is in
    // use.
    QHash<QString, const Json *> server;
    for (const Json &row : serverRows)
        server.insert(idOfRow(row), &row);
    QList<Json> fresh;
    fresh.reserve(rows.rows.size());
    for (const Json &row : rows.rows) {
        const QString id = idOfRow(row);
        const auto local = momentOf(row, "updated_at");
        const auto stored = moments.constFind(id);
        // Strictly later: equal moments let the local row through, so pushing the same edit again
        // is not reported as stale.
        if (rows.laterWins && local && stored != moments.constEnd() && *stored > *local)
            continue;
        // Runs apart from the time comparison, because a local edit with a later time can still
        // have been made without seeing the server's change.
        if (const auto held = server.constFind(id); held != server.constEnd() && changedSinceSeen(rows, row, **held))
            continue;
        fresh.append(row);
    }
    if (const qsizetype stale = rows.rows.size() - fresh.size(); stale > 0)
        qInfo().noquote()
            << QStringLiteral("[Sync] %1: %2 row(s) changed later on the server; kept the server's").arg(rows.table).arg(stale);
    return fresh;
}

// Leaves updated_at as it was, so a deletion shows only in deleted_at. The device id becomes that
// of the device that deleted the row.
Json tombstoneValues(const QString &now, const QString &deviceId)
{
    Json values = Json::object();
    values["deleted_at"] = now;
    values["device_id"] = deviceId;
    return values;
}

// The caller keeps `ids` within kTombstoneBatch. The user_id filter stands beside the ids because
// the tables' key is the two together.
std::function<QCoro::Task<Json>()> tombstoneIdsRequest(const Context &context, const QString &userId, QString table,
                                                       Json values, QStringList ids)
{
    return request(context, userId, [table = std::move(table), values = std::move(values), ids = std::move(ids),
                                     userId](BackendClient &client) {
        return client.from(table).update(values).eq(QStringLiteral("user_id"), userId).in(QStringLiteral("id"), ids);
    });
}

// Both halves of the pair must match. Filtering on the passage alone would tombstone all of its
// links.
std::function<QCoro::Task<Json>()> tombstonePairRequest(const Context &context, const QString &userId, Json values,
                                                        QString passageId, QString topicId)
{
    return request(context, userId, [values = std::move(values), passageId = std::move(passageId),
                                     topicId = std::move(topicId), userId](BackendClient &client) {
        return client.from(QStringLiteral("user_passage_topics"))
            .update(values)
            .eq(QStringLiteral("user_id"), userId)
            .eq(QStringLiteral("passage_id"), passageId)
            .eq(QStringLiteral("topic_id"), topicId);
    });
}

// Upserts rows de-duplicated by their key in chunks; `keyOf` gives the key
// each landed row adds to `known`.
QCoro::Task<> _upsertChunked(Context context, QString userId, QString table, QList<Json> rows, QString conflict,
                             std::shared_ptr<StudyRowIds> known, RowIdField field, std::function<QString(const Json &)> keyOf)
{
    const QStringList conflictColumns = conflict.split(QLatin1Char(','));
    // Duplicates must go before the split into chunks: a Postgres upsert fails when one statement
    // meets the same conflict key twice.
    const QList<QList<Json>> chunks = chunkRows(_dedupeByConflictKey(table, rows, conflict));
    for (const QList<Json> &chunk : chunks) {
        Json body = Json::array();
        for (const Json &row : chunk)
            body.push_back(row);
        co_await _withSyncRetry(upsertRequest(context, userId, table, std::move(body), conflictColumns), context.retryDelay);
        // Keys are recorded only after their chunk has landed. If a later chunk throws, `known`
        // still holds the earlier ones, which really are on the server.
        for (const Json &row : chunk)
            ((*known).*field).insert(keyOf(row));
    }
}

// Builds the same key from a local row and a server row, so the two can be compared in one set.
QString pairOfRow(const Json &row)
{
    return passageTopicPair(json::requireString(row, "passage_id"), json::requireString(row, "topic_id"));
}

// Syncs one table in a fixed order: filter against the server, upsert, then tombstone. Each
// request goes through the retry helper, and an error that leaves it ends the save with the
// earlier requests' effects in place.
QCoro::Task<> _syncIdKeyed(Context context, QString userId, TableRows rows, bool propagateDeletes,
                           std::shared_ptr<StudyRowIds> known, std::shared_ptr<StudyRowIds> refused, QString deviceId,
                           QString now)
{
    // Collected before the stale rows are filtered out. A row held back is still present locally;
    // taken from the filtered list, these ids would lack it and the deletion step would tombstone
    // the server's newer copy.
    QSet<QString> localIds;
    localIds.reserve(rows.rows.size());
    for (const Json &row : std::as_const(rows.rows))
        localIds.insert(idOfRow(row));
    if (rows.isChecked() && !rows.rows.isEmpty()) {
        const Json serverRows = co_await _withSyncRetry(
            serverRowsRequest(context, userId, rows.table, rows.checkedColumns), context.retryDelay);
        rows.rows = withoutStaleRows(rows, rowsOf(serverRows));
        // Starts from all local ids and takes out those that passed: with a, b and c local and a
        // and c passing, b remains as refused. A table without checks, or without local rows,
        // leaves its set untouched.
        QSet<QString> &left = (*refused).*rows.field;
        left = localIds;
        for (const Json &row : std::as_const(rows.rows))
            left.remove(idOfRow(row));
    }
    if (!rows.rows.isEmpty())
        co_await _upsertChunked(context, userId, rows.table, rows.rows, kIdConflict, known, rows.field, idOfRow);
    // Without propagation the live keys are not even read, and rows missing from the snapshot stay
    // live on the server.
    if (!propagateDeletes)
        co_return;
    const QString table = rows.table;
    const Json liveRows =
        co_await _withSyncRetry(liveKeysRequest(context, userId, table, QStringLiteral("id")), context.retryDelay);
    QStringList gone;
    for (const Json &row : rowsOf(liveRows)) {
        const QString id = idOfRow(row);
        // Absence from the snapshot is not enough to delete. If the server has a, b and c live,
        // the snapshot has a, and `known` has a and b, only b is tombstoned; c is another device's
        // row this one has not seen.
        if (!localIds.contains(id) && ((*known).*rows.field).contains(id))
            gone.append(id);
    }
    if (gone.isEmpty())
        co_return;
    // Steps through the ids by batch, the last one being shorter: 1,200 ids go out as 500, 500 and
    // 200.
    for (qsizetype start = 0; start < gone.size(); start += kTombstoneBatch) {
        const QStringList batch = gone.mid(start, kTombstoneBatch);
        co_await _withSyncRetry(tombstoneIdsRequest(context, userId, table, tombstoneValues(now, deviceId), batch),
                                context.retryDelay);
        // Forgotten only after the request succeeds. Ids of a batch that failed stay in `known`,
        // so a later save given the same set can find them again.
        for (const QString &id : batch)
            ((*known).*rows.field).remove(id);
    }
}

// The pair-keyed counterpart of _syncIdKeyed. Links have no version or time to compare, so there
// is no staleness check and nothing is reported as refused: a local link goes up and becomes live
// again even where the server holds its tombstone.
QCoro::Task<> _syncPassageTopics(Context context, QString userId, PassageTopicMap links, bool propagateDeletes,
                                 std::shared_ptr<StudyRowIds> known, QString deviceId, QString now)
{
    const QString table = QStringLiteral("user_passage_topics");
    QSet<QString> localPairs;
    QList<Json> rows;
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        for (const QString &topicId : it.value()) {
            const QString pair = passageTopicPair(it.key(), topicId);
            // A topic listed twice under one passage yields one row.
            if (localPairs.contains(pair))
                continue;
            localPairs.insert(pair);
            rows.append(passageTopicToRow(it.key(), topicId, deviceId));
        }
    }
    if (!rows.isEmpty())
        co_await _upsertChunked(context, userId, table, rows, kPairConflict, known, &StudyRowIds::passageTopicPairs, pairOfRow);
    if (!propagateDeletes)
        co_return;
    const Json liveRows = co_await _withSyncRetry(liveKeysRequest(context, userId, table, QStringLiteral("passage_id,topic_id")),
                                                  context.retryDelay);
    const Json values = tombstoneValues(now, deviceId);
    for (const Json &row : rowsOf(liveRows)) {
        const QString pair = pairOfRow(row);
        // The same rule as for ids: only a pair that is gone locally and was known to this device
        // is tombstoned.
        if (localPairs.contains(pair) || !known->passageTopicPairs.contains(pair))
            continue;
        const QString passageId = json::requireString(row, "passage_id");
        const QString topicId = json::requireString(row, "topic_id");
        // One request per pair, since a single in-list on one column cannot name pairs. Each pair
        // leaves `known` as soon as its own request lands, so a failure midway loses no progress.
        co_await _withSyncRetry(tombstonePairRequest(context, userId, values, passageId, topicId), context.retryDelay);
        known->passageTopicPairs.remove(pair);
    }
}

// Keeps the records' order and stamps each row with this device's id.
template <typename T, typename ToRow> QList<Json> toRows(const QList<T> &records, const QString &deviceId, ToRow toRow)
{
    QList<Json> rows;
    rows.reserve(records.size());
    for (const T &record : records)
        rows.append(toRow(record, deviceId));
    return rows;
}

std::optional<qint64> updatedMoment(const Json &row) { return momentOf(row, "updated_at"); }

// Reads the whole mark, which is why the marks table asks for every column in its check. A server
// row that cannot be mapped throws JsonError here.
std::optional<qint64> markVersionOfRow(const Json &row) { return markVersion(markupFromRow(row)); }

// The id-keyed tables written before the passage-topic links, in order.
QList<TableRows> tablesBeforeLinks(const BibleStudySnapshot &snapshot, const QString &deviceId, const ServerVersions &held)
{
    // Passages and topics come first, as the later rows refer to them by id. Topics without held
    // versions get an empty map, so each counts as unseen and falls under the shared-id rule.
    // Marks have no updated_at column and are compared by version alone; passages and references
    // are not checked.
    return {
        {QStringLiteral("user_passages"), toRows(snapshot.passages, deviceId, passageToRow), &StudyRowIds::passageIds},
        {QStringLiteral("user_topics"), toRows(snapshot.topics, deviceId, topicToRow), &StudyRowIds::topicIds, true,
         held.topics.value_or(QHash<QString, qint64>()), updatedMoment, QStringLiteral("id,updated_at,deleted_at"), true},
        {QStringLiteral("user_notes"), toRows(snapshot.notes, deviceId, noteToRow), &StudyRowIds::noteIds, true, held.notes,
         updatedMoment},
        {QStringLiteral("user_markups"), toRows(snapshot.markups, deviceId, markupToRow), &StudyRowIds::markupIds, false,
         held.marks, markVersionOfRow, QStringLiteral("*")},
        {QStringLiteral("user_references"), toRows(snapshot.references, deviceId, referenceToRow), &StudyRowIds::referenceIds},
    };
}

// Verse notes precede their appearances, whose rows name them in note_id.
QList<TableRows> tablesAfterLinks(const BibleStudySnapshot &snapshot, const QString &deviceId, const ServerVersions &held)
{
    return {
        {QStringLiteral("user_verse_notes"), toRows(snapshot.verseNotes, deviceId, verseNoteToRow), &StudyRowIds::verseNoteIds,
         true, held.verseNotes, updatedMoment},
        {QStringLiteral("user_verse_note_appearances"), toRows(snapshot.verseNoteAppearances, deviceId, appearanceToRow),
         &StudyRowIds::verseNoteAppearanceIds},
    };
}

QCoro::Task<StudyRowIds> saveWith(Context context, BibleStudySnapshot snapshot, bool propagateDeletes,
                                  std::shared_ptr<StudyRowIds> known, ServerVersions held)
{
    // With a fresh set nothing can be tombstoned: it gains only keys upserted in this call, and
    // all of those are in the snapshot.
    if (!known)
        known = std::make_shared<StudyRowIds>();
    const QString userId = signedInUser(context);
    const QString deviceId = co_await context.deviceId();
    // Called only for its check. Waiting for the device id gives the session time to change, and
    // this throws before the first row is sent.
    clientFor(context, userId);
    // Taken once, so all tombstones of one save carry the same time.
    const QString now = toIso8601String(QDateTime::currentDateTimeUtc());

    const auto refused = std::make_shared<StudyRowIds>();
    // The order of the three steps matters: the links name passages and topics, which must be
    // written before them. The save is no transaction, so tables already written stay written when
    // a later one throws.
    const QList<TableRows> first = tablesBeforeLinks(snapshot, deviceId, held);
    for (const TableRows &rows : first)
        co_await _syncIdKeyed(context, userId, rows, propagateDeletes, known, refused, deviceId, now);
    co_await _syncPassageTopics(context, userId, snapshot.passageTopics, propagateDeletes, known, deviceId, now);
    const QList<TableRows> last = tablesAfterLinks(snapshot, deviceId, held);
    for (const TableRows &rows : last)
        co_await _syncIdKeyed(context, userId, rows, propagateDeletes, known, refused, deviceId, now);
    // Reached only when every table went through; after an error the caller gets the exception and
    // no list of refused keys.
    co_return *refused;
}

} // namespace

// Hands over functions, not a client, so the service is asked at each use. A repository built
// before the service is initialised yields null until then and works afterwards.
SupabaseBibleStudyRepository::SupabaseBibleStudyRepository()
    : SupabaseBibleStudyRepository(
          [] { return SupabaseService::instance().isInitialized() ? &SupabaseService::instance().client() : nullptr; },
          [] { return DeviceRegistrationService::instance().getDeviceId(); })
{
}

SupabaseBibleStudyRepository::SupabaseBibleStudyRepository(ClientSource client, DeviceIdSource deviceId, RetryDelay retryDelay)
    : _context{std::move(client), std::move(deviceId), std::move(retryDelay)}
{
}

// The context is copied into the coroutine, so the task does not depend on this repository staying
// alive while it is suspended.
QCoro::Task<BibleStudySnapshot> SupabaseBibleStudyRepository::load() const { return loadWith(_context); }

QCoro::Task<RemoteDeletedIds> SupabaseBibleStudyRepository::loadDeletedIds() const { return loadDeletedIdsWith(_context); }

QCoro::Task<StudyRowIds> SupabaseBibleStudyRepository::save(BibleStudySnapshot snapshot, bool propagateDeletes,
                                                            std::shared_ptr<StudyRowIds> known, ServerVersions held) const
{
    // `known` is shared with the caller, who sees its keys change while the save runs, and keeps
    // those changes even if the save throws.
    return saveWith(_context, std::move(snapshot), propagateDeletes, std::move(known), std::move(held));
}

} // namespace lectorio
