/*
 * Turns the figures behind the word-study charts into tables. The model functions take plain data
 * and return columns plus rows of finished strings, without touching a widget. The make functions
 * build such a model and hand it to a LexiconDataTable, along with whether the window is narrow.
 * The strings in a row must follow the order of the columns set at the top of the same function.
 * Where a figure has no meaning for a row, the cell mostly holds a dash instead.
 */
#include "features/lexicon/presentation/widgets/lexeme_chart_tables.h"

#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexicon/application/lexeme_page_texts.h"
#include "services/lexicon/index/lexeme_stats.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

// Takes a fraction of one, such as count / total, and leaves the rounding to lexemePercent.
QString tablePercent(double share) { return QString::number(lexemePercent(share)) + QStringLiteral("%"); }

// Per 1,000 words with two decimals; no words reads 0.00.
QString tableRate(double count, double words)
{
    // 3 occurrences in 2,400 words read 1.25. Without the guard, a floating-point division by zero
    // would print as inf or nan.
    return QString::number(words <= 0 ? 0.0 : count / words * 1000.0, 'f', 2);
}

// The parent serves twice: it owns the new table, and it decides whether the narrow form is used.
QWidget *tableOf(const LexiconTableModel &model, QWidget *parent)
{
    return new LexiconDataTable(model, lexiconWindowIsNarrow(parent), parent);
}

} // namespace

// Lists every pairing of row and column, also those that never occur, so 3 rows and 4 columns give
// 12 table rows, with the columns running fastest.
LexiconTableModel parsingTableModel(const ParsingMatrix &matrix, const std::optional<QString> &selectedCell)
{
    LexiconTableModel model;
    model.columns = {{parsingRowLabel(matrix.axes)},
                     {parsingColumnLabel(matrix.axes)},
                     {QStringLiteral("Occurrences"), false, true},
                     {QStringLiteral("Form")},
                     {QStringLiteral("Share"), true, true}};
    const QString dash = QStringLiteral("—");
    for (const QString &row : matrix.rows)
        for (const QString &column : matrix.columns) {
            // The same key finds the cell and is compared with the selection, so whoever supplies
            // selectedCell must build it as row, bar, column.
            const QString key = row + QLatin1Char('|') + column;
            // Taken before the row is appended, when the size is still the index that row will
            // get. In a matrix with 4 columns, the first cell of the second row gets index 4.
            if (selectedCell == key)
                model.highlighted = int(model.rows.size());
            // Null for a pairing without an entry, which then reads 0 with dashes for form and
            // share.
            const ParsingCell *cell = matrix.cell(key);
            // The share is of the whole matrix, not of its row or column: 3 of 40 is 0.075. The
            // cast comes before the division, as whole numbers would divide to 0.
            model.rows << QStringList{row, column, cell ? QString::number(cell->count) : QStringLiteral("0"),
                                      cell && !cell->topForm.isEmpty() ? cell->topForm : dash,
                                      cell && matrix.total > 0 ? tablePercent(double(cell->count) / matrix.total) : dash};
        }
    return model;
}

// Rows come in the order of byShare, but the rate is measured against each group's own words, so
// the two need not agree: 10 in 5,000 words is 2.00, and 10 in 20,000 is 0.50.
LexiconTableModel authorShareTableModel(const AuthorShare &share)
{
    LexiconTableModel model;
    model.columns = {{QStringLiteral("Part of the canon")},
                     {QStringLiteral("Occurrences"), false, true},
                     {QStringLiteral("Share"), false, true},
                     {QStringLiteral("Per 1,000 words"), false, true},
                     {QStringLiteral("Words in group"), true, true}};
    for (const AuthorGroupStat &group : share.byShare())
        model.rows << QStringList{group.group.label, QString::number(group.count), tablePercent(group.share()),
                                  tableRate(group.count, double(group.words)), lexiconThousands(group.words)};
    return model;
}

LexiconTableModel collocationTableModel(const CollocationField &field)
{
    LexiconTableModel model;
    model.columns = {{QStringLiteral("Word")},
                     {QStringLiteral("Transliteration"), true},
                     {QStringLiteral("Gloss")},
                     {QStringLiteral("Part of speech"), true},
                     {QStringLiteral("Times near"), false, true}};
    // A neighbour without a lemma is shown by its strong value, so the first column still
    // identifies the row.
    for (const Collocate &collocate : field.collocates)
        model.rows << QStringList{collocate.lemma.isEmpty() ? collocate.strong : collocate.lemma,
                                  collocate.transliteration, collocate.gloss, collocatePosName(collocate.pos),
                                  QString::number(collocate.count)};
    return model;
}

// Gives no note when the field isn't capped, since the table then needs no remark about neighbours
// left out.
std::optional<QString> collocationTableNote(const CollocationField &field)
{
    if (!field.isCapped())
        return std::nullopt;
    // Each arg call fills the lowest marker still open, so the number shown must come before the
    // total.
    return QStringLiteral("These are the %1 most frequent of %2 content-word neighbours.")
        .arg(field.collocates.size())
        .arg(field.total);
}

LexiconTableModel comparisonTableModel(const LexemeComparison &comparison)
{
    LexiconTableModel model;
    model.columns = {{QStringLiteral("Word")},
                     {QStringLiteral("Occurrences"), false, true},
                     {QStringLiteral("Per 1,000 words"), false, true},
                     {QStringLiteral("Densest part"), true},
                     {QStringLiteral("Books"), true, true}};
    for (const ComparisonRow &row : comparison.rows) {
        // Stays null until a group with occurrences turns up, so a word with none gets the dash.
        // The strict comparison keeps the earlier group on a tie: rates of 0.4, 1.2 and 1.2 pick
        // the second. The pointer refers into the comparison's own data, which outlives the loop.
        const AuthorGroupStat *densest = nullptr;
        for (const AuthorGroupStat &group : row.authors.groups)
            if (group.count > 0 && (!densest || group.rate() > densest->rate()))
                densest = &group;
        // The rate divides by the words of the whole corpus, not just of the books that have the
        // word. The last column sets attested books against all books in the stats, as in "5 of
        // 27".
        model.rows << QStringList{row.label, QString::number(row.stats.record.count),
                                  tableRate(row.stats.record.count, double(row.stats.corpus.totalWords)),
                                  densest ? densest->group.label : QStringLiteral("—"),
                                  QStringLiteral("%1 of %2").arg(row.stats.attestedBookCount()).arg(row.stats.books.size())};
    }
    return model;
}

LexiconTableModel canonTableModel(const LexemeStats &stats, const QHash<QString, QString> &bookNames,
                                  const std::optional<QString> &bookFilter)
{
    LexiconTableModel model;
    model.columns = {{QStringLiteral("Book")},
                     {QStringLiteral("Part of the canon"), true},
                     {QStringLiteral("Occurrences"), false, true},
                     {QStringLiteral("Per 1,000 words"), false, true},
                     {QStringLiteral("Words in book"), true, true}};
    for (const LexemeBookStat &book : stats.books) {
        // Runs before the row is appended, so the size is this book's index. Once a highlight is
        // set it stays, and a repeated id can't move it.
        if (bookFilter == book.bookId && !model.highlighted)
            model.highlighted = int(model.rows.size());
        const bool attested = book.count >= 1;
        // A book missing from bookNames appears under its id. Without the word, its count becomes
        // a phrase and its rate a dash, but its length is still given.
        model.rows << QStringList{bookNames.value(book.bookId, book.bookId), canonDivisionLabel(book.division),
                                  attested ? QString::number(book.count) : QStringLiteral("not attested"),
                                  attested ? tableRate(book.count, double(book.words)) : QStringLiteral("—"),
                                  lexiconThousands(book.words)};
    }
    return model;
}

QWidget *makeCanonTable(const LexemeStats &stats, const QHash<QString, QString> &bookNames,
                        const std::optional<QString> &bookFilter, QWidget *parent)
{
    return tableOf(canonTableModel(stats, bookNames, bookFilter), parent);
}

QWidget *makeParsingTable(const ParsingMatrix &matrix, const std::optional<QString> &selectedCell, QWidget *parent)
{
    return tableOf(parsingTableModel(matrix, selectedCell), parent);
}

QWidget *makeAuthorShareTable(const AuthorShare &share, QWidget *parent)
{
    return tableOf(authorShareTableModel(share), parent);
}

// Needs a box of its own because a note may follow the table. The narrow check still asks the
// parent, as in tableOf, while the table and the note belong to the box.
QWidget *makeCollocationTable(const CollocationField &field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = flushColumn(box, 8);
    column->addWidget(new LexiconDataTable(collocationTableModel(field), lexiconWindowIsNarrow(parent), box));
    if (const std::optional<QString> note = collocationTableNote(field))
        column->addWidget(new KitText(*note, KitTextStyle{kitFont(12), [] { return AppColors::textSecondary(); }}, box));
    return box;
}

QWidget *makeComparisonTable(const LexemeComparison &comparison, QWidget *parent)
{
    return tableOf(comparisonTableModel(comparison), parent);
}

} // namespace lectorio
