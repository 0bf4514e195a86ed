#pragma once

// The pure text rules of the commentary imports: one plain-remark rule for
// every module, and the split of a Treasury of David psalm into its
// introduction and the exposition of each verse.

#include <optional>
#include <string>
#include <vector>

namespace lectorio::bible_import {

// The module's plain rendering without the "*" marks put around emphasised
// runs, each line trimmed, blank runs folded; empty lines go.
[[nodiscard]] std::string plainRemark(const std::string &stripped);

// The module's raw OSIS entry without the paragraphs that hold nothing but a
// reference link ("Read first chapter of Genesis"): navigation of the
// original, not words of the note. Links inside a paragraph's text stay.
[[nodiscard]] std::string withoutLinkOnlyParagraphs(const std::string &raw);

// The raw OSIS entry with every heading and table row on a line of its own and
// a table's cells a space apart: the plain rendering ends a heading's line but
// does not start one ("redemption. Chapter 1"), and runs rows and cells together
// ("Moab.(1-5) Naomi returns home.(6-14)").
[[nodiscard]] std::string withHeadingsAndRowsOnLines(const std::string &raw);

struct TreasuryRemark {
    int verse = 0;
    std::string work;
    std::string text;

    friend bool operator==(const TreasuryRemark &, const TreasuryRemark &) = default;
};

// The overview (between "OVERVIEW" and the line-ending "EXPOSITION") at
// verse 1 as "Introduction to Psalm N", then the exposition (up to
// "EXPLANATORY NOTES AND QUAINT SAYINGS") cut at its "Verse N." and
// "Verses N, M." markers, each piece at its first verse as "Exposition";
// text before the first marker joins verse 1. None when the psalm has no
// "OVERVIEW" or not exactly one line-ending "EXPOSITION".
[[nodiscard]] std::optional<std::vector<TreasuryRemark>> splitTreasuryPsalm(const std::string &stripped, int psalm);

} // namespace lectorio::bible_import
