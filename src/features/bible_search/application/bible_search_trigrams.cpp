/*
 * Builds and queries an inverted index from three-byte codes to verse numbers. The build walks the
 * text once, noting each verse's distinct codes and counting verses per code; the counts then fix
 * how and where each list is stored, and a second pass over the noted codes fills the lists. A
 * query turns its needles into codes with the same rolling function, starts from the code with the
 * fewest verses and filters that list by the others.
 */
#include "features/bible_search/application/bible_search_trigrams.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace lectorio {
namespace {

constexpr int kClassBits = 5;
constexpr std::uint32_t kCodeCount = 1u << (3 * kClassBits);
constexpr std::uint32_t kCodeMask = kCodeCount - 1;
constexpr std::uint32_t kUnseen = std::numeric_limits<std::uint32_t>::max();

// The loop first gives every byte a shared class from 27 to 31, then the space and the letters are
// overwritten with their own. The byte '0' (48) gets 27 + 48 % 5 = 30.
constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int byte = 0; byte < 256; ++byte)
        classes[std::size_t(byte)] = std::uint8_t(27 + byte % 5);
    classes[std::size_t(' ')] = 0;
    for (int letter = 'a'; letter <= 'z'; ++letter)
        classes[std::size_t(letter)] = std::uint8_t(1 + letter - 'a');
    return classes;
}();

// Pushes the new class in at the low end and masks off the oldest. After "abc" the code is 1 *
// 1024 + 2 * 32 + 3 = 1091; a following "d" makes it 2 * 1024 + 3 * 32 + 4 = 2148.
std::uint32_t nextCode(std::uint32_t code, char byte)
{
    return ((code << kClassBits) | kByteClasses[std::uint8_t(byte)]) & kCodeMask;
}

// Calls `visit(code)` for every sequence of `text`, repeats included.
template <typename Visit> void forEachCode(std::string_view text, Visit &&visit)
{
    std::uint32_t code = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        code = nextCode(code, text[at]);
        if (at >= 2)
            visit(code);
    }
}

// Calls `visit(verse, code)` once for each distinct sequence of each verse.
template <typename Visit>
void forEachVerseCode(std::string_view forms, const std::vector<qsizetype> &starts, std::vector<std::uint32_t> &lastSeen,
                      Visit &&visit)
{
    // The table is reset once, not per verse: an entry equal to the current verse means the code
    // was already visited there, and older numbers simply do not match.
    std::fill(lastSeen.begin(), lastSeen.end(), kUnseen);
    for (std::size_t verse = 0; verse + 1 < starts.size(); ++verse) {
        const auto from = std::size_t(starts[verse]);
        // Each span must hold at least its end mark, because the length below is an unsigned
        // difference.
        const auto end = std::size_t(starts[verse + 1]) - 1; // without the end mark
        forEachCode(forms.substr(from, end - from), [&](std::uint32_t code) {
            if (lastSeen[code] == verse)
                return;
            lastSeen[code] = std::uint32_t(verse);
            visit(std::uint32_t(verse), code);
        });
    }
}

// Both inputs must be ascending: the cursor only moves forward, so each search covers just the
// rest of the list.
std::vector<int> intersected(const std::vector<int> &candidates, const std::uint32_t *begin, const std::uint32_t *end)
{
    std::vector<int> kept;
    kept.reserve(candidates.size());
    const std::uint32_t *cursor = begin;
    for (const int verse : candidates) {
        cursor = std::lower_bound(cursor, end, std::uint32_t(verse));
        if (cursor == end)
            break;
        if (*cursor == std::uint32_t(verse))
            kept.push_back(verse);
    }
    return kept;
}

} // namespace

BibleSearchTrigrams BibleSearchTrigrams::build(std::string_view forms, const std::vector<qsizetype> &starts)
{
    BibleSearchTrigrams index;
    index._verses = starts.empty() ? 0 : int(starts.size() - 1);
    const std::size_t bitmapWords = (std::size_t(index._verses) + 63) / 64;
    // One 64-bit word takes the space of two 32-bit positions. With 1000 verses a bitmap is 16
    // words, so a code held by more than 32 verses becomes a bitmap.
    index._bitmapFrom = std::uint32_t(bitmapWords * 2); // a bitmap's size in positions
    index._postings.assign(kCodeCount, {});
    std::vector<std::uint32_t> lastSeen(kCodeCount);
    // Each verse's distinct sequences, verse after verse, read back for the lists.
    std::vector<std::uint32_t> verseCodes;
    verseCodes.reserve(forms.size());
    std::vector<std::uint32_t> verseEnds;
    verseEnds.reserve(starts.size());
    forEachVerseCode(forms, starts, lastSeen, [&](std::uint32_t verse, std::uint32_t code) {
        // A verse without sequences makes no call, so its end is filled in when a later verse
        // appears; the loop after the walk closes the last ones.
        while (verseEnds.size() < verse)
            verseEnds.push_back(std::uint32_t(verseCodes.size()));
        verseCodes.push_back(code);
        ++index._postings[code].count;
    });
    while (verseEnds.size() < std::size_t(index._verses))
        verseEnds.push_back(std::uint32_t(verseCodes.size()));

    // Needs the final counts, since they decide the form. Every bitmap must be numbered before a
    // bit is set, because _bitmapCount is the stride in bitmapWord.
    std::size_t positions = 0;
    for (Postings &postings : index._postings) {
        if (index.isBitmap(postings)) {
            postings.offset = index._bitmapCount++;
        } else {
            postings.offset = std::uint32_t(positions);
            positions += postings.count;
        }
    }
    index._positions.resize(positions);
    index._bitmaps.assign(bitmapWords * index._bitmapCount, 0);
    // The next free place in each position list. Verses are read in ascending order, so the lists
    // come out sorted, as the binary searches require.
    std::vector<std::uint32_t> filled(kCodeCount, 0);
    std::size_t at = 0;
    for (std::uint32_t verse = 0; verse < std::uint32_t(index._verses); ++verse) {
        for (; at < verseEnds[verse]; ++at) {
            const std::uint32_t code = verseCodes[at];
            const Postings &postings = index._postings[code];
            if (index.isBitmap(postings))
                index._bitmaps[index.bitmapWord(postings, int(verse))] |= std::uint64_t(1) << (verse % 64);
            else
                index._positions[postings.offset + filled[code]++] = verse;
        }
    }
    return index;
}

// With 10 bitmaps, verse 130 in bitmap 3 sits in word 130 / 64 * 10 + 3 = 23, at bit 130 % 64 = 2.
std::size_t BibleSearchTrigrams::bitmapWord(const Postings &postings, int verse) const
{
    return std::size_t(verse) / 64 * _bitmapCount + postings.offset;
}

bool BibleSearchTrigrams::holds(const Postings &postings, int verse) const
{
    if (isBitmap(postings))
        return (_bitmaps[bitmapWord(postings, verse)] >> (verse % 64)) & 1;
    const std::uint32_t *begin = _positions.data() + postings.offset;
    return std::binary_search(begin, begin + postings.count, std::uint32_t(verse));
}

std::optional<std::vector<int>> BibleSearchTrigrams::candidates(const std::vector<std::string_view> &needles) const
{
    std::vector<std::uint32_t> codes;
    for (const std::string_view needle : needles)
        forEachCode(needle, [&codes](std::uint32_t code) { codes.push_back(code); });
    if (codes.empty() || _postings.empty())
        return std::nullopt;
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());

    std::vector<const Postings *> lists;
    lists.reserve(codes.size());
    for (const std::uint32_t code : codes)
        lists.push_back(&_postings[code]);
    std::sort(lists.begin(), lists.end(), [](const Postings *a, const Postings *b) { return a->count < b->count; });
    // A sequence held by no verse rules out all of them: the empty list means no match, while
    // nullopt means the index cannot tell.
    if (lists.front()->count == 0)
        return std::vector<int>{};
    // Integer division: 1000 verses put the limit at 250, and fewer than four put it at 0, so any
    // sequence found in so small a text gives nullopt.
    if (lists.front()->count >= std::uint32_t(_verses / 4))
        return std::nullopt;

    // The rarest sequence names the candidates; every other one thins them.
    std::vector<int> found;
    const Postings &rarest = *lists.front();
    found.reserve(rarest.count);
    if (isBitmap(rarest)) {
        // Takes one word per 64 verses; bits &= bits - 1 clears the lowest set bit, so the verses
        // come out ascending.
        for (int first = 0; first < _verses; first += 64)
            for (std::uint64_t bits = _bitmaps[bitmapWord(rarest, first)]; bits; bits &= bits - 1)
                found.push_back(first + std::countr_zero(bits));
    } else {
        const std::uint32_t *begin = _positions.data() + rarest.offset;
        found.assign(begin, begin + rarest.count);
    }
    // Shorter lists come first to shrink the set early, and an empty set ends the work.
    for (std::size_t i = 1; i < lists.size() && !found.empty(); ++i) {
        const Postings &postings = *lists[i];
        if (isBitmap(postings)) {
            std::erase_if(found, [&](int verse) { return !holds(postings, verse); });
        } else {
            const std::uint32_t *begin = _positions.data() + postings.offset;
            found = intersected(found, begin, begin + postings.count);
        }
    }
    return found;
}

std::size_t BibleSearchTrigrams::memoryBytes() const
{
    return _postings.capacity() * sizeof(Postings) + _positions.capacity() * sizeof(std::uint32_t)
           + _bitmaps.capacity() * sizeof(std::uint64_t);
}

} // namespace lectorio
