/*
 * Validates small-capital runs from JSON and keeps them in memory for lookup by translation, book,
 * chapter and verse. parseWire stores nothing; setOnlineChapter files one chapter and setEdition a
 * whole translation in the same table, which runsFor reads.
 */
#include "services/bible/sidecars/bible_small_caps_service.h"

#include "services/bible/sidecars/json_wire.h"

namespace lectorio {

BibleSmallCapsService &BibleSmallCapsService::instance()
{
    static BibleSmallCapsService service;
    return service;
}

VerseMarks<SmallCapsRun> BibleSmallCapsService::parseWire(const Json &value)
{
    return wire::verseMarks<SmallCapsRun>(value, [](const Json &run) -> std::optional<SmallCapsRun> {
        if (!run.is_array() || run.size() < 3 || !run[0].is_number() || !run[1].is_number() || !run[2].is_number())
            return std::nullopt;
        const double w = run[0].get<double>(), a = run[1].get<double>(), b = run[2].get<double>();
        // An entry is [word, start, end]: [4, 1, 5] is kept as {4, 1, 5}, while [4, 3, 3] is
        // dropped because its end does not lie past its start.
        if (w < 0 || a < 0 || b <= a)
            return std::nullopt;
        const auto word = wire::truncated(run[0]), start = wire::truncated(run[1]), end = wire::truncated(run[2]);
        if (!word || !start || !end)
            return std::nullopt;
        return SmallCapsRun{*word, *start, *end};
    });
}

void BibleSmallCapsService::setOnlineChapter(const QString &bookId, int chapter,
                                             const VerseMarks<SmallCapsRun> &smallCaps,
                                             const QString &translationId)
{
    _runs[translationId.toLower()][bookId][chapter] = smallCaps;
}

void BibleSmallCapsService::setEdition(const QString &translationId, const BookMarks<SmallCapsRun> &smallCaps)
{
    // Chapters filed earlier by setOnlineChapter go as well, so an edition has to be set before
    // any online chapter that should survive beside it.
    _runs.insert(translationId.toLower(), smallCaps);
}

const QList<SmallCapsRun> &BibleSmallCapsService::runsFor(const QString &bookId, int chapter,
                                                          const QString &translationId, int verse) const
{
    return verseMarksIn(_runs, translationId, bookId, chapter, verse);
}

} // namespace lectorio
