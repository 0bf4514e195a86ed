#pragma once

// The one way a verse is cut into tokens: runs of word characters, of
// whitespace and of anything else, which together give back the whole text.
// Everything said about a verse's words (poetic lines, quotations, small
// capitals, the words of a mark) counts the tokens that are words here.

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

enum class VerseTokenKind { word, whitespace, other };

// A token's place in the text, in UTF-16 code units.
struct VerseTokenSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    VerseTokenKind kind = VerseTokenKind::other;
    friend bool operator==(const VerseTokenSpan &, const VerseTokenSpan &) = default;
};

// One token of a verse as the reader shows it.
struct VerseInteractiveToken {
    QString text;
    VerseTokenKind kind = VerseTokenKind::other;
    // The normalised form (WordStudyService::normalizeWord) is not empty.
    bool isWord = false;
    // For a word, how many earlier words of the verse share its normalised form.
    int occurrence = 0;
    friend bool operator==(const VerseInteractiveToken &, const VerseInteractiveToken &) = default;
};

// Word characters: ASCII letters and digits, Latin-1 letters, the apostrophe,
// combining diacritics, ZWNJ and ZWJ, and the Greek, Hebrew, Syriac and Coptic blocks.
[[nodiscard]] bool isVerseWordCharacter(char16_t c);
// The whitespace of ECMAScript's \s, the no-break space included.
[[nodiscard]] bool isVerseWhitespace(char16_t c);

// A word is one or more word characters, joined across a right single
// quotation mark or modifier apostrophe that stands between two of them.
// A character outside the basic plane (both halves) belongs to an other run.
[[nodiscard]] QList<VerseTokenSpan> scanVerseTokens(QStringView text);
// The token texts in order.
[[nodiscard]] QStringList splitVerseTokens(const QString &text);
// The reader's tokens with their word flags and occurrences.
[[nodiscard]] QList<VerseInteractiveToken> tokenizeVerseText(const QString &text);

// Whether a token's text is empty once trimmed of whitespace.
[[nodiscard]] bool isBlankToken(QStringView text);

} // namespace lectorio
