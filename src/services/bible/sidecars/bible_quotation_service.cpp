#include "services/bible/sidecars/bible_quotation_service.h"

#include "services/bible/sidecars/json_wire.h"

namespace lectorio {

BibleQuotationService &BibleQuotationService::instance()
{
    static BibleQuotationService service;
    return service;
}

VerseMarks<QuotationRange> BibleQuotationService::parseWire(const Json &value)
{
    VerseMarks<QuotationRange> out;
    if (!value.is_object())
        return out;
    for (const auto &[key, ranges] : value.items()) {
        const auto verse = wire::intKey(key);
        if (!verse || !ranges.is_array())
            continue;
        QList<QuotationRange> list;
        for (const Json &range : ranges) {
            if (!range.is_array() || range.size() < 2 || !range[0].is_number() || !range[1].is_number())
                continue;
            const double a = range[0].get<double>(), b = range[1].get<double>();
            if (a < 0 || b <= a)
                continue;
            const auto start = wire::truncated(range[0]), end = wire::truncated(range[1]);
            if (start && end)
                list.push_back({*start, *end});
        }
        if (!list.isEmpty())
            out.insert(*verse, list);
    }
    return out;
}

void BibleQuotationService::setOnlineChapter(const QString &bookId, int chapter,
                                             const VerseMarks<QuotationRange> &quotes,
                                             const QString &translationId)
{
    _quotes[translationId.toLower()][bookId][chapter] = quotes;
}

const QList<QuotationRange> &BibleQuotationService::quotedWords(const QString &bookId, int chapter,
                                                                const QString &translationId, int verse) const
{
    return verseMarksIn(_quotes, translationId, bookId, chapter, verse);
}

} // namespace lectorio
