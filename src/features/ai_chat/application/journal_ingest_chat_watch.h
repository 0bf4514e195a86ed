#pragma once

// Follows one journal entry handed to the summarising pipeline from the
// chat and, when its processing ends, posts one line into the conversation
// it was started from (else the current one): ready, turned away or
// failed. A deleted entry, or fifteen minutes without an outcome, end it
// silently. Each watch is owned by the conversation store, which lives as
// long as the program.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

namespace lectorio {

class AiChatConversationsStore;
class JournalStore;
struct JournalEntry;

class JournalIngestChatWatch final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kLimit{900};

    JournalIngestChatWatch(AiChatConversationsStore &conversations, QString entryId, JournalStore &journal,
                           std::optional<QString> conversationId);

    // Safe to call more than once; deletes the watch later.
    void stop();
    // What the timer does after kLimit: stop, posting nothing.
    void expire() { stop(); }
    [[nodiscard]] bool isWatching() const { return _watching; }
    [[nodiscard]] QTimer &timer() { return _timer; }

    // The line for an entry that is no longer processing; none while it is.
    [[nodiscard]] static std::optional<QString> outcomeMessage(const JournalEntry &entry);

private:
    void onJournalChanged();

    QPointer<AiChatConversationsStore> _conversations;
    QString _entryId;
    QPointer<JournalStore> _journal;
    std::optional<QString> _conversationId;
    QTimer _timer;
    QMetaObject::Connection _listener;
    bool _watching = true;
};

// Starts the watch (gone once it ended); it looks at the entry once right away,
// so an ingest that ended before it started is still told.
QPointer<JournalIngestChatWatch> watchJournalIngestForChat(AiChatConversationsStore &conversations,
                                                           const QString &entryId, JournalStore &journal,
                                                           std::optional<QString> conversationId = std::nullopt);

} // namespace lectorio
