/*
 * Turns the server's JSON for a chapter into verses and their layout marks. Damage is mostly
 * tolerated: an unusable verse is skipped and missing marks stay empty. The whole answer is
 * refused if it has no "verses" array, no usable verse, or a line whose level cannot be read.
 */
#include "services/bible/online/online_chapter.h"

#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "services/bible/sidecars/json_wire.h"
#include "services/bible/licensed/licensed_book_marks.h"

namespace lectorio {
namespace {

// A pair whose level is not a number makes the whole answer unusable.
std::optional<VerseMarks<PoeticLine>> readLines(const Json &data)
{
    VerseMarks<PoeticLine> out;
    const auto it = data.find("lines");
    // Missing lines give an empty result, because none is reserved for an answer that must be
    // refused.
    if (it == data.end() || !it->is_object())
        return out;
    for (const auto &[key, pairs] : it->items()) {
        const auto verse = wire::intKey(key);
        if (!verse || !pairs.is_array())
            continue;
        QList<PoeticLine> &list = out[*verse];
        for (const Json &pair : pairs) {
            // The word is tested before the level, so ["x", null] is merely skipped while [4,
            // null] refuses the answer.
            if (!pair.is_array() || pair.size() < 2 || !pair[0].is_number())
                continue;
            const auto word = wire::truncated(pair[0]);
            const auto level = wire::truncated(pair[1]);
            if (!level)
                return std::nullopt;
            // The wire order is word, then level, and PoeticLine takes them the other way round:
            // [4, 2] becomes {2, 4}.
            if (word)
                list.push_back({*level, *word});
        }
    }
    return out;
}

} // namespace

std::optional<OnlineChapter> OnlineChapter::fromJson(const Json &data)
{
    if (!data.is_object())
        return std::nullopt;
    const auto versesIt = data.find("verses");
    if (versesIt == data.end() || !versesIt->is_array())
        return std::nullopt;
    OnlineChapter chapter;
    for (const Json &verse : *versesIt) {
        if (!verse.is_object())
            continue;
        const auto number = verse.find("number");
        const auto text = verse.find("text");
        if (number == verse.end() || text == verse.end() || !text->is_string())
            continue;
        const auto n = wire::truncated(*number);
        const QString body = QString::fromStdString(text->get<std::string>());
        // One verse without a readable number or with blank text is left out, and the others are
        // kept.
        if (!n || body.trimmed().isEmpty())
            continue;
        chapter.verses.push_back({*n, body});
    }
    chapter.paragraphs = wire::intList(data, "paragraphs", wire::truncated);
    chapter.poetry = wire::intList(data, "poetry", wire::truncated);
    auto lines = readLines(data);
    if (!lines)
        return std::nullopt;
    chapter.lines = std::move(*lines);
    if (const auto headings = data.find("headings"); headings != data.end())
        chapter.headings = parseHeadingLines(*headings);
    if (const auto quotes = data.find("quotes"); quotes != data.end())
        chapter.quotes = BibleQuotationService::parseWire(*quotes);
    if (const auto smallCaps = data.find("smallCaps"); smallCaps != data.end())
        chapter.smallCaps = BibleSmallCapsService::parseWire(*smallCaps);
    if (chapter.verses.isEmpty())
        return std::nullopt;
    const auto format = data.find("format");
    // The type is tested first because get<double>() throws on a string. A missing format, 2 or
    // "3" leaves the lines marked as incomplete.
    chapter.linesComplete = format != data.end() && format->is_number() && format->get<double>() == 3.0;
    return chapter;
}

} // namespace lectorio
