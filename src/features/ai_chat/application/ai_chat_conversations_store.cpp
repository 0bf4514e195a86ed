/*
 * Holds the chat conversations in memory and saves the whole list as one JSON array in the
 * preferences, under a key from the user session. Two structures must agree: _conversations keeps
 * messages as JSON for saving and sync, and _messages keeps the same ones parsed, by conversation
 * id. A local change stamps the conversation, updates what it touches, saves, calls the push hook
 * and then signals. Deleted conversations stay in the list as marked records. A change made before
 * loading is merged with the stored list first. Lists from the sync enter through applyRemote(),
 * which saves without calling the hook.
 */
#include "features/ai_chat/application/ai_chat_conversations_store.h"

#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "utils/async.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

const QString kAiChatStorageBase = QStringLiteral("ai_chat_conversations_v1");
const QString kNewChatTitle = QStringLiteral("New chat");

QDateTime aiChatTimeAt(const Json &json, const char *key)
{
    // A missing or non-integer time reads as the present moment, so such a conversation sorts
    // among the newest.
    const auto it = json.find(key);
    if (it != json.end() && it->is_number_integer())
        return QDateTime::fromMSecsSinceEpoch(it->get<qint64>());
    return QDateTime::currentDateTime();
}

QString base36Of(qint64 value) { return QString::number(value, 36).toLower(); }

// A change's time: after every version the store holds, even within one clock
// tick or behind a device whose clock ran ahead, so the sync, which keeps the
// later version, never takes a change for the one it changes, and the list,
// newest first, stays in the order the changes were made here.
QDateTime stampAfterAll(const QList<AiChatConversation> &conversations)
{
    QDateTime stamp = QDateTime::currentDateTime();
    // If the clock reads 1000 ms and the latest time held is 1500, the stamp is 1501.
    for (const AiChatConversation &conversation : conversations)
        stamp = std::max(stamp, std::max(conversation.updatedAt, conversation.createdAt).addMSecs(1));
    return stamp;
}

} // namespace

AiChatConversationsStore::AiChatConversationsStore(PreferenceStore &preferences, QObject *parent)
    : AiChatConversationsSyncStore(parent), _preferences(preferences)
{
}

Json AiChatConversationsStore::conversationToJson(const AiChatConversation &conversation)
{
    Json json = Json::object();
    json["id"] = conversation.id;
    json["title"] = conversation.title;
    json["createdAt"] = conversation.createdAt.toMSecsSinceEpoch();
    json["updatedAt"] = conversation.updatedAt.toMSecsSinceEpoch();
    // Written only for a deleted conversation: on reading, an absent value means it is live.
    if (conversation.deletedAt)
        json["deletedAt"] = conversation.deletedAt->toMSecsSinceEpoch();
    Json messages = Json::array();
    for (const Json &message : conversation.messages)
        messages.push_back(message);
    json["messages"] = std::move(messages);
    return json;
}

AiChatConversation AiChatConversationsStore::conversationFromJson(const Json &json, int &skippedMessages)
{
    AiChatConversation conversation;
    conversation.id = json::stringOr(json, "id");
    conversation.title = json::stringOr(json, "title", kNewChatTitle);
    conversation.createdAt = aiChatTimeAt(json, "createdAt");
    conversation.updatedAt = aiChatTimeAt(json, "updatedAt");
    if (const auto deleted = json.find("deletedAt"); deleted != json.end() && deleted->is_number_integer())
        conversation.deletedAt = QDateTime::fromMSecsSinceEpoch(deleted->get<qint64>());
    // Entries that are not objects are left out here without being counted; objects that cannot be
    // read as messages are counted in the skipped total.
    QList<Json> stored;
    if (const auto messages = json.find("messages"); messages != json.end() && messages->is_array())
        for (const Json &message : *messages)
            if (message.is_object())
                stored.push_back(message);
    AiChatMessagesRead read = readAiChatMessages(stored);
    skippedMessages += read.skipped;
    // The record is written again from the parsed messages, so it holds exactly what the parsed
    // copy would save. _rebuildMessageCache() compares the two in that form.
    conversation.messages = aiChatMessagesJson(read.messages);
    return conversation;
}

QList<AiChatConversation> AiChatConversationsStore::_loadStored() const
{
    QList<AiChatConversation> loaded;
    const QString text = _preferences.getString(UserSession::key(kAiChatStorageBase)).value_or(QString());
    if (text.isEmpty())
        return loaded;
    // Text that does not parse, or is not an array, loads as an empty list instead of failing.
    const std::optional<Json> stored = json::parseOrNone(text);
    if (!stored || !stored->is_array())
        return loaded;
    const Json &array = *stored;
    int skippedMessages = 0;
    int skippedConversations = 0;
    for (const Json &entry : array) {
        if (!entry.is_object())
            continue;
        try {
            loaded.push_back(conversationFromJson(entry, skippedMessages));
        } catch (const std::exception &) {
            // The catch sits inside the loop, so one unreadable conversation costs only itself and
            // the rest still load.
            ++skippedConversations;
        }
    }
    if (skippedMessages > 0 || skippedConversations > 0)
        qWarning().noquote() << QStringLiteral("[AiChatStore] skipped %1 unreadable conversations and %2 messages")
                                    .arg(skippedConversations)
                                    .arg(skippedMessages);
    return loaded;
}

QCoro::Task<> AiChatConversationsStore::initialize()
{
    if (_initialized)
        co_return;
    // Taken before the merge, because afterwards the list also holds stored conversations and
    // would no longer tell whether there was anything new to save.
    const bool hadInMemory = !_conversations.isEmpty();
    QList<AiChatConversation> merged = _conversations;
    QSet<QString> ids;
    for (const AiChatConversation &conversation : merged)
        ids.insert(conversation.id);
    // On an equal id the version in memory wins, since it may hold changes made before loading.
    for (AiChatConversation &conversation : _loadStored())
        if (!ids.contains(conversation.id))
            merged.push_back(std::move(conversation));
    _conversations = _enforceCap(std::move(merged));
    _rebuildMessageCache();
    // Must be set before the signal and before _persist(): while it is false, _persist() starts
    // initialize() again instead of writing.
    _initialized = true;
    Q_EMIT changed();
    if (hadInMemory)
        _persist();
}

QCoro::Task<> AiChatConversationsStore::reload()
{
    // Memory is emptied first, or initialize() would treat the old conversations as new ones,
    // merge them over the stored list and save them. The selection goes too, so no conversation is
    // current afterwards.
    _conversations.clear();
    _messages.clear();
    _currentId.reset();
    _initialized = false;
    co_await initialize();
}

std::optional<AiChatConversation> AiChatConversationsStore::current() const
{
    return _currentId ? live(*_currentId) : std::nullopt;
}

std::optional<AiChatConversation> AiChatConversationsStore::live(const QString &conversationId) const
{
    // A deleted conversation is treated as absent, so callers that go through here cannot change
    // it.
    for (const AiChatConversation &conversation : _conversations)
        if (conversation.id == conversationId && !conversation.isDeleted())
            return conversation;
    return std::nullopt;
}

void AiChatConversationsStore::setCurrentId(std::optional<QString> id)
{
    if (id == _currentId)
        return;
    // The id is not checked against the list; for an unknown or deleted one current() simply gives
    // none.
    _currentId = std::move(id);
    Q_EMIT changed();
}

AiChatConversation AiChatConversationsStore::ensureCurrent()
{
    if (std::optional<AiChatConversation> existing = current())
        return *existing;
    return startConversation();
}

QString AiChatConversationsStore::_nextId()
{
    // Two starts within one clock tick still get distinct ids.
    const qint64 micros = std::max(QDateTime::currentMSecsSinceEpoch() * 1000, _lastIdMicros + 1);
    // At clock time 1700 ms the first id is made from 1700000; a second in the same millisecond is
    // made from 1700001.
    _lastIdMicros = micros;
    return QStringLiteral("chat_") + base36Of(micros);
}

AiChatConversation AiChatConversationsStore::startConversation()
{
    AiChatConversation conversation;
    conversation.id = _nextId();
    conversation.title = kNewChatTitle;
    // _nextId() must have run before this line, as its value is turned back into milliseconds
    // here. The stamp puts the new conversation after all the others, so the cap below drops an
    // older one and not this one.
    conversation.createdAt = std::max(QDateTime::fromMSecsSinceEpoch(_lastIdMicros / 1000), stampAfterAll(_conversations));
    conversation.updatedAt = conversation.createdAt;
    _conversations.prepend(conversation);
    _messages.insert(conversation.id, {});
    _currentId = conversation.id;
    _conversations = _enforceCap(std::move(_conversations));
    _persist();
    Q_EMIT changed();
    return conversation;
}

QList<AiChatMessage> AiChatConversationsStore::messagesOf(const QString &conversationId) const
{
    return _messages.value(conversationId);
}

QList<AiChatMessage> AiChatConversationsStore::currentMessages() const
{
    const std::optional<AiChatConversation> conversation = current();
    return conversation ? messagesOf(conversation->id) : QList<AiChatMessage>{};
}

void AiChatConversationsStore::_replaceConversation(const QString &id, const AiChatConversation &replacement,
                                                    const QList<AiChatMessage> &messages)
{
    // Record and parsed messages are replaced together, so readers of either see the same state.
    // An unknown id would still gain an entry in _messages, so callers look the conversation up
    // first.
    for (AiChatConversation &conversation : _conversations)
        if (conversation.id == id)
            conversation = replacement;
    _messages.insert(id, messages);
}

void AiChatConversationsStore::_commitMessages(const AiChatConversation &conversation,
                                               const QList<AiChatMessage> &messages)
{
    _replaceConversation(
        conversation.id,
        conversation.copyWith({.updatedAt = stampAfterAll(_conversations), .messages = aiChatMessagesJson(messages)}),
        messages);
    _persist();
    Q_EMIT changed();
}

void AiChatConversationsStore::appendMessage(AiChatMessage message)
{
    if (_currentId)
        appendMessageTo(*_currentId, std::move(message));
}

void AiChatConversationsStore::appendMessageTo(const QString &conversationId, AiChatMessage message)
{
    const std::optional<AiChatConversation> conversation = live(conversationId);
    // A message for a conversation that is gone or deleted is dropped without a save or a signal.
    // The target need not be the current one, so a reply can land after the user has moved to
    // another chat.
    if (!conversation)
        return;
    QList<AiChatMessage> messages = messagesOf(conversation->id);
    // Only a user message that opens the conversation names it. If the assistant speaks first, the
    // title stays as it was, and later user messages do not change it. The content must be read
    // here, before the message is moved into the list.
    const QString title = messages.isEmpty() && message.role == AiChatRole::user ? _titleFrom(message.content)
                                                                                 : conversation->title;
    messages.push_back(std::move(message));
    _replaceConversation(conversation->id,
                         conversation->copyWith({.updatedAt = stampAfterAll(_conversations),
                                                 .title = title,
                                                 .messages = aiChatMessagesJson(messages)}),
                         messages);
    _persist();
    Q_EMIT changed();
}

void AiChatConversationsStore::updateMessage(const AiChatMessage &old, AiChatMessage replacement)
{
    const std::optional<AiChatConversation> conversation = current();
    if (!conversation)
        return;
    QList<AiChatMessage> messages = messagesOf(conversation->id);
    // Only the first message that isSame() matches is replaced, and its place in the conversation
    // is kept. No match means no new stamp, save or signal.
    const auto it = std::find_if(messages.begin(), messages.end(),
                                 [&old](const AiChatMessage &message) { return message.isSame(old); });
    if (it == messages.end())
        return;
    *it = std::move(replacement);
    _commitMessages(*conversation, messages);
}

void AiChatConversationsStore::removeMessage(const AiChatMessage &message)
{
    const std::optional<AiChatConversation> conversation = current();
    if (!conversation)
        return;
    QList<AiChatMessage> messages = messagesOf(conversation->id);
    // Unlike updateMessage(), this acts on every match, not just the first.
    const qsizetype removed =
        messages.removeIf([&message](const AiChatMessage &candidate) { return candidate.isSame(message); });
    if (removed == 0)
        return;
    _commitMessages(*conversation, messages);
}

void AiChatConversationsStore::deleteConversation(const QString &id)
{
    bool marked = false;
    for (AiChatConversation &conversation : _conversations) {
        // A conversation already deleted keeps its first deletion time, and deleting it again
        // neither saves nor signals.
        if (conversation.id != id || conversation.isDeleted())
            continue;
        const QDateTime now = stampAfterAll(_conversations);
        // Both times get the same new stamp, so the deletion counts as the latest version and wins
        // over earlier edits in the sync. The record and its messages stay in the list.
        conversation = conversation.copyWith({.updatedAt = now, .deletedAt = now});
        marked = true;
    }
    if (!marked)
        return;
    if (_currentId == id)
        _currentId.reset();
    _persist();
    Q_EMIT changed();
}

QList<AiChatConversation> AiChatConversationsStore::conversations() const
{
    QList<AiChatConversation> live;
    for (const AiChatConversation &conversation : _conversations)
        if (!conversation.isDeleted())
            live.push_back(conversation);
    // The sort works on a copy and leaves the stored order alone. Being stable, it keeps
    // conversations with equal times in their stored order.
    std::stable_sort(live.begin(), live.end(), [](const AiChatConversation &a, const AiChatConversation &b) {
        return a.updatedAt > b.updatedAt;
    });
    return live;
}

void AiChatConversationsStore::applyRemote(QList<AiChatConversation> conversations)
{
    // The given list replaces the held one without a merge here, so anything it lacks is gone from
    // this store.
    _conversations = _enforceCap(std::move(conversations));
    // Must come before the save, because it can clean the message records that are then written.
    _rebuildMessageCache();
    // Skips the push hook, so a list that came from the sync is not sent straight back.
    _persistOnly();
    Q_EMIT changed();
}

void AiChatConversationsStore::_rebuildMessageCache()
{
    QHash<QString, QList<AiChatMessage>> cache;
    int skipped = 0;
    for (AiChatConversation &conversation : _conversations) {
        const auto known = _messages.constFind(conversation.id);
        // Unchanged conversations keep their parsed messages, which saves reading them again. The
        // others are parsed anew.
        if (known != _messages.constEnd() && aiChatMessagesJson(*known) == conversation.messages) {
            cache.insert(conversation.id, *known);
            continue;
        }
        AiChatMessagesRead read = readAiChatMessages(conversation.messages);
        skipped += read.skipped;
        // The record holds what was read: cleaned contents, no unreadable entries.
        conversation.messages = aiChatMessagesJson(read.messages);
        cache.insert(conversation.id, std::move(read.messages));
    }
    if (skipped > 0)
        qWarning().noquote() << QStringLiteral("[AiChatStore] skipped %1 unreadable messages").arg(skipped);
    // The new map was filled only from the present list, so messages of conversations no longer
    // held fall away here.
    _messages = std::move(cache);
}

QString AiChatConversationsStore::_titleFrom(const QString &text)
{
    static const QRegularExpression whiteRun(QStringLiteral("\\s+"));
    // Runs of white space, line breaks included, become one space: "  What\n\n is  grace? " gives
    // "What is grace?".
    const QString collapsed = QString(text).replace(whiteRun, QStringLiteral(" ")).trimmed();
    if (collapsed.isEmpty())
        return kNewChatTitle;
    if (collapsed.size() <= kMaxTitleLength)
        return collapsed;
    // The ellipsis comes on top of the limit, so a shortened title is one character longer than
    // kMaxTitleLength.
    return collapsed.left(kMaxTitleLength) + QStringLiteral("\u2026");
}

QList<AiChatConversation> AiChatConversationsStore::_enforceCap(QList<AiChatConversation> conversations)
{
    // Within the cap the order is left untouched; only an oversized list is sorted. Deleted
    // records count towards the cap as well.
    if (conversations.size() <= kMaxConversations)
        return conversations;
    std::stable_sort(conversations.begin(), conversations.end(),
                     [](const AiChatConversation &a, const AiChatConversation &b) { return a.updatedAt > b.updatedAt; });
    // After the sort the least recently updated conversations are at the end, so those are the
    // ones cut off.
    conversations.resize(kMaxConversations);
    return conversations;
}

void AiChatConversationsStore::_persistOnly()
{
    Json array = Json::array();
    for (const AiChatConversation &conversation : _conversations)
        array.push_back(conversationToJson(conversation));
    // Every save rewrites the whole list, deleted records included, so a deletion survives a
    // restart.
    _preferences.setString(UserSession::key(kAiChatStorageBase), json::dump(array));
}

void AiChatConversationsStore::_persist()
{
    if (!_initialized) {
        // Loads and merges what is stored first; initialize persists then.
        startDetached(initialize());
        return;
    }
    _persistOnly();
    // The hook is optional. It gets the full list with the deleted records, so deletions can be
    // passed on, and it runs after the local save.
    if (_pushHook)
        _pushHook(_conversations);
}

} // namespace lectorio
