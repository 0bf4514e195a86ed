#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lectorio::bible_import {

// Where a verse stands, as far as its rendering depends on it.
struct VerseContext {
    int verse = 0;
    // Also write the study-source form (RenderedVerse::usfm).
    bool usfm = false;
    // Added words carry "x-src" "none" there (the module's additions are the
    // translators' own, with no original word behind them).
    bool addedWordsHaveNoSource = false;
    // When given, the study source ties the verse's words (the
    // superscription's first) to these numbers ("" for none) instead of the
    // module's; one for each word.
    const std::vector<std::string> *ties = nullptr;
};

// A poetic line the module marks: it begins at this word of the verse text
// (counted from 0, as the reader counts word tokens) with this indent level.
struct LineStart {
    int wordIndex = 0;
    int level = 0;
};

// Characters start..end-1 of that word are drawn as small capitals.
struct SmallCaps {
    int word = 0;
    int start = 0;
    int end = 0;
};

// A verse as the built-in assets hold it, with the layout marks the module
// gives it. Word indexes count in the text after its superscription.
struct RenderedVerse {
    std::string text;
    bool paragraphStart = false; // the verse carries a pilcrow
    std::vector<LineStart> lines;
    std::vector<SmallCaps> smallCaps; // the divine name: its letters after the first
    // When asked: the text with word markers, additions and footnotes; its
    // display form is `text`.
    std::string usfm;
};

// Renders one raw OSIS entry of a module as plain text: markup, Strong's tags,
// notes, headings and pilcrows go; added words and the divine name stay as
// printed; a psalm's superscription leads its first verse in brackets.
[[nodiscard]] RenderedVerse renderVerse(std::string_view osis, const VerseContext &context);

} // namespace lectorio::bible_import
