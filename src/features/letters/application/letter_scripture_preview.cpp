#include "features/letters/application/letter_scripture_preview.h"

#include "services/bible/reader/verse_landing_flash_query.h"
#include "services/bible/bible_json_service.h"
#include "utils/uri_encoding.h"

#include <QStringList>

namespace lectorio {

QCoro::Task<QString> loadLetterScripturePreview(BibleJsonService &bible, LetterScriptureRef ref, QString translationId)
{
    QCoro::Task<> loading = bible.loadBibleData(translationId);
    co_await std::move(loading);
    if (!bible.translationHasBook(ref.bookId, translationId))
        co_return kLetterPreviewMissingBook;
    if (!ref.verseStart || (ref.chapterEnd && *ref.chapterEnd != ref.chapterStart))
        co_return kLetterPreviewTooLong;
    const int last = std::max(*ref.verseStart, ref.verseEnd.value_or(*ref.verseStart));
    QStringList verses;
    for (int verse = *ref.verseStart; verse <= last; ++verse) {
        QCoro::Task<QString> reading = bible.getVerse(ref.bookId, ref.chapterStart, verse, translationId);
        const QString text = co_await std::move(reading);
        if (!text.isEmpty())
            verses.append(text);
    }
    co_return verses.join(QLatin1Char(' '));
}

QString letterScriptureBibleLocation(const LetterScriptureRef &ref, const QString &translationId)
{
    QueryItems query{{QStringLiteral("book"), ref.bookId},
                     {QStringLiteral("chapter"), QString::number(ref.chapterStart)},
                     {QStringLiteral("translation"), translationId}};
    if (ref.verseStart)
        query.append({QStringLiteral("verse"), QString::number(*ref.verseStart)});
    return withVerseLandingFlash(QStringLiteral("/bible?") + encodeQuery(query));
}

} // namespace lectorio
