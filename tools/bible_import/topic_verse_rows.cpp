/*
 * Extracts verse references from the markup of an index entry and picks the index headings that
 * belong to a topic. citedVersesOf scans for osisRef values and hands each to appendReference,
 * which parses its ends with osisPointOf and expands short ranges; duplicates are removed at the
 * end, over the whole entry. Anything that does not parse yields no verse rather than an error.
 * Whether a verse exists is not checked here, so callers have to do that.
 */
#include "topic_verse_rows.h"

#include "osis_book_names.h"

#include <charconv>
#include <optional>

namespace lectorio::bible_import {
namespace {

// The difference between last and first verse, so up to 20 verses are listed: 5 to 24 is expanded,
// 5 to 25 becomes verse 5 alone.
constexpr int kLongestExpandedRange = 19;

// Topics whose index heading is not their name.
const std::map<std::string, std::vector<std::string>> kTopicHeadingAliases = {
    {"grace", {"GRACE OF GOD"}},
    {"jesus-christ", {"JESUS, THE CHRIST"}},
    {"angels", {"ANGEL (A SPIRIT)"}},
    {"affliction", {"AFFLICTIONS AND ADVERSITIES"}},
    {"adversity", {"AFFLICTIONS AND ADVERSITIES"}},
    {"backsliding", {"BACKSLIDERS"}},
    {"depravity", {"DEPRAVITY OF MAN"}},
    {"free-will", {"FREE-WILL"}},
    {"eucharist", {"EUCHARIST (THE LORD'S SUPPER)"}},
    {"good-works", {"WORKS"}},
    {"civil", {"GOVERNMENT"}},
    {"ministry", {"MINISTER, CHRISTIAN"}},
    {"martyrs", {"MARTYRDOM"}},
    {"sin-and-sinners", {"SIN"}},
    {"sabbath-day", {"SABBATH"}},
    {"scripture-doctrine-of", {"SCRIPTURES"}},
    {"the-passover", {"PASSOVER"}},
    {"the-last-supper", {"LORD'S SUPPER"}},
    {"oaths-and-vows", {"OATH", "VOWS"}},
    {"born-again", {"REGENERATION"}},
    {"rebirth", {"REGENERATION"}},
    {"born-again-christian", {"REGENERATION"}},
    {"speaking-in-tongues", {"TONGUES (THE GIFT)"}},
    {"tongues-speaking", {"TONGUES (THE GIFT)"}},
    {"millenial", {"MILLENNIUM"}},
};

// An empty `verse` means the reference names a whole chapter.
struct OsisPoint {
    int book = -1;
    int chapter = 0;
    std::optional<int> verse;
};

// The whole text must be a positive number: "12" gives 12, while "", "0", "12a" and a number too
// large for int give nothing.
std::optional<int> topicNumberOf(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

// "Gen.1.3" is a verse and "Gen.1" a chapter; a book alone or more than three parts gives nothing.
std::optional<OsisPoint> osisPointOf(std::string_view text)
{
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t dot = text.find('.');
        // Without a further dot this takes the rest of the text, so the last part is stored before
        // the loop ends.
        parts.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    OsisPoint point;
    // The index in kOsisNames is used as the book position, so that array must follow the order of
    // the book table.
    for (int i = 0; i < lectorio::kBibleBookCount; ++i)
        if (parts[0] == kOsisNames[i])
            point.book = i;
    const std::optional<int> chapter = topicNumberOf(parts[1]);
    if (point.book < 0 || !chapter)
        return std::nullopt;
    point.chapter = *chapter;
    if (parts.size() == 3) {
        // A verse part that is no number rejects the reference; falling back to the chapter would
        // cite verse 1 by mistake.
        point.verse = topicNumberOf(parts[2]);
        if (!point.verse)
            return std::nullopt;
    }
    return point;
}

void appendReference(std::string_view reference, std::vector<TopicVerse> &out)
{
    const std::size_t dash = reference.find('-');
    const std::optional<OsisPoint> first = osisPointOf(reference.substr(0, dash));
    if (!first)
        return;
    const int firstVerse = first->verse.value_or(1);
    if (dash != std::string_view::npos && first->verse) {
        const std::optional<OsisPoint> last = osisPointOf(reference.substr(dash + 1));
        // "Gen.1.3-Gen.1.5" adds verses 3, 4 and 5. A range that runs backwards, leaves the
        // chapter, is too long or has an unreadable end drops through to its first verse.
        if (last && last->book == first->book && last->chapter == first->chapter && last->verse &&
            *last->verse >= firstVerse && *last->verse - firstVerse <= kLongestExpandedRange) {
            for (int v = firstVerse; v <= *last->verse; ++v)
                out.push_back({first->book, first->chapter, v});
            return;
        }
    }
    out.push_back({first->book, first->chapter, firstVerse});
}

} // namespace

std::vector<TopicVerse> citedVersesOf(std::string_view entry)
{
    static constexpr std::string_view kOsisRefAttribute = "osisRef=\"";
    std::vector<TopicVerse> all;
    // The search resumes at each value's closing quote, so a value is never scanned again. An
    // unclosed attribute ends the scan and keeps what was found before it.
    for (std::size_t at = entry.find(kOsisRefAttribute); at != std::string_view::npos;
         at = entry.find(kOsisRefAttribute, at)) {
        at += kOsisRefAttribute.size();
        const std::size_t end = entry.find('"', at);
        if (end == std::string_view::npos)
            break;
        appendReference(entry.substr(at, end - at), all);
        at = end;
    }
    // The set tests for repeats while the vector keeps the order of first citation: ranges 1 to 3
    // and 2 to 4 give 1, 2, 3, 4.
    std::set<TopicVerse> seen;
    std::vector<TopicVerse> unique;
    for (const TopicVerse &verse : all)
        if (seen.insert(verse).second)
            unique.push_back(verse);
    return unique;
}

std::vector<std::string> headingsForTopic(const std::string &topicId, const std::string &name,
                                          const std::set<std::string> &headings)
{
    std::vector<std::string> found;
    // An alias decides alone: if none of its headings exists the result is empty and the topic's
    // name is not tried. An alias may also give several headings, where a name gives at most one.
    if (const auto alias = kTopicHeadingAliases.find(topicId); alias != kTopicHeadingAliases.end()) {
        for (const std::string &heading : alias->second)
            if (headings.count(heading))
                found.push_back(heading);
        return found;
    }
    std::string upper = name;
    // The cast matters because std::toupper is undefined for negative values, which bytes of
    // non-ASCII letters can be.
    for (char &c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // Tried in this order, and the first that exists wins: "Prayers" looks for PRAYERS, PRAYERSS
    // and then PRAYER.
    std::vector<std::string> candidates{upper, upper + "S"};
    if (!upper.empty() && upper.back() == 'S')
        candidates.push_back(upper.substr(0, upper.size() - 1));
    for (const std::string &candidate : candidates)
        if (headings.count(candidate))
            return {candidate};
    return found;
}

} // namespace lectorio::bible_import
