/*
 * Mirrors the scans to two remote tables, one header row per topic and one item row per match.
 * Pushes and deletes of a topic are chained through _topicWork so that they reach the backend in
 * the order they were asked for, while a pull runs on its own. Each piece of work carries the user
 * it began for and checks that user again after waits, because a sign-in can change meanwhile.
 * _remoteWork counts the work still open, and remoteWorkSettled is emitted when it falls to zero.
 */
#include "features/topics/application/topic_scan_results_store.h"

#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "utils/json_numbers.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>

namespace lectorio {
namespace {

const QString kScansTable = QStringLiteral("user_topic_scans");
const QString kItemsTable = QStringLiteral("user_topic_scan_items");

// The row has no user_id; the push sends its rows through asCurrentUser().
Json scanItemRow(const QString &topicId, const char *type, const QString &key,
                 std::optional<TopicScanAttestation> attestation, const std::optional<QString> &note)
{
    Json row = Json::object();
    row["topic_id"] = topicId;
    row["item_type"] = type;
    row["item_key"] = key;
    row["attestation_kind"] = topicScanAttestationJson(attestation);
    row["note"] = note;
    return row;
}

Json scanItemRows(const TopicScanResult &result)
{
    Json rows = Json::array();
    for (const TopicScanVerse &verse : result.verses) {
        // The key has the form "<book id>|<chapter>|<verse>", which _resultFromRows() splits
        // again, so both must change together.
        Json row = scanItemRow(result.topicId, "verse",
                               verse.bookId + QLatin1Char('|') + QString::number(verse.chapter) + QLatin1Char('|')
                                   + QString::number(verse.verse),
                               verse.attestation, verse.note);
        // Strength is set on verse rows alone, as letters and hymns have none.
        row["strength"] = verse.strength;
        rows.push_back(std::move(row));
    }
    for (const TopicScanContentMatch &letter : result.letters)
        rows.push_back(scanItemRow(result.topicId, "letter", letter.id, letter.attestation, letter.note));
    for (const TopicScanContentMatch &hymn : result.hymns)
        rows.push_back(scanItemRow(result.topicId, "hymn", hymn.id, hymn.attestation, hymn.note));
    return rows;
}

// A header without a time gives 0. That is still above the -1 used for a topic with no local copy,
// so such a scan is pulled.
qint64 remoteScannedAt(const Json &header) { return json::optionalTruncated(header, "scanned_at").value_or(0); }

std::optional<QString> scanRowText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? std::optional(json::toQString(*it)) : std::nullopt;
}

// The texts are taken by value so that they live in the coroutine's frame for as long as the
// request runs. Both filters are needed: together they limit the delete to one topic of one user.
QCoro::Task<> deleteTopicScanRows(QString table, QString userId, QString topicId)
{
    QCoro::Task<Json> removal = SupabaseService::instance()
                                    .client()
                                    .from(table)
                                    .remove()
                                    .eq(QStringLiteral("user_id"), userId)
                                    .eq(QStringLiteral("topic_id"), topicId)
                                    .execute();
    co_await std::move(removal);
}

void logScanSync(const char *what, const std::exception &error)
{
    qWarning().noquote() << QStringLiteral("TopicScanResultsStore: ") + QString::fromLatin1(what)
                                + QStringLiteral(" failed: ") + QString::fromUtf8(error.what());
}

} // namespace

BackendClient *TopicScanResultsStore::_supabaseOrNull()
{
    if (!SupabaseService::isReady())
        return nullptr;
    return &SupabaseService::instance().client();
}

std::optional<TopicScanResultsStore::RemoteUser> TopicScanResultsStore::_remoteUser() const
{
    BackendClient *client = _supabaseOrNull();
    // Between an account switch and reload() the store still holds the former user's scans; this
    // test keeps them from being sent to the new account.
    if (!client || _loadedNamespace != UserSession::currentNamespace())
        return std::nullopt;
    const QString userId = client->auth().currentUserId();
    if (userId.isEmpty())
        return std::nullopt;
    return RemoteUser{userId, _loadedNamespace};
}

bool TopicScanResultsStore::_stillSignedIn(const RemoteUser &user)
{
    BackendClient *client = _supabaseOrNull();
    // Both the user id and the namespace must match those captured when the work began.
    return client && client->auth().currentUserId() == user.userId && UserSession::currentNamespace() == user.ns;
}

void TopicScanResultsStore::_startTopicWork(const QString &topicId, RemoteOp op, std::optional<TopicScanResult> result)
{
    // Without a matching user nothing is queued. A removal stays in _removed for the next
    // initialize(), and an unsent scan is found by a later pull, which compares times.
    const std::optional<RemoteUser> user = _remoteUser();
    if (!user)
        return;
    // Read before the insert below overwrites it; a topic with no open work gives a null pointer,
    // which the chain treats as nothing to wait for.
    const std::shared_ptr<SharedTask<void>> previous = _topicWork.value(topicId);
    auto work = std::make_shared<SharedTask<void>>(_chainedTopicWork(previous, this, *user, topicId, op, std::move(result)));
    _topicWork.insert(topicId, work);
    // Counted, and the work registered, before the waiter starts. If the work has already ended,
    // the waiter may run straight through to _remoteEnded(), and a count still at 0 would drop to
    // -1 and miss the settled signal.
    ++_remoteWork;
    startDetached(_awaitRemote(this, topicId, work));
}

void TopicScanResultsStore::_startPull()
{
    const std::optional<RemoteUser> user = _remoteUser();
    if (!user)
        return;
    ++_remoteWork;
    // The empty topic id marks work that belongs to no topic, so _awaitRemote() leaves _topicWork
    // alone.
    startDetached(_awaitRemote(this, QString(), std::make_shared<SharedTask<void>>(_pullRemote(this, *user))));
}

QCoro::Task<> TopicScanResultsStore::_awaitRemote(QPointer<TopicScanResultsStore> self, QString topicId,
                                                  std::shared_ptr<SharedTask<void>> work)
{
    // A failure is logged and swallowed here so that the count below still goes down.
    try {
        QCoro::Task<> waiting = work->get();
        co_await std::move(waiting);
    } catch (const std::exception &error) {
        logScanSync("sync", error);
    }
    if (!self)
        co_return;
    // Removed only if it is still the topic's latest work. If a delete was queued behind a push,
    // the map already holds the delete when the push ends, and dropping it would let a third step
    // start without waiting.
    if (!topicId.isEmpty() && self->_topicWork.value(topicId) == work)
        self->_topicWork.remove(topicId);
    self->_remoteEnded();
}

void TopicScanResultsStore::_remoteEnded()
{
    // Ending one of two open pieces gives 1 and stays silent; ending the other gives 0 and emits.
    if (--_remoteWork == 0)
        Q_EMIT remoteWorkSettled();
}

QCoro::Task<> TopicScanResultsStore::_chainedTopicWork(std::shared_ptr<SharedTask<void>> previous,
                                                       QPointer<TopicScanResultsStore> self, RemoteUser user,
                                                       QString topicId, RemoteOp op, std::optional<TopicScanResult> result)
{
    // An earlier step that failed does not stop this one; what matters is that it has ended.
    if (previous) {
        try {
            QCoro::Task<> waiting = previous->get();
            co_await std::move(waiting);
        } catch (const std::exception &) {
            // Its failure was logged where it happened.
        }
    }
    // Tested after the wait, since the account may have changed while the previous step ran.
    if (!_stillSignedIn(user))
        co_return;
    if (op == RemoteOp::push) {
        try {
            // A push must come with a result, as it is dereferenced unchecked; removals pass none.
            QCoro::Task<> push = _pushRemote(user, std::move(*result));
            co_await std::move(push);
        } catch (const std::exception &error) {
            logScanSync("push", error);
        }
        co_return;
    }
    QCoro::Task<> removal = _deleteRemote(self, user, topicId);
    co_await std::move(removal);
}

QCoro::Task<> TopicScanResultsStore::_pushRemote(RemoteUser user, TopicScanResult result)
{
    BackendClient &client = SupabaseService::instance().client();
    // The old items go first because the new rows replace them as a set; a match the merge dropped
    // would otherwise remain in the table.
    QCoro::Task<> clearing = deleteTopicScanRows(kItemsTable, user.userId, result.topicId);
    co_await std::move(clearing);
    const Json rows = scanItemRows(result);
    // With 1200 rows and batches of 500, start takes 0, 500 and 1000, and the last batch has 200.
    // A scan without matches skips the loop and still writes its header.
    for (std::size_t start = 0; start < rows.size(); start += kInsertBatch) {
        // Repeated before each batch, because the insert is made as whoever is the current user at
        // that moment.
        if (!_stillSignedIn(user))
            co_return;
        Json batch = Json::array();
        for (std::size_t i = start; i < std::min(rows.size(), start + kInsertBatch); ++i)
            batch.push_back(rows[i]);
        QCoro::Task<Json> inserting = client.from(kItemsTable).insert(std::move(batch)).asCurrentUser().execute();
        co_await std::move(inserting);
    }
    if (!_stillSignedIn(user))
        co_return;
    // The header is written last, so the new scanned_at appears once the items are in. If a batch
    // fails, the header is still missing or keeps its earlier time, and a later pull sees that the
    // local scan is newer and pushes it again.
    Json header = Json::object();
    header["topic_id"] = result.topicId;
    header["topic_name"] = result.topicName;
    header["definition"] = result.definition;
    header["scope_label"] = result.scopeLabel;
    header["scanned_at"] = result.scannedAt;
    // Taken from the device clock in UTC. Pulls compare scanned_at and do not read this column.
    header["updated_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    QCoro::Task<Json> upserting = client.from(kScansTable)
                                      .upsert(Json::array({std::move(header)}), {QStringLiteral("user_id"), QStringLiteral("topic_id")})
                                      .asCurrentUser()
                                      .execute();
    co_await std::move(upserting);
}

// The header goes first: once it is gone no pull brings the scan back, even
// when the items' delete fails.
QCoro::Task<> TopicScanResultsStore::_deleteRemote(QPointer<TopicScanResultsStore> self, RemoteUser user, QString topicId)
{
    try {
        QCoro::Task<> header = deleteTopicScanRows(kScansTable, user.userId, topicId);
        co_await std::move(header);
        QCoro::Task<> items = deleteTopicScanRows(kItemsTable, user.userId, topicId);
        co_await std::move(items);
    } catch (const std::exception &error) {
        logScanSync("delete", error);
        // The topic stays in _removed, so the next initialize() retries the delete.
        co_return;
    }
    // After a reload for another user, _removed belongs to that user and must not be touched. If
    // the topic is no longer in it, a new save has withdrawn the removal and there is nothing to
    // clear.
    if (!self || self->_loadedNamespace != user.ns || !self->_removed.contains(topicId))
        co_return;
    self->_removed.removeAll(topicId);
    // Written out as well, or the finished delete would be repeated after a restart.
    QCoro::Task<> write = self->_persist();
    co_await std::move(write);
}

QCoro::Task<> TopicScanResultsStore::_pullRemote(QPointer<TopicScanResultsStore> self, RemoteUser user)
{
    try {
        BackendClient &client = SupabaseService::instance().client();
        // Headers alone are read first; they are enough to tell which topics need their items
        // fetched.
        QCoro::Task<Json> reading = client.from(kScansTable)
                                        .select(QStringLiteral("topic_id,topic_name,definition,scope_label,scanned_at"))
                                        .eq(QStringLiteral("user_id"), user.userId)
                                        .execute();
        const Json headerRows = co_await std::move(reading);
        if (!self)
            co_return;
        QHash<QString, Json> headers;
        QStringList stale;
        for (const Json &row : headerRows) {
            const std::optional<QString> topicId = scanRowText(row, "topic_id");
            // For a topic that appears twice the first row counts, which also keeps it from
            // entering stale twice.
            if (!topicId || headers.contains(*topicId))
                continue;
            headers.insert(*topicId, row);
            const std::optional<TopicScanResult> local = self->resultFor(*topicId);
            // Remote must be strictly later: 200 against 200 is left alone, and no local copy
            // counts as -1. A topic awaiting its remote delete is skipped, or the pull would bring
            // back what the user removed.
            if (!self->_removed.contains(*topicId) && remoteScannedAt(row) > (local ? local->scannedAt : -1))
                stale.append(*topicId);
        }
        // What this device ran that the account lacks, or holds from an earlier run (a guest's scans
        // after a sign-in), goes up once the account's headers are read.
        for (const TopicScanResult &local : self->_results.values())
            if (!headers.contains(local.topicId) || remoteScannedAt(headers[local.topicId]) < local.scannedAt)
                self->_startTopicWork(local.topicId, RemoteOp::push, local);
        if (stale.isEmpty())
            co_return;
        QHash<QString, QList<Json>> items;
        // Pages cover rows 0 to 999, then 1000 to 1999, and so on. A page that is not full ends
        // the loop, so exactly 1000 rows cost one more, empty request.
        for (int from = 0;; from += kPullPage) {
            // A total order, so no row repeats or goes missing at a page border.
            QCoro::Task<Json> page = client.from(kItemsTable)
                                         .select(QStringLiteral("topic_id,item_type,item_key,attestation_kind,note,strength"))
                                         .eq(QStringLiteral("user_id"), user.userId)
                                         .in(QStringLiteral("topic_id"), stale)
                                         .order(QStringLiteral("topic_id"))
                                         .order(QStringLiteral("item_type"))
                                         .order(QStringLiteral("item_key"), false, NullsOrder::Last)
                                         .range(from, from + kPullPage - 1)
                                         .execute();
            const Json rows = co_await std::move(page);
            for (const Json &row : rows)
                if (const std::optional<QString> topicId = scanRowText(row, "topic_id"))
                    items[*topicId].append(row);
            if (rows.size() < std::size_t(kPullPage))
                break;
        }
        // Kept only for the user the pull began for.
        if (!self || self->_loadedNamespace != user.ns || UserSession::currentNamespace() != user.ns)
            co_return;
        // Nothing local has been changed up to here, so a request that fails part way leaves the
        // stored scans as they were.
        bool replaced = false;
        for (const QString &topicId : std::as_const(stale)) {
            const Json &header = headers[topicId];
            // Looked up again because the page requests waited: a save or removal made meanwhile
            // must win over the rows fetched here.
            const std::optional<TopicScanResult> local = self->resultFor(topicId);
            if (self->_removed.contains(topicId) || remoteScannedAt(header) <= (local ? local->scannedAt : -1))
                continue;
            Results next = self->_results;
            // A topic with no item rows gets an empty list and becomes a scan without matches.
            next.put(topicId, _resultFromRows(header, items.value(topicId)));
            self->_results = std::move(next);
            replaced = true;
        }
        // Skips both the write and the signal when the local copies proved current after all.
        if (!replaced)
            co_return;
        QCoro::Task<> write = self->_persist();
        co_await std::move(write);
        if (self)
            Q_EMIT self->changed();
    } catch (const std::exception &error) {
        logScanSync("pull", error);
    }
}

TopicScanResult TopicScanResultsStore::_resultFromRows(const Json &header, const QList<Json> &items)
{
    TopicScanResult result;
    // Missing or non-text columns become empty text instead of failing the pull.
    result.topicId = scanRowText(header, "topic_id").value_or(QString());
    result.topicName = scanRowText(header, "topic_name").value_or(QString());
    result.definition = scanRowText(header, "definition").value_or(QString());
    result.scopeLabel = scanRowText(header, "scope_label").value_or(QString());
    result.scannedAt = remoteScannedAt(header);
    for (const Json &row : items) {
        const QString key = scanRowText(row, "item_key").value_or(QString());
        const std::optional<TopicScanAttestation> attestation = topicScanAttestationNamed(scanRowText(row, "attestation_kind"));
        const std::optional<QString> note = scanRowText(row, "note");
        const QString type = scanRowText(row, "item_type").value_or(QString());
        if (type == QLatin1String("verse")) {
            const QStringList parts = key.split(QLatin1Char('|'));
            bool chapterOk = false;
            bool verseOk = false;
            // "x|3|16" splits into three parts and gives chapter 3, verse 16. "x|3" has two, so
            // both flags stay false and the row is skipped, as is "x|3|b", where the verse does
            // not convert. The size test also keeps at(1) and at(2) within the list.
            const int chapter = parts.size() == 3 ? parts.at(1).toInt(&chapterOk) : 0;
            const int verse = parts.size() == 3 ? parts.at(2).toInt(&verseOk) : 0;
            if (!chapterOk || !verseOk)
                continue;
            // A null or missing strength is kept as none, which is not the same as a strength of
            // 0.
            const auto strength = row.find("strength");
            result.verses.append(TopicScanVerse{
                .bookId = parts.at(0),
                .chapter = chapter,
                .verse = verse,
                .attestation = attestation,
                .note = note,
                .strength = strength != row.end() && strength->is_number() ? std::optional(strength->get<double>()) : std::nullopt});
        } else if (type == QLatin1String("letter") || type == QLatin1String("hymn")) {
            (type == QLatin1String("letter") ? result.letters : result.hymns)
                .append(TopicScanContentMatch{.id = key, .attestation = attestation, .note = note});
        }
    }
    return result;
}

} // namespace lectorio
