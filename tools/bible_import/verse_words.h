#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace lectorio::bible_import {

// A word of a verse text as the reader counts it: a word token of the
// reader's tokenizer whose normalised form is not empty, so that side-car
// word indexes name the words the reader numbers.
struct VerseWord {
    std::size_t byteStart = 0; // in the UTF-8 text
    std::size_t byteEnd = 0;
    int unitStart = 0; // in UTF-16 code units, as the reader counts characters
    int unitEnd = 0;
};

// The length of UTF-8 text in UTF-16 code units.
[[nodiscard]] int verseUnits(std::string_view text);

// The words of a UTF-8 verse text, in order.
[[nodiscard]] std::vector<VerseWord> verseWords(std::string_view text);

} // namespace lectorio::bible_import
