#pragma once

#include "services/lexicon/index/lexeme_token.h"
#include "services/lexicon/lexical_gender_lookup.h"
#include "services/lexicon/parsed_morphology.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace lectorio {

// The two grammatical features a parsing matrix crosses.
enum class ParsingAxes { greekNominal, greekVerb, hebrewNominal, hebrewVerb };

[[nodiscard]] QString parsingRowLabel(ParsingAxes axes);
[[nodiscard]] QString parsingColumnLabel(ParsingAxes axes);
// The row and column values of a parsing, when both are present.
[[nodiscard]] std::optional<std::pair<QString, QString>> parsingBucket(ParsingAxes axes, const ParsedMorphology &parsed);
[[nodiscard]] QStringList parsingFullRows(ParsingAxes axes);
[[nodiscard]] QStringList parsingFullColumns(ParsingAxes axes);

struct ParsingCell final {
    QString row;
    QString column;
    int count = 0;
    QString topForm; // empty when no occurrence in the cell has a form
    friend bool operator==(const ParsingCell &, const ParsingCell &) = default;
};

struct ParsingFormCount final {
    int count = 0;
    QString form;
    QString parse; // the summary of the form's first token
    friend bool operator==(const ParsingFormCount &, const ParsingFormCount &) = default;
};

// How a lexeme's occurrences are inflected: counts per pair of values of two axes.
struct ParsingMatrix final {
    ParsingAxes axes = ParsingAxes::greekNominal;
    QStringList rows;
    QStringList columns;
    QStringList cellKeys;       // "row|column", in the order first met
    QList<ParsingCell> cells;   // beside cellKeys
    int unparsed = 0;
    int total = 0;
    QList<ParsingFormCount> forms; // most frequent first
    std::optional<LexicalGender> gender;

    // None without tokens, without a verb or nominal, or when no token has both values.
    [[nodiscard]] static std::optional<ParsingMatrix> build(bool isHebrew, std::optional<LexicalGender> gender,
                                                            const QList<LexemeToken> &tokens);

    [[nodiscard]] const ParsingCell *cell(const QString &key) const;
    [[nodiscard]] const ParsingCell *dominant() const;
    [[nodiscard]] int maxCount() const;
    // "Most often genitive singular — 40 of 100 (40%), as λόγου." when one
    // cell of several holds at least 35 % of the total.
    [[nodiscard]] std::optional<QString> finding() const;
};

// "Genitive|Singular" reads "genitive singular".
[[nodiscard]] QString cellLabel(const QString &key);
[[nodiscard]] bool tokenMatchesCell(const LexemeToken &token, ParsingAxes axes, const QString &key,
                                    std::optional<LexicalGender> gender);

} // namespace lectorio
