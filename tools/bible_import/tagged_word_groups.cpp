/*
 * Scans the "\w …\w*" spans of a verse from left to right and returns one Strong's number per
 * group, in text order. Neighbouring spans with the same number and nothing but spaces between
 * them form one group. A span that is never closed ends the scan, keeping the groups found so far.
 */
#include "tagged_word_groups.h"

namespace lectorio::bible_import {
namespace {

// The trailing blank keeps the closing "\w*" from being read as an opening.
constexpr std::string_view kOpen = "\\w ";
constexpr std::string_view kClose = "\\w*";
constexpr std::string_view kStrong = "strong=\"";

std::string strongOf(std::string_view attributes)
{
    const std::size_t at = attributes.find(kStrong);
    if (at == std::string_view::npos)
        return {};
    const std::size_t start = at + kStrong.size();
    const std::size_t end = attributes.find('"', start);
    return std::string(attributes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

bool onlySpaces(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

std::vector<std::string> taggedWordGroupsOf(std::string_view usfmVerse)
{
    std::vector<std::string> groups;
    std::string previous;
    std::size_t previousEnd = std::string_view::npos;
    for (std::size_t open = usfmVerse.find(kOpen); open != std::string_view::npos;
         open = usfmVerse.find(kOpen, previousEnd)) {
        const std::size_t close = usfmVerse.find(kClose, open + kOpen.size());
        if (close == std::string_view::npos)
            break;
        const std::string_view word = usfmVerse.substr(open + kOpen.size(), close - open - kOpen.size());
        const std::size_t bar = word.find('|');
        const std::string strong = bar == std::string_view::npos ? std::string() : strongOf(word.substr(bar + 1));
        const bool joined = previousEnd != std::string_view::npos
                            && onlySpaces(usfmVerse.substr(previousEnd, open - previousEnd));
        // Two spans "G1722" parted by a space give one group; with a comma between them they give
        // two.
        if (!strong.empty() && !(joined && strong == previous))
            groups.push_back(strong);
        // Stored even when empty, so an untagged word between two spans of one number separates
        // them into two groups.
        previous = strong;
        previousEnd = close + kClose.size();
    }
    return groups;
}

} // namespace lectorio::bible_import
