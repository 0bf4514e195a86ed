#pragma once

#include "verse_words.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lectorio::bible_import {

// Byte ranges and places in one rendered text (a verse body or a psalm's
// superscription) that its study-source form marks up.
struct UsfmMarks {
    struct Tagged {
        std::size_t start = 0;
        std::size_t end = 0;
        std::string strong; // as the module writes it: "H0430"
    };
    struct Range {
        std::size_t start = 0;
        std::size_t end = 0;
    };
    struct Note {
        std::size_t at = 0;
        std::string text;
    };
    std::vector<Tagged> tagged;
    std::vector<Range> added; // translators' additions
    std::vector<Note> notes;
};

// The text as a study source writes it: every word the reader counts in a
// word marker (its Strong's number, "x-src" "none" for an added word when
// asked, else empty attributes), added words inside "\add … \add*" and notes
// as footnotes. Markup goes only where the text has whitespace (or at an
// end), so that cleaning it for display gives the text back exactly.
[[nodiscard]] std::string writeUsfmText(std::string_view text, const std::vector<VerseWord> &words,
                                        const UsfmMarks &marks, bool addedWordsHaveNoSource);

// The text without backslash markers ("\\nd", "\\+nd*"), which some modules
// leave in their OSIS; the words around them stay as they were.
[[nodiscard]] std::string withoutUsfmMarkers(std::string_view text);

// A footnote's content: whitespace collapsed, any backslash markup dropped
// (a footnote cannot hold another marker).
[[nodiscard]] std::string footnoteText(std::string_view text);

} // namespace lectorio::bible_import
