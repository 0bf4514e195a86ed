/*
 * Waits for a journal entry to leave processing and turns its final status into one assistant
 * message. The journal's change signal and the timer both end in stop(), and _watching lets the
 * first of them win. Construction, signal and outcome share onJournalChanged(), which re-reads the
 * entry by id instead of keeping a copy.
 */
#include "features/ai_chat/application/journal_ingest_chat_watch.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/domain/journal_entry.h"

namespace lectorio {

JournalIngestChatWatch::JournalIngestChatWatch(AiChatConversationsStore &conversations, QString entryId,
                                               JournalStore &journal, std::optional<QString> conversationId)
    : QObject(&conversations), _conversations(&conversations), _entryId(std::move(entryId)), _journal(&journal),
      _conversationId(std::move(conversationId))
{
    _listener = connect(&journal, &JournalStore::changed, this, &JournalIngestChatWatch::onJournalChanged);
    _timer.setSingleShot(true);
    _timer.setInterval(kLimit);
    connect(&_timer, &QTimer::timeout, this, &JournalIngestChatWatch::expire);
    _timer.start();
    // An ingest that ended or was refused before the watch began.
    onJournalChanged();
}

// Deletion is left to the event loop, so the object's members can still be read after this
// returns. onJournalChanged() depends on that when it posts after stopping.
void JournalIngestChatWatch::stop()
{
    if (!_watching)
        return;
    _watching = false;
    _timer.stop();
    disconnect(_listener);
    deleteLater();
}

std::optional<QString> JournalIngestChatWatch::outcomeMessage(const JournalEntry &entry)
{
    const QString title = entry.title.trimmed();
    switch (entry.status) {
    case JournalIngestStatus::processing:
        return std::nullopt;
    case JournalIngestStatus::ready:
        return QStringLiteral("Your notes on \u201C") + title
               + QStringLiteral("\u201D are ready in the Journal \u2014 ask me about the sermon whenever you like.");
    case JournalIngestStatus::rejected:
        return QStringLiteral("That video didn\u2019t make it into the Journal \u2014 it didn\u2019t look like a sermon "
                              "or Bible teaching, so no notes were saved.");
    case JournalIngestStatus::failed:
        return QStringLiteral("Summarizing \u201C") + title
               + QStringLiteral("\u201D failed \u2014 you can retry it from the Journal.");
    }
    // Reached when the status matches no case above; the watch then goes on as if the entry were
    // still processing.
    return std::nullopt;
}

void JournalIngestChatWatch::onJournalChanged()
{
    if (!_watching || !_journal)
        return;
    const std::optional<JournalEntry> entry = _journal->byId(_entryId);
    if (!entry) {
        stop();
        return;
    }
    const std::optional<QString> message = outcomeMessage(*entry);
    if (!message)
        return;
    // Stopping comes before posting, so a journal change raised while the message is appended
    // finds _watching false and cannot post it twice.
    stop();
    if (!_conversations)
        return;
    // A conversation id that is no longer live falls back to the same path as no id at all.
    if (_conversationId && _conversations->live(*_conversationId))
        _conversations->appendMessageTo(*_conversationId, AiChatMessage::assistant(*message));
    else
        _conversations->appendMessage(AiChatMessage::assistant(*message));
}

QPointer<JournalIngestChatWatch> watchJournalIngestForChat(AiChatConversationsStore &conversations,
                                                           const QString &entryId, JournalStore &journal,
                                                           std::optional<QString> conversationId)
{
    // The constructor may already have ended the watch. The pointer is then still non-null until
    // the event loop deletes the object, so isWatching() is the test for a running watch.
    return new JournalIngestChatWatch(conversations, entryId, journal, std::move(conversationId));
}

} // namespace lectorio
