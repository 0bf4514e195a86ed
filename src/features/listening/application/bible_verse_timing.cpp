/*
 * Parses a chapter's timing document into a list of spans and answers lookups in both directions:
 * position to verse, and verse to position. Parsing is strict about the document and lenient about
 * single spans. The list keeps the document's order, which `verseAt` needs to be ascending by
 * start, while `startOf` works with any order.
 */
#include "features/listening/application/bible_verse_timing.h"

#include "utils/json.h"

namespace lectorio {
namespace {

const std::string kTimingFormat = "bible-verse-timing-v1";

// Checked for type only: another type rejects the document.
void requireDescriptiveKeys(const Json &document)
{
    (void)json::optional(document, "translation", json::Type::String);
    (void)json::optional(document, "book", json::Type::String);
    (void)json::optional(document, "chapter", json::Type::Integer);
    (void)json::optional(document, "durationMs", json::Type::Integer);
}

// Catches its own errors per element, so a bad span costs only itself; an exception passing
// through here would make `tryParse` drop the whole document.
std::optional<VerseSpan> spanFrom(const Json &element)
{
    if (!element.is_object())
        return std::nullopt;
    try {
        return VerseSpan{json::requireInt32(element, "v"), json::requireInt(element, "startMs"),
                         json::requireInt(element, "endMs")};
    } catch (const JsonError &) {
        return std::nullopt;
    }
}

} // namespace

std::optional<BibleVerseTiming> BibleVerseTiming::tryParse(const QString &text)
{
    try {
        const Json document = json::parseObject(text);
        if (json::requireString(document, "format").toStdString() != kTimingFormat)
            return std::nullopt;
        requireDescriptiveKeys(document);
        QList<VerseSpan> spans;
        for (const Json &element : json::required(document, "verses", json::Type::Array))
            if (const auto span = spanFrom(element))
                spans.push_back(*span);
        // A parsed timing thus has at least one span.
        if (spans.isEmpty())
            return std::nullopt;
        return BibleVerseTiming(std::move(spans));
    } catch (...) {
        return std::nullopt;
    }
}

// Binary search for the last start not after the position. With starts 0, 4000 and 9000 and
// position 5000, the middle span (4000) is remembered and the search goes right; 9000 is too late,
// the range empties and the second verse is the answer. `endMs` plays no part.
std::optional<int> BibleVerseTiming::verseAt(qint64 positionMs) const
{
    if (_spans.isEmpty() || positionMs < _spans.first().startMs)
        return std::nullopt;
    std::optional<int> found;
    qsizetype low = 0;
    qsizetype high = _spans.size() - 1;
    while (low <= high) {
        const qsizetype middle = (low + high) / 2;
        if (_spans.at(middle).startMs > positionMs) {
            high = middle - 1;
        } else {
            // Only a candidate: a later span may also have started, so the search continues to the
            // right.
            found = _spans.at(middle).verse;
            low = middle + 1;
        }
    }
    return found;
}

std::optional<std::chrono::milliseconds> BibleVerseTiming::startOf(int verse) const
{
    for (const VerseSpan &span : _spans)
        if (span.verse == verse)
            return std::chrono::milliseconds(span.startMs);
    return std::nullopt;
}

} // namespace lectorio
