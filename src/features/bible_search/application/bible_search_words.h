#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lectorio {

// Every distinct word of the normal forms, sorted, each with the verses that
// hold it, so that a one-word query (which matches the start of a word) is
// the union of the lists of the words it begins, with no verse read again.
class BibleSearchWords final {
public:
    // Verse i of `forms` spans [starts[i], starts[i + 1]), its last byte the
    // end mark; words are the runs between spaces.
    [[nodiscard]] static BibleSearchWords build(std::string_view forms, const std::vector<qsizetype> &starts);

    // The verses, ascending, holding a word that starts with `prefix`; none
    // when a prefix of that shape (empty, or holding a space) is no word start.
    // `forms` are the ones the lists were built from.
    [[nodiscard]] std::optional<std::vector<int>> versesWithWordStarting(std::string_view forms,
                                                                         std::string_view prefix) const;

    [[nodiscard]] std::size_t memoryBytes() const;

private:
    struct Word {
        // Where the word's first occurrence sits in the forms.
        std::uint32_t at = 0;
        std::uint32_t length = 0;
        // Its verses in the arena.
        std::uint32_t offset = 0;
        std::uint32_t count = 0;
    };

    int _verses = 0;
    std::vector<Word> _words;
    std::vector<std::uint32_t> _positions;
};

} // namespace lectorio
