/*
 * Turns a verse reference into display text in up to three steps: the requested translation, the
 * KJV, the citation. dailyVerseText turns a thrown error into an empty optional, so
 * resolveDailyVerse can move to the next step with a plain test.
 */
#include "services/daily/daily_verse_resolver.h"

#include "services/bible/bible_json_service.h"

#include <optional>

namespace lectorio {
namespace {

// The reference's text in one translation, or none when it cannot be read.
QCoro::Task<std::optional<QString>> dailyVerseText(BibleJsonService &bible, DailyVerseRef ref, QString translationId)
{
    try {
        // Verses 16 to 18 are read as a range; an end equal to or below the start reads the start
        // verse alone.
        if (ref.verseStart < ref.verseEnd)
            co_return co_await bible.getVerseRange(ref.bookId, ref.chapter, ref.verseStart, ref.verseEnd, translationId);
        co_return co_await bible.getVerse(ref.bookId, ref.chapter, ref.verseStart, translationId);
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

QCoro::Task<QString> resolveDailyVerse(BibleJsonService *bible, DailyVerseRef ref, QString translationId)
{
    if (!bible)
        co_return ref.citation;
    if (std::optional<QString> text = co_await dailyVerseText(*bible, ref, translationId))
        co_return *text;
    // Skipped when the request was already for the KJV, in whatever letter case, since it would
    // repeat the read that just failed.
    if (translationId.toLower() != QLatin1String("kjv"))
        if (std::optional<QString> text = co_await dailyVerseText(*bible, ref, QStringLiteral("kjv")))
            co_return *text;
    co_return ref.citation;
}

} // namespace lectorio
