/*
 * Stores text selections and character positions as JSON and answers which verses a selection
 * covers and how many words each has. The two verse queries treat the verse indexes as an
 * unordered pair, while the JSON functions keep them in the order given.
 */
#include "models/study/markup_selection.h"

#include <algorithm>

namespace lectorio {

TextPosition TextPosition::fromJson(const Json &json)
{
    return TextPosition{
        .start = json::requireInt32(json, "start"),
        .end = json::requireInt32(json, "end"),
    };
}

Json TextPosition::toJson() const
{
    Json out = Json::object();
    out["start"] = start;
    out["end"] = end;
    return out;
}

// Both ends are included, and a missing end means a single verse. With verseIndex 7 and
// verseEndIndex 5, verses 5, 6 and 7 match.
bool TextSelection::includesVerse(int verse) const
{
    const int last = verseEndIndex.value_or(verseIndex);
    return verse >= std::min(verseIndex, last) && verse <= std::max(verseIndex, last);
}

std::optional<int> TextSelection::wordCountForVerse(int verse) const
{
    if (!verseWordCounts)
        return std::nullopt;
    // Counts are looked up by distance from the lower verse index: for indexes 7 and 5 with counts
    // 10, 12, 9, verse 6 has offset 1 and gives 12. Widening to 64 bits first keeps the
    // subtraction from overflowing int.
    const qint64 offset = qint64(verse) - std::min(verseIndex, verseEndIndex.value_or(verseIndex));
    if (offset < 0 || offset >= verseWordCounts->size())
        return std::nullopt;
    return verseWordCounts->at(qsizetype(offset));
}

TextSelection TextSelection::fromJson(const Json &json)
{
    return TextSelection{
        .startIndex = json::requireInt32(json, "startIndex"),
        .endIndex = json::requireInt32(json, "endIndex"),
        .text = json::requireString(json, "text"),
        .verseIndex = json::requireInt32(json, "verseIndex"),
        .verseEndIndex = json::optionalInt32(json, "verseEndIndex"),
        .startWordIndex = json::optionalInt32(json, "startWordIndex"),
        .endWordIndex = json::optionalInt32(json, "endWordIndex"),
        .verseWordCounts = json::optionalInt32List(json, "verseWordCounts"),
    };
}

Json TextSelection::toJson() const
{
    Json out = Json::object();
    out["startIndex"] = startIndex;
    out["endIndex"] = endIndex;
    out["text"] = text;
    out["verseIndex"] = verseIndex;
    out["verseEndIndex"] = verseEndIndex;
    out["startWordIndex"] = startWordIndex;
    out["endWordIndex"] = endWordIndex;
    // An empty list is written as an empty array and an absent one as null, so the two stay
    // distinct.
    if (verseWordCounts) {
        Json counts = Json::array();
        for (int count : *verseWordCounts)
            counts.push_back(count);
        out["verseWordCounts"] = std::move(counts);
    } else {
        out["verseWordCounts"] = nullptr;
    }
    return out;
}

} // namespace lectorio
