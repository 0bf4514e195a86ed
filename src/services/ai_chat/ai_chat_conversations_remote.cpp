/*
 * Exchanges AI chat conversations with a backend table and merges two sets of them. push turns
 * conversations into rows and upserts them; pull reads the signed-in user's rows back; both give
 * an empty list when nobody is signed in. mergeConversations touches no network: it pairs copies
 * by id, lets the later update time decide, and uses aiChatMessageKey to find messages that one
 * copy lacks. pull does not merge, so that step is left to its caller.
 */
#include "services/ai_chat/ai_chat_conversations_remote.h"

#include "services/backend/backend_client.h"
#include "services/sync/later_wins_upsert.h"
#include "utils/iso_date_time.h"
#include "utils/json_numbers.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

const QString kAiConversationsTable = QStringLiteral("user_ai_conversations");
// The conflict target names both columns, so an id is matched together with its user.
const QStringList kAiConversationsConflict{QStringLiteral("id"), QStringLiteral("user_id")};
const QString kAiUntitledChat = QStringLiteral("New chat");

// The pointer refers into the row itself, so it is valid only while that row exists unchanged.
// Null means the key is absent; a JSON null still gives a pointer.
const Json *aiConversationField(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it == row.end() ? nullptr : &*it;
}

} // namespace

AiChatConversationsRemote::AiChatConversationsRemote(ClientSource client) : _client(std::move(client)) {}

// Null covers three cases: no source was set, the source gave no client, or the client has no
// session. The source is asked on each call, so a later sign-in or sign-out is noticed.
BackendClient *AiChatConversationsRemote::_signedInClient() const
{
    BackendClient *client = _client ? _client() : nullptr;
    return client && client->auth().currentSession() ? client : nullptr;
}

QString AiChatConversationsRemote::signedInUserId() const
{
    BackendClient *client = _signedInClient();
    return client ? client->auth().currentUserId() : QString();
}

Json AiChatConversationsRemote::_toRow(const AiChatConversation &conversation, const QString &deviceId,
                                       const QString &userId)
{
    Json row = Json::object();
    row["id"] = conversation.id;
    row["user_id"] = userId;
    row["title"] = conversation.title;
    Json messages = Json::array();
    for (const Json &message : conversation.messages)
        messages.push_back(message);
    row["messages"] = std::move(messages);
    // The times are stored in two forms: created_at as milliseconds since the epoch, the others as
    // ISO 8601 text in UTC. _fromRow relies on this, so both must change together.
    row["created_at"] = conversation.createdAt.toMSecsSinceEpoch();
    row["updated_at"] = toIso8601String(conversation.updatedAt.toUTC());
    // A conversation that is not deleted writes an explicit null, so the row carries the column
    // either way.
    row["deleted_at"] = conversation.deletedAt ? Json(toIso8601String(conversation.deletedAt->toUTC())) : Json();
    row["device_id"] = deviceId;
    return row;
}

std::optional<QDateTime> AiChatConversationsRemote::_parseTs(const Json &value)
{
    // The null written for a conversation that is not deleted ends here and gives no value, as
    // unreadable text does below.
    if (!value.is_string())
        return std::nullopt;
    const std::optional<QDateTime> moment = parseIso8601(json::toQString(value));
    if (!moment)
        return std::nullopt;
    return moment->toLocalTime();
}

// Missing or mistyped fields get a default instead of failing the whole pull: the title becomes
// "New chat", messages that are not an array give an empty list, and an unreadable created_at
// becomes 0, the epoch.
AiChatConversation AiChatConversationsRemote::_fromRow(const Json &row)
{
    AiChatConversation conversation;
    if (const Json *id = aiConversationField(row, "id"); id && id->is_string())
        conversation.id = json::toQString(*id);
    const Json *title = aiConversationField(row, "title");
    conversation.title = title && title->is_string() ? json::toQString(*title) : kAiUntitledChat;
    if (const Json *messages = aiConversationField(row, "messages"); messages && messages->is_array())
        for (const Json &message : *messages)
            if (message.is_object())
                conversation.messages.append(message);
    const Json *created = aiConversationField(row, "created_at");
    const std::optional<qint64> createdMs = created ? json::truncatedValue(*created) : std::nullopt;
    conversation.createdAt = QDateTime::fromMSecsSinceEpoch(createdMs.value_or(0)).toLocalTime();
    const Json *updated = aiConversationField(row, "updated_at");
    // An unreadable update time counts as now, so that this copy wins the next merge.
    conversation.updatedAt = (updated ? _parseTs(*updated) : std::nullopt).value_or(QDateTime::currentDateTime());
    if (const Json *deleted = aiConversationField(row, "deleted_at"))
        conversation.deletedAt = _parseTs(*deleted);
    return conversation;
}

// The parameters are taken by value because a coroutine can resume after the caller's own objects
// are gone.
QCoro::Task<QStringList> AiChatConversationsRemote::push(QList<AiChatConversation> conversations, QString deviceId) const
{
    if (conversations.isEmpty())
        co_return QStringList();
    BackendClient *client = _signedInClient();
    if (!client)
        co_return QStringList();
    // The client stamps each row with the session's user itself and refuses
    // a row that names one.
    Json rows = Json::array();
    for (const AiChatConversation &conversation : conversations) {
        Json row = _toRow(conversation, deviceId, {});
        // _toRow has written user_id with the empty id passed above, so the key itself has to go.
        row.erase("user_id");
        rows.push_back(std::move(row));
    }
    co_return co_await upsertUnlessChangedLater(*client, kAiConversationsTable, std::move(rows), kAiConversationsConflict,
                                                QStringLiteral("id"));
}

QCoro::Task<QList<AiChatConversation>> AiChatConversationsRemote::pull() const
{
    BackendClient *client = _signedInClient();
    if (!client)
        co_return {};
    // Deleted conversations are not filtered out. They come back with deletedAt set, which lets a
    // merge carry over a deletion made elsewhere.
    const Json rows =
        co_await client->from(kAiConversationsTable).select().eq(QStringLiteral("user_id"), client->auth().currentUserId()).execute();
    QList<AiChatConversation> conversations;
    if (rows.is_array())
        for (const Json &row : rows)
            if (row.is_object())
                conversations.append(_fromRow(row));
    co_return conversations;
}

// Identifies a message by role, creation time and content, as messages are compared across copies
// without an id. Each part is dumped as JSON, so the number 5 and the text "5" stay different,
// while a missing field and a JSON null count as equal. The separator cannot occur inside a part,
// because JSON output escapes control characters.
QString aiChatMessageKey(const Json &message)
{
    const auto field = [&message](const char *key) {
        const auto it = message.find(key);
        return it == message.end() ? std::string("null") : it->dump();
    };
    return QString::fromStdString(field("role") + '\x1f' + field("createdAt") + '\x1f' + field("content"));
}

namespace {

qint64 aiChatMessageTime(const Json &message)
{
    const auto it = message.find("createdAt");
    // A message without an integer time counts as 0 and so sorts ahead of those with positive
    // times.
    return it != message.end() && it->is_number_integer() ? it->get<qint64>() : 0;
}

bool isAiChatErrorNotice(const Json &message)
{
    const auto it = message.find("role");
    return it != message.end() && *it == Json("error");
}

// The newer copy with the messages only the older one holds, in time order.
AiChatConversation mergeConversationCopies(const AiChatConversation &newer, const AiChatConversation &older)
{
    // Title, times and deletion mark come from the newer copy alone; only the messages are joined.
    AiChatConversation merged = newer;
    QSet<QString> held;
    for (const Json &message : newer.messages)
        held.insert(aiChatMessageKey(message));
    bool added = false;
    for (const Json &message : older.messages) {
        // A retry removes its error notice, so an older copy's notice is not brought back.
        if (isAiChatErrorNotice(message) || held.contains(aiChatMessageKey(message)))
            continue;
        // Recording the key at once also drops repeats within the older copy.
        held.insert(aiChatMessageKey(message));
        merged.messages.append(message);
        added = true;
    }
    // Without additions the newer copy's order is left as it is. The stable sort keeps the newer
    // copy's message first on equal times: times 10, 30 plus added 20, 30 become 10, 20, 30, 30,
    // with the added 30 last.
    if (added)
        std::stable_sort(merged.messages.begin(), merged.messages.end(),
                         [](const Json &a, const Json &b) { return aiChatMessageTime(a) < aiChatMessageTime(b); });
    return merged;
}

} // namespace

// The result keeps the local order and appends remote-only conversations after it. The hash stores
// positions, not pointers, because appending can move the list's elements.
QList<AiChatConversation> mergeConversations(const QList<AiChatConversation> &local,
                                             const QList<AiChatConversation> &remote)
{
    QList<AiChatConversation> merged;
    QHash<QString, qsizetype> positionOf;
    for (const AiChatConversation &conversation : local) {
        if (const auto it = positionOf.constFind(conversation.id); it != positionOf.constEnd()) {
            // A repeated local id keeps its first position but takes the last copy whole, without
            // joining messages.
            merged[*it] = conversation;
            continue;
        }
        positionOf.insert(conversation.id, merged.size());
        merged.append(conversation);
    }
    for (const AiChatConversation &incoming : remote) {
        const auto it = positionOf.constFind(incoming.id);
        if (it == positionOf.constEnd()) {
            positionOf.insert(incoming.id, merged.size());
            merged.append(incoming);
        } else if (merged[*it].updatedAt < incoming.updatedAt) {
            // With a local copy updated at 10:00 and a remote one at 10:05, the remote title and
            // deletion mark win, and messages only the local copy holds are added.
            merged[*it] = mergeConversationCopies(incoming, merged[*it]);
        } else {
            // Equal update times also land here, so the copy already in the list wins a tie and
            // gains the messages it lacks.
            merged[*it] = mergeConversationCopies(merged[*it], incoming);
        }
    }
    return merged;
}

} // namespace lectorio
