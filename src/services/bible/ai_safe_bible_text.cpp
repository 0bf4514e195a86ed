/*
 * Gives the AI features Bible text, labels and a source note, passing the reader's translation id
 * through resolveAiTranslation() before any text is read or any label for quoted text is made.
 * textForReference() is the entry with a fallback: it returns the caller's text when that may be
 * sent, and otherwise goes through verse() or verseRange() to BibleJsonService. The class holds no
 * state; the caller supplies the text service.
 */
#include "services/bible/ai_safe_bible_text.h"

#include "services/bible/bible_json_service.h"
#include "services/bible/translation_catalogue_flags.h"
#include "services/bible/translation_choice.h"

#include <QDebug>

namespace lectorio {

QCoro::Task<QString> AiSafeBibleText::verse(BibleJsonService &text, QString bookId, int chapter, QString translationId,
                                            int verse)
{
    co_return co_await text.getVerse(bookId, chapter, verse, resolveAiTranslation(translationId));
}

// Takes lastVerse before firstVerse, while getVerseRange() takes first before last. Both are plain
// ints, so a swapped call still compiles and yields an empty range.
QCoro::Task<QString> AiSafeBibleText::verseRange(BibleJsonService &text, QString bookId, int chapter,
                                                 QString translationId, int lastVerse, int firstVerse)
{
    co_return co_await text.getVerseRange(bookId, chapter, firstVerse, lastVerse, resolveAiTranslation(translationId));
}

QCoro::Task<QString> AiSafeBibleText::textForReference(BibleJsonService &text, QString bookId, int chapter,
                                                       int firstVerse, QString textAtHand, QString translationId,
                                                       std::optional<int> lastVerse)
{
    // Text in a translation that may not be sent is ignored here even when present; an empty text
    // in an eligible one falls through to a read.
    if (!textAtHand.isEmpty() && isAiEligibleTranslation(translationId)) {
        QString given = textAtHand;
        co_return given;
    }
    // Without a lastVerse, or with one not above firstVerse, a single verse is read: 16 and 18
    // read a range, 16 and 16 or 16 and 12 read just verse 16.
    const int last = lastVerse.value_or(firstVerse);
    try {
        if (firstVerse < last)
            co_return co_await verseRange(text, bookId, chapter, translationId, last, firstVerse);
        co_return co_await verse(text, bookId, chapter, translationId, firstVerse);
    } catch (const std::exception &error) {
        // A failed read ends in a log line and "" for the caller; verse() and verseRange() called
        // directly let the exception through.
        qWarning().noquote() << "[AiSafeBibleText]" << bookId << chapter << "not readable:" << error.what();
    }
    co_return QString();
}

// Looks up the substitute's book, so having the reader's own translation loaded is not enough to
// get verses here.
std::optional<QList<BibleVerseData>> AiSafeBibleText::chapterVersesSync(const BibleJsonService &text,
                                                                        const QString &bookId, int chapter,
                                                                        const QString &translationId)
{
    return text.getChapterVersesSync(bookId, chapter, resolveAiTranslation(translationId));
}

QString AiSafeBibleText::labelFor(const QString &translationId)
{
    return translationLabel(resolveAiTranslation(translationId));
}

QString AiSafeBibleText::provenanceNote(const QString &translationId)
{
    // Only the given id needs lowering, so "KJV" counts as its own substitute and gets no note.
    if (resolveAiTranslation(translationId) == translationId.toLower())
        return {};
    return QStringLiteral("The reader is in ") + translationLabel(translationId)
           + QStringLiteral(", which we may not send; quoted here from ") + labelFor(translationId)
           + QLatin1Char('.');
}

} // namespace lectorio
