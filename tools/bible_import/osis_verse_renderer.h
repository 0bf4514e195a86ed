#pragma once

#include <string>
#include <string_view>

namespace lectorio::bible_import {

// Where a verse stands, as far as its rendering depends on it.
struct VerseContext {
    int verse = 0;
};

// A verse as the built-in assets hold it. Kept as a record so that later
// outputs (paragraph starts, poetic lines) can be gathered in the same pass.
struct RenderedVerse {
    std::string text;
};

// Renders one raw OSIS entry of a module as plain text: markup, Strong's tags,
// notes, headings and pilcrows go; added words and the divine name stay as
// printed; a psalm's superscription leads its first verse in brackets.
[[nodiscard]] RenderedVerse renderVerse(std::string_view osis, const VerseContext &context);

} // namespace lectorio::bible_import
