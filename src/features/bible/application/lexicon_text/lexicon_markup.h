#pragma once

// The small markup of lexicon, dictionary and encyclopedia texts (break,
// bold, italic and cross-reference tags, entities, underscore-indented
// sub-senses, a trailing source tag) tidied and reduced to plain text.

#include <QString>

namespace lectorio {

// One logical line per line: breaks become line feeds, a trailing "(AS)" or
// "(ML)" goes, each line is tidied and runs of blank lines become one.
[[nodiscard]] QString normalizeLexiconHtml(const QString &text);
// Named entities, then decimal and hexadecimal references; a reference that
// names no character (0, a surrogate, above U+10FFFF, too many digits) stays
// as written.
[[nodiscard]] QString decodeLexiconEntities(const QString &text);
// One line of plain text without tags.
[[nodiscard]] QString lexiconPlainText(const QString &text);
// The text with the underscores (and the spaces behind them) that begin each line removed.
[[nodiscard]] QString withoutStepIndents(const QString &text);

} // namespace lectorio
