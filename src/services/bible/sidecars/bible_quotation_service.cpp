/*
 * Validates quoted-word ranges from JSON and keeps them in memory for lookup by translation, book,
 * chapter and verse. parseWire only converts and stores nothing; its result has to go through
 * setOnlineChapter before quotedWords can find it.
 */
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
    return wire::verseMarks<QuotationRange>(value, [](const Json &range) -> std::optional<QuotationRange> {
        // The types are checked first because get<double> throws on a value that is no number.
        // After that [3, 7] becomes {3, 7}, while [5, 5] and [-1, 4] are dropped.
        if (!range.is_array() || range.size() < 2 || !range[0].is_number() || !range[1].is_number())
            return std::nullopt;
        const double a = range[0].get<double>(), b = range[1].get<double>();
        const auto start = wire::truncated(range[0]), end = wire::truncated(range[1]);
        if (a < 0 || b <= a || !start || !end)
            return std::nullopt;
        return QuotationRange{*start, *end};
    });
}

void BibleQuotationService::setOnlineChapter(const QString &bookId, int chapter,
                                             const VerseMarks<QuotationRange> &quotes,
                                             const QString &translationId)
{
    // Assigns the whole chapter, so an empty map clears ranges stored for it earlier.
    _quotes[translationId.toLower()][bookId][chapter] = quotes;
}

const QList<QuotationRange> &BibleQuotationService::quotedWords(const QString &bookId, int chapter,
                                                                const QString &translationId, int verse) const
{
    return verseMarksIn(_quotes, translationId, bookId, chapter, verse);
}

} // namespace lectorio
