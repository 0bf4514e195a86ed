/*
 * Builds a sorted word list with verse lists and answers prefix queries from it. The build numbers
 * words in order of first appearance, collects each verse's distinct word numbers, lays the verse
 * lists end to end in one arena and sorts the words last. A query finds the block of words sharing
 * the prefix by binary search and merges their lists. Words are stored as positions, not text, so
 * a query needs the same forms again.
 */
#include "features/bible_search/application/bible_search_words.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <unordered_map>

namespace lectorio {
namespace {

constexpr std::uint32_t kWordNotSeenYet = std::numeric_limits<std::uint32_t>::max();

// Calls `visit(at, length)` for each run between spaces of `form`.
template <typename Visit> void forEachWord(std::string_view form, std::size_t base, Visit &&visit)
{
    std::size_t from = 0;
    while (from < form.size()) {
        // Without a further space, find gives npos and the minimum turns it into the end of the
        // form. Adjacent spaces give an empty run, which is skipped.
        const std::size_t space = std::min(form.find(' ', from), form.size());
        if (space > from)
            visit(base + from, space - from);
        from = space + 1;
    }
}

} // namespace

BibleSearchWords BibleSearchWords::build(std::string_view forms, const std::vector<qsizetype> &starts)
{
    BibleSearchWords index;
    index._verses = starts.empty() ? 0 : int(starts.size() - 1);
    // The keys are views into `forms`, so the text must stay in place during the build. Each value
    // is the word's index in _words, which holds only until the final sort.
    std::unordered_map<std::string_view, std::uint32_t> ids;
    ids.reserve(1 << 15);
    std::vector<std::uint32_t> lastSeen;
    // Each verse's distinct words, verse after verse, read back for the lists.
    std::vector<std::uint32_t> verseWords;
    verseWords.reserve(forms.size() / 5);
    std::vector<std::uint32_t> verseEnds;
    verseEnds.reserve(std::size_t(index._verses));
    for (std::size_t verse = 0; verse < std::size_t(index._verses); ++verse) {
        const auto from = std::size_t(starts[verse]);
        const auto end = std::size_t(starts[verse + 1]) - 1; // without the end mark
        forEachWord(forms.substr(from, end - from), from, [&](std::size_t at, std::size_t length) {
            const auto [found, added] = ids.try_emplace(forms.substr(at, length), std::uint32_t(index._words.size()));
            if (added) {
                index._words.push_back({.at = std::uint32_t(at), .length = std::uint32_t(length)});
                lastSeen.push_back(kWordNotSeenYet);
            }
            const std::uint32_t id = found->second;
            // A word repeated within one verse is counted and listed once, which keeps its verse
            // list free of duplicates.
            if (lastSeen[id] == verse)
                return;
            lastSeen[id] = std::uint32_t(verse);
            ++index._words[id].count;
            verseWords.push_back(id);
        });
        // Pushed for every verse, even one without words, so that verseEnds can be indexed by
        // verse number.
        verseEnds.push_back(std::uint32_t(verseWords.size()));
    }

    // Running sum of the counts: words held by 3, 1 and 2 verses start at 0, 3 and 4, and the
    // arena has 6 places.
    std::uint32_t offset = 0;
    for (Word &word : index._words) {
        word.offset = offset;
        offset += word.count;
    }
    index._positions.resize(offset);
    std::vector<std::uint32_t> filled(index._words.size(), 0);
    std::size_t at = 0;
    for (std::uint32_t verse = 0; verse < std::uint32_t(index._verses); ++verse)
        for (; at < verseEnds[verse]; ++at) {
            const std::uint32_t id = verseWords[at];
            index._positions[index._words[id].offset + filled[id]++] = verse;
        }
    // Sorting must come after the lists are filled, since it breaks the link between word number
    // and index. Each word carries its own offset, so the arena stays as it is.
    std::sort(index._words.begin(), index._words.end(), [forms](const Word &a, const Word &b) {
        return forms.substr(a.at, a.length) < forms.substr(b.at, b.length);
    });
    index._words.shrink_to_fit();
    return index;
}

std::optional<std::vector<int>> BibleSearchWords::versesWithWordStarting(std::string_view forms,
                                                                         std::string_view prefix) const
{
    if (prefix.empty() || prefix.find_first_of(" \n") != std::string_view::npos)
        return std::nullopt;
    const auto textOf = [forms](const Word &word) { return forms.substr(word.at, word.length); };
    // In sorted order the words with one prefix form a single block starting at the first word not
    // less than the prefix. For "be" that block may run from "bear" to "beyond".
    auto word = std::lower_bound(_words.begin(), _words.end(), prefix,
                                 [&](const Word &a, std::string_view wanted) { return textOf(a) < wanted; });
    const auto first = word;
    // Adds up list lengths, so a verse holding two of the words counts twice; it is an upper bound
    // for the result.
    std::size_t total = 0;
    for (; word != _words.end() && textOf(*word).starts_with(prefix); ++word)
        total += word->count;
    const auto last = word;

    std::vector<int> verses;
    // A single list is already ascending and without repeats, so it is copied as it stands.
    if (last - first == 1) {
        const std::uint32_t *begin = _positions.data() + first->offset;
        verses.assign(begin, begin + first->count);
    } else if (total < std::size_t(_verses) / 8) {
        verses.reserve(total);
        for (auto it = first; it != last; ++it)
            verses.insert(verses.end(), _positions.begin() + it->offset, _positions.begin() + it->offset + it->count);
        std::sort(verses.begin(), verses.end());
        verses.erase(std::unique(verses.begin(), verses.end()), verses.end());
    } else {
        // Many verses: marked in a bitmap of all verses, then read off in order.
        std::vector<std::uint64_t> marked((std::size_t(_verses) + 63) / 64, 0);
        for (auto it = first; it != last; ++it)
            for (std::uint32_t i = it->offset; i < it->offset + it->count; ++i)
                marked[_positions[i] / 64] |= std::uint64_t(1) << (_positions[i] % 64);
        verses.reserve(std::min(total, std::size_t(_verses)));
        for (std::size_t w = 0; w < marked.size(); ++w)
            for (std::uint64_t bits = marked[w]; bits; bits &= bits - 1)
                verses.push_back(int(w * 64) + std::countr_zero(bits));
    }
    return verses;
}

std::size_t BibleSearchWords::memoryBytes() const
{
    return _words.capacity() * sizeof(Word) + _positions.capacity() * sizeof(std::uint32_t);
}

} // namespace lectorio
