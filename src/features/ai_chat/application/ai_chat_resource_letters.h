#pragma once

// The state of the letter chips under an assistant reply: the letters
// related to the first Bible reference the reply names, at most three,
// looked up once when the row is made.

#include "features/ai_chat/application/assistant_sources.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace lectorio {

class PersonalLetterRefsStore;

class AiChatResourceLetters final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxLetters = 3;

    // Starts the lookup for the reply's first reference (nothing without
    // one); a failed lookup leaves the list empty.
    AiChatResourceLetters(const QString &replyText, QPointer<PersonalLetterRefsStore> letterRefs,
                          QObject *parent = nullptr);

    // Empty until the lookup brought at least one letter.
    [[nodiscard]] const QList<AssistantSourceItem> &letters() const { return _letters; }
    // The lookup is still running.
    [[nodiscard]] bool isLoading() const { return _loading; }

Q_SIGNALS:
    // The lookup ended (letters found or not); already during construction
    // when the catalogue was at hand, so read letters() after connecting.
    void settled();

private:
    static QCoro::Task<> _load(QPointer<AiChatResourceLetters> self, QPointer<PersonalLetterRefsStore> letterRefs,
                               DetectedVerse verse);

    QList<AssistantSourceItem> _letters;
    bool _loading = false;
};

} // namespace lectorio
