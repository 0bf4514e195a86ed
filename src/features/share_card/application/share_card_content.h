#pragma once

// What a share card says: a verse, a fitted passage or a studied word.

#include <QString>

#include <optional>

namespace lectorio {

// The lexicon entry of a word card; the opener trims every field.
struct ShareCardLexeme {
    QString lemma; // never empty
    QString strong;
    QString source;
    QString transliteration;
    QString gloss;
    QString word;

    // "H157 · Strong's Hebrew", the number alone, or the source alone.
    [[nodiscard]] QString sourceLine() const;
    // Hebrew lemmas are set right to left.
    [[nodiscard]] bool isHebrew() const;

    friend bool operator==(const ShareCardLexeme &, const ShareCardLexeme &) = default;
};

struct ShareCardContent {
    QString text;
    QString reference;
    QString translation; // empty on word cards
    QString eyebrow;
    std::optional<ShareCardLexeme> lexeme;

    // The text copied to the clipboard or handed to the share sheet.
    [[nodiscard]] QString plainText() const;
    // The reference as the card prints it.
    [[nodiscard]] QString referenceLine() const;
    // The trimmed text's length in UTF-16 units.
    [[nodiscard]] qsizetype length() const;

    friend bool operator==(const ShareCardContent &, const ShareCardContent &) = default;
};

} // namespace lectorio
