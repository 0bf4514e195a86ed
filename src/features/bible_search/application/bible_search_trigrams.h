#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lectorio {

// Which verses hold each three-byte sequence of the normal forms, so that a
// query verifies only the verses that may hold all of its needles. Bytes are
// folded into 32 classes (the space and the letters a to z exactly, every
// other byte sharing five classes): a verse listed under a sequence may still
// lack it, but a verse holding it is always listed.
class BibleSearchTrigrams final {
public:
    // Verse i of `forms` spans [starts[i], starts[i + 1]), its last byte the
    // end mark, which takes part in no sequence.
    [[nodiscard]] static BibleSearchTrigrams build(std::string_view forms, const std::vector<qsizetype> &starts);

    // The verses, ascending, that may hold every needle; none when the
    // needles cannot narrow the search: all shorter than three bytes, or each
    // of their sequences held by a quarter of the verses or more.
    [[nodiscard]] std::optional<std::vector<int>> candidates(const std::vector<std::string_view> &needles) const;

    [[nodiscard]] std::size_t memoryBytes() const;

private:
    // A sequence held by more verses than a bitmap has words' worth of
    // positions is kept as a bitmap of all verses; a rarer one as the sorted
    // positions. `offset` is the first position in its arena, or the
    // bitmap's number: the bitmaps' words for each 64 verses sit together,
    // so that one verse's sequences are set within a few cache lines.
    struct Postings {
        std::uint32_t count = 0;
        std::uint32_t offset = 0;
    };

    [[nodiscard]] bool isBitmap(const Postings &postings) const { return postings.count > _bitmapFrom; }
    [[nodiscard]] std::size_t bitmapWord(const Postings &postings, int verse) const;
    [[nodiscard]] bool holds(const Postings &postings, int verse) const;

    int _verses = 0;
    std::uint32_t _bitmapFrom = 0;
    std::uint32_t _bitmapCount = 0;
    std::vector<Postings> _postings;
    std::vector<std::uint32_t> _positions;
    std::vector<std::uint64_t> _bitmaps;
};

} // namespace lectorio
