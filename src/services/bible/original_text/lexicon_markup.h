#pragma once

// The small markup of lexicon, dictionary and encyclopedia texts (break,
// bold, italic and cross-reference tags, entities, underscore-indented
// sub-senses, a trailing source tag) tidied and reduced to plain text.

#include <QList>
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

// One run of a lexicon text drawn as rich text.
struct LexiconTextSpan final {
    QString text;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const LexiconTextSpan &, const LexiconTextSpan &) = default;
};

// The runs of a normalised text between its tags: "b"/"strong" and "i"/"em"
// switch bold and italic, other tags are dropped, entities are decoded.
[[nodiscard]] QList<LexiconTextSpan> lexiconRichSpans(const QString &text);

} // namespace lectorio
