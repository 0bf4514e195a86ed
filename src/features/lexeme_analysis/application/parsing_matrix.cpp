/*
 * Sorts a lexeme's tokens into a table of two grammatical features and words the most striking
 * cell as a sentence. Building decodes each token once, picks the pair of features from whether
 * verbs or nominals prevail, then tallies cells and forms in one pass and settles top forms,
 * totals and axis order afterwards. Cells are addressed by a "row|column" key, and the token test
 * repeats the same decoding and bucketing, so a token can be matched to the cell it was counted
 * in.
 */
#include "features/lexeme_analysis/application/parsing_matrix.h"

#include "services/lexicon/index/lexeme_stats.h"
#include "services/lexicon/morphology_decoder.h"

#include <QHash>

#include <algorithm>

namespace lectorio {
namespace {

constexpr double kFindingShare = 0.35;

// The member pointers let the same bucketing code read whichever two fields an axis pair names.
struct ParsingAxesInfo {
    const char *rowLabel;
    const char *columnLabel;
    QString ParsedMorphology::*row;
    QString ParsedMorphology::*column;
};

ParsingAxesInfo parsingAxesInfo(ParsingAxes axes)
{
    switch (axes) {
    case ParsingAxes::greekNominal:
        return {"Case", "Number", &ParsedMorphology::grammaticalCase, &ParsedMorphology::number};
    case ParsingAxes::greekVerb:
        return {"Tense", "Voice", &ParsedMorphology::tense, &ParsedMorphology::voice};
    case ParsingAxes::hebrewNominal:
        return {"Gender", "Number", &ParsedMorphology::gender, &ParsedMorphology::number};
    case ParsingAxes::hebrewVerb:
        return {"Stem", "Aspect", &ParsedMorphology::stem, &ParsedMorphology::tense};
    }
    // Reached just by a value outside the enumerators; the labels are then empty, so no canonical
    // order applies.
    return {"", "", &ParsedMorphology::grammaticalCase, &ParsedMorphology::number};
}

// Keyed by axis label, so "Number" serves both nominal tables. The keys must equal the labels in
// parsingAxesInfo, and the entries must equal the decoded values, or the values fall back to
// alphabetical order.
const QHash<QString, QStringList> &canonicalAxisOrders()
{
    static const QHash<QString, QStringList> orders{
        {QStringLiteral("Case"), {"Nominative", "Genitive", "Dative", "Accusative", "Vocative"}},
        {QStringLiteral("Number"), {"Singular", "Dual", "Plural"}},
        {QStringLiteral("Gender"), {"Masculine", "Feminine", "Neuter", "Common", "Both genders"}},
        {QStringLiteral("Tense"), {"Present", "Imperfect", "Future", "Aorist", "Perfect", "Pluperfect"}},
        {QStringLiteral("Voice"),
         {"Active", "Middle", "Passive", "Middle or passive", "Middle deponent", "Passive deponent",
          "Middle or passive deponent"}},
        {QStringLiteral("Stem"), {"Qal", "Niphal", "Piel", "Pual", "Hiphil", "Hophal", "Hithpael"}},
        {QStringLiteral("Aspect"),
         {"Perfect", "Sequential perfect", "Imperfect", "Sequential imperfect", "Cohortative", "Jussive", "Imperative",
          "Infinitive construct", "Infinitive absolute", "Participle", "Passive participle"}},
    };
    return orders;
}

// The values seen and those always shown: canonical ones in canonical
// order, the rest alphabetically after them.
QStringList orderedAxis(const QStringList &seen, const QString &label, const QStringList &alwaysShown)
{
    QStringList values = seen;
    for (const QString &value : alwaysShown)
        if (!values.contains(value))
            values.push_back(value);
    // Each canonical value is taken out of values as it is placed, so what remains is what the
    // list doesn't know. Seen "Plural" and "Dual" with "Singular" and "Plural" always shown give
    // Singular, Dual, Plural.
    QStringList ordered;
    if (const auto canonical = canonicalAxisOrders().constFind(label); canonical != canonicalAxisOrders().constEnd())
        for (const QString &value : *canonical)
            if (values.removeOne(value))
                ordered.push_back(value);
    values.sort();
    return ordered + values;
}

bool isNominalPos(MorphPos pos)
{
    return pos == MorphPos::noun || pos == MorphPos::adjective || pos == MorphPos::article || pos == MorphPos::pronoun;
}

// A cell's running count while the matrix is built. formOrder records the forms as first met,
// because a QHash has no dependable order and ties would otherwise be settled at random.
struct ParsingCellTally {
    int count = 0;
    QHash<QString, int> forms;
    QStringList formOrder;
};

} // namespace

QString parsingRowLabel(ParsingAxes axes) { return QString::fromLatin1(parsingAxesInfo(axes).rowLabel); }

QString parsingColumnLabel(ParsingAxes axes) { return QString::fromLatin1(parsingAxesInfo(axes).columnLabel); }

std::optional<std::pair<QString, QString>> parsingBucket(ParsingAxes axes, const ParsedMorphology &parsed)
{
    const ParsingAxesInfo info = parsingAxesInfo(axes);
    const QString &row = parsed.*info.row;
    const QString &column = parsed.*info.column;
    if (row.isEmpty() || column.isEmpty())
        return std::nullopt;
    return std::pair{row, column};
}

QStringList parsingFullRows(ParsingAxes axes)
{
    return axes == ParsingAxes::greekNominal
               ? QStringList{"Nominative", "Genitive", "Dative", "Accusative", "Vocative"}
               : QStringList{};
}

// "Dual" is left out on purpose of the fixed columns: it gets a column when some token has it.
QStringList parsingFullColumns(ParsingAxes axes)
{
    return axes == ParsingAxes::greekNominal || axes == ParsingAxes::hebrewNominal ? QStringList{"Singular", "Plural"}
                                                                                   : QStringList{};
}

std::optional<ParsingMatrix> ParsingMatrix::build(bool isHebrew, std::optional<LexicalGender> gender,
                                                  const QList<LexemeToken> &tokens)
{
    if (tokens.isEmpty())
        return std::nullopt;
    QList<ParsedMorphology> parsings;
    parsings.reserve(tokens.size());
    int verbs = 0;
    int nominals = 0;
    for (const LexemeToken &token : tokens) {
        // Parsings stay parallel to tokens, so the second pass can use the same index instead of
        // decoding again.
        parsings.push_back(LexicalGenderLookup::apply(MorphologyDecoder::decode(token.morph), gender));
        verbs += parsings.back().pos == MorphPos::verb ? 1 : 0;
        nominals += isNominalPos(parsings.back().pos) ? 1 : 0;
    }
    if (verbs == 0 && nominals == 0)
        return std::nullopt;

    ParsingMatrix matrix;
    matrix.gender = gender;
    // A tie goes to the verb axes: three verbs and three nominals give a verb table.
    const bool verbAxes = verbs >= nominals;
    matrix.axes = isHebrew ? (verbAxes ? ParsingAxes::hebrewVerb : ParsingAxes::hebrewNominal)
                           : (verbAxes ? ParsingAxes::greekVerb : ParsingAxes::greekNominal);

    QHash<QString, qsizetype> cellIndex;
    QList<ParsingCellTally> tallies;
    QStringList rowsSeen;
    QStringList columnsSeen;
    QHash<QString, qsizetype> formIndex;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString form = tokens[i].displayForm();
        // Forms are tallied before the bucket is looked up, so unparsed tokens count here as well
        // and the form counts can add up to more than total.
        if (!form.isEmpty()) {
            const auto found = formIndex.constFind(form);
            if (found == formIndex.constEnd()) {
                formIndex.insert(form, matrix.forms.size());
                matrix.forms.push_back({.count = 1, .form = form, .parse = parsings[i].summary()});
            } else {
                ++matrix.forms[*found].count;
            }
        }
        // A token that lacks either value on the chosen axes is counted as unparsed and left out
        // of cells and total.
        const std::optional<std::pair<QString, QString>> bucket = parsingBucket(matrix.axes, parsings[i]);
        if (!bucket) {
            ++matrix.unparsed;
            continue;
        }
        const QString key = bucket->first + QLatin1Char('|') + bucket->second;
        auto index = cellIndex.constFind(key);
        if (index == cellIndex.constEnd()) {
            // The tally, the key and the cell are appended together, so one index fits all three
            // lists; the loop over the cells further down relies on it.
            index = cellIndex.insert(key, tallies.size());
            tallies.push_back({});
            matrix.cellKeys.push_back(key);
            matrix.cells.push_back({.row = bucket->first, .column = bucket->second});
        }
        ParsingCellTally &tally = tallies[*index];
        ++tally.count;
        if (!form.isEmpty()) {
            if (!tally.forms.contains(form))
                tally.formOrder.push_back(form);
            ++tally.forms[form];
        }
        if (!rowsSeen.contains(bucket->first))
            rowsSeen.push_back(bucket->first);
        if (!columnsSeen.contains(bucket->second))
            columnsSeen.push_back(bucket->second);
    }
    if (matrix.cells.isEmpty())
        return std::nullopt;

    for (qsizetype c = 0; c < matrix.cells.size(); ++c) {
        const ParsingCellTally &tally = tallies[c];
        int best = 0;
        for (const QString &form : tally.formOrder)
            if (const int count = tally.forms.value(form); count > best) {
                best = count;
                matrix.cells[c].topForm = form;
            }
        matrix.cells[c].count = tally.count;
        matrix.total += tally.count;
    }
    // A stable sort keeps forms of equal count in the order they were first met.
    std::stable_sort(matrix.forms.begin(), matrix.forms.end(),
                     [](const ParsingFormCount &a, const ParsingFormCount &b) { return a.count > b.count; });
    // The axes can hold values without a cell, since the always shown ones are added, so a lookup
    // for a row and column pair may find nothing.
    matrix.rows = orderedAxis(rowsSeen, parsingRowLabel(matrix.axes), parsingFullRows(matrix.axes));
    matrix.columns = orderedAxis(columnsSeen, parsingColumnLabel(matrix.axes), parsingFullColumns(matrix.axes));
    return matrix;
}

// Null for an unknown key. The pointer leads into cells, so it holds while the matrix lives and
// that list is unchanged.
const ParsingCell *ParsingMatrix::cell(const QString &key) const
{
    const qsizetype index = cellKeys.indexOf(key);
    return index < 0 ? nullptr : &cells[index];
}

// On equal counts the cell met first wins; null when there are no cells.
const ParsingCell *ParsingMatrix::dominant() const
{
    const ParsingCell *best = nullptr;
    for (const ParsingCell &candidate : cells)
        if (!best || candidate.count > best->count)
            best = &candidate;
    return best;
}

int ParsingMatrix::maxCount() const
{
    const ParsingCell *best = dominant();
    return best ? best->count : 0;
}

std::optional<QString> ParsingMatrix::finding() const
{
    const ParsingCell *top = dominant();
    // A single cell would make a trivial statement, so at least two are needed.
    if (!top || total <= 0 || cells.size() < 2)
        return std::nullopt;
    const double share = double(top->count) / double(total);
    if (share < kFindingShare)
        return std::nullopt;
    // Each arg call fills the lowest placeholder left, so the calls must follow the numbering.
    return QStringLiteral("Most often %1 %2 — %3 of %4 (%5%), as %6.")
        .arg(top->row.toLower(), top->column.toLower())
        .arg(top->count)
        .arg(total)
        .arg(lexemePercent(share))
        .arg(top->topForm);
}

QString cellLabel(const QString &key) { return key.split(QLatin1Char('|')).join(QLatin1Char(' ')).toLower(); }

// Axes and gender must be those the matrix was built with, or the token may fall in another cell.
// A token without a bucket matches no key.
bool tokenMatchesCell(const LexemeToken &token, ParsingAxes axes, const QString &key, std::optional<LexicalGender> gender)
{
    const ParsedMorphology parsed = LexicalGenderLookup::apply(MorphologyDecoder::decode(token.morph), gender);
    const std::optional<std::pair<QString, QString>> bucket = parsingBucket(axes, parsed);
    return bucket && bucket->first + QLatin1Char('|') + bucket->second == key;
}

} // namespace lectorio
