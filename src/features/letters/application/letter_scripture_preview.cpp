/*
 * Turns a letter's Scripture reference into the text of an in-card preview and into the route that
 * opens the passage in the Bible. Both go through heldSpan, so preview and route agree on the
 * chapter and verses as the chosen translation numbers them. The preview loads the translation,
 * answers with a fixed text where the reference does not fit, and otherwise reads the verses one
 * after another.
 */
#include "features/letters/application/letter_scripture_preview.h"

#include "services/bible/reader/verse_landing_flash_query.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/versification.h"
#include "utils/uri_encoding.h"

#include <QStringList>

namespace lectorio {
namespace {

// A letter cites the common numbering: where the translation holds the cited verses.
HeldVerses heldSpan(const LetterScriptureRef &ref, const QString &translationId)
{
    const int first = ref.verseStart.value_or(1);
    // An end below the start is raised to it, so 16 to 3 becomes 16 to 16; a missing end gives a
    // single verse.
    const int last = std::max(first, ref.verseEnd.value_or(first));
    return Versification::spanOfCommon(translationId, ref.bookId, ref.chapterStart, first, last);
}

} // namespace

QCoro::Task<QString> loadLetterScripturePreview(BibleJsonService &bible, LetterScriptureRef ref, QString translationId)
{
    QCoro::Task<> loading = bible.loadBibleData(translationId);
    co_await std::move(loading);
    if (!bible.translationHasBook(ref.bookId, translationId))
        co_return kLetterPreviewMissingBook;
    // The loop below walks one chapter only. An end chapter equal to the start chapter still
    // passes.
    if (!ref.verseStart || (ref.chapterEnd && *ref.chapterEnd != ref.chapterStart))
        co_return kLetterPreviewTooLong;
    const HeldVerses span = heldSpan(ref, translationId);
    QStringList verses;
    for (int verse = span.firstVerse; verse <= span.lastVerse; ++verse) {
        QCoro::Task<QString> reading = bible.getVerse(ref.bookId, span.chapter, verse, translationId);
        const QString text = co_await std::move(reading);
        // Skipping empty verses keeps doubled blanks out of the joined text.
        if (!text.isEmpty())
            verses.append(text);
    }
    co_return verses.join(QLatin1Char(' '));
}

QString letterScriptureBibleLocation(const LetterScriptureRef &ref, const QString &translationId)
{
    const HeldVerses span = heldSpan(ref, translationId);
    QueryItems query{{QStringLiteral("book"), ref.bookId},
                     {QStringLiteral("chapter"), QString::number(span.chapter)},
                     {QStringLiteral("translation"), translationId}};
    if (ref.verseStart)
        query.append({QStringLiteral("verse"), QString::number(span.firstVerse)});
    return withVerseLandingFlash(QStringLiteral("/bible?") + encodeQuery(query));
}

} // namespace lectorio
