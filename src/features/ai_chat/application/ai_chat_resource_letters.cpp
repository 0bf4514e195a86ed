/*
 * Looks up the letters for the first verse a reply names, in a detached coroutine that can outlive
 * the object and so reaches it through a QPointer.
 */
#include "features/ai_chat/application/ai_chat_resource_letters.h"

#include "utils/async.h"

#include <QtDebug>

namespace lectorio {

AiChatResourceLetters::AiChatResourceLetters(const QString &replyText, QPointer<PersonalLetterRefsStore> letterRefs,
                                             QObject *parent)
    : QObject(parent)
{
    const QList<DetectedVerse> references = detectVerseReferences(replyText);
    if (references.isEmpty())
        return;
    // Set before the lookup starts, because _load can finish inside startDetached and clear it
    // again.
    _loading = true;
    startDetached(_load(QPointer(this), std::move(letterRefs), references.first()));
}

QCoro::Task<> AiChatResourceLetters::_load(QPointer<AiChatResourceLetters> self,
                                           QPointer<PersonalLetterRefsStore> letterRefs, DetectedVerse verse)
{
    QList<AssistantSourceItem> letters;
    try {
        letters = co_await lettersForVerse(std::move(letterRefs), std::move(verse));
    } catch (const std::exception &error) {
        qWarning("[AiChat] letters for a reply failed: %s", error.what());
    }
    // The row may have been deleted during the wait. A failed lookup also gets here, with an empty
    // list, so settled() still follows.
    if (!self)
        co_return;
    self->_loading = false;
    if (!letters.isEmpty())
        self->_letters = letters.mid(0, kMaxLetters);
    Q_EMIT self->settled();
}

} // namespace lectorio
