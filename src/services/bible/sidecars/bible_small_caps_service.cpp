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
    VerseMarks<SmallCapsRun> out;
    if (!value.is_object())
        return out;
    for (const auto &[key, runs] : value.items()) {
        const auto verse = wire::intKey(key);
        if (!verse || !runs.is_array())
            continue;
        QList<SmallCapsRun> list;
        for (const Json &run : runs) {
            if (!run.is_array() || run.size() < 3 || !run[0].is_number() || !run[1].is_number()
                || !run[2].is_number())
                continue;
            const double w = run[0].get<double>(), a = run[1].get<double>(), b = run[2].get<double>();
            if (w < 0 || a < 0 || b <= a)
                continue;
            const auto word = wire::truncated(run[0]), start = wire::truncated(run[1]),
                       end = wire::truncated(run[2]);
            if (word && start && end)
                list.push_back({*word, *start, *end});
        }
        if (!list.isEmpty())
            out.insert(*verse, list);
    }
    return out;
}

void BibleSmallCapsService::setOnlineChapter(const QString &bookId, int chapter,
                                             const VerseMarks<SmallCapsRun> &smallCaps,
                                             const QString &translationId)
{
    _runs[translationId.toLower()][bookId][chapter] = smallCaps;
}

void BibleSmallCapsService::setEdition(const QString &translationId, const BookMarks<SmallCapsRun> &smallCaps)
{
    _runs.insert(translationId.toLower(), smallCaps);
}

const QList<SmallCapsRun> &BibleSmallCapsService::runsFor(const QString &bookId, int chapter,
                                                          const QString &translationId, int verse) const
{
    return verseMarksIn(_runs, translationId, bookId, chapter, verse);
}

} // namespace lectorio
