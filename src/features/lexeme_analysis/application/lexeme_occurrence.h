#pragma once

#include "services/lexicon/index/lexeme_token.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

// One concordance row: a verse holding the lexeme, with all its tagged
// tokens, where the lexeme stands among them (nowhere marked in a text that
// carries no numbers), and its English text.
struct LexemeOccurrence final {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QList<LexemeToken> tokens;
    QList<int> matchIndexes; // empty only where the tokens carry no numbers
    QString english;         // empty when not asked for or not found

    // "3:16".
    [[nodiscard]] QString reference() const;
    [[nodiscard]] QList<LexemeToken> matches() const;
    // The matching tokens' distinct non-empty codes, first seen first.
    [[nodiscard]] QStringList rawParsingCodes() const;
    // The same codes read as summaries where they decode (one that says no more than its part
    // of speech is left out), else as written.
    [[nodiscard]] QStringList parsingCodes() const;

    friend bool operator==(const LexemeOccurrence &, const LexemeOccurrence &) = default;
};

} // namespace lectorio
