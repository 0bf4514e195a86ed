#pragma once

// A question's hand-written keyword, the reference shown with a keyword, and
// the content words by which the fallback scan matches glosses.

#include "features/living_scene/application/keyword_match.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// From the chapter's keyword table: the first keyed verse of the question's
// range; of several keywords the first whose cue the lower-cased answer
// contains (none when no cue does).
[[nodiscard]] std::optional<KeywordMatch> keywordForQuestion(const KeywordQuestion &question);

// "GEN 2:7": the book's short code (else its id) upper-cased, the chapter and the verse.
[[nodiscard]] QString keywordReference(const QString &bookId, int chapter, int verse);

// The stems of the lower-cased words of a-z of at least three letters that are
// no stop words, each once, in order of first appearance.
[[nodiscard]] QStringList contentWords(const QString &text);

// Drops the first of "eth", "ing", "ies" (as "y"), "ed", "es", "s" that leaves
// at least three letters.
[[nodiscard]] QString stemWord(const QString &word);

} // namespace lectorio
