/*
 * Turns plain numbers, names and statistics into the wording and measurements of the word-study
 * page. The functions keep no state and load nothing, so the same arguments give the same result.
 * Most stand alone; the peak note borrows the thousands separator, and the canon subtitle the
 * corpus name.
 */
#include "features/lexicon/application/lexeme_page_texts.h"

#include "services/lexicon/index/lexeme_index.h"
#include "features/lexicon/application/lexicon_view_state.h"

#include <algorithm>

namespace lectorio {

LexemePageLayout lexemePageLayoutFor(double windowWidth)
{
    // The wide limit is tested first, so the line below only has to split the widths under 1180.
    // Both limits belong to the wider layout: exactly 760 is the column, exactly 1180 the top
    // tabs.
    if (windowWidth >= kLexemeBodyMaxWidth)
        return LexemePageLayout::topTabs;
    return windowWidth < kLexemeTabsBelowWidth ? LexemePageLayout::bottomTabs : LexemePageLayout::column;
}

QString lexiconThousands(qint64 value)
{
    QString digits = QString::number(value);
    // Goes from right to left so that a comma put in doesn't shift the places still to come. For
    // 1234567 commas go in at 4 and then at 1. Stopping above 0 keeps 123 from starting with a
    // comma.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

QString formatLexiconMeasure(bool rate, double value)
{
    if (!rate)
        return QString::number(qRound64(value));
    if (value == 0)
        return QStringLiteral("0");
    // Keeps a rare word apart from an absent one: 0.04 would otherwise be written "0.0", while a
    // true zero has already returned "0".
    if (value < 0.1)
        return QStringLiteral("<0.1");
    return QString::number(value, 'f', 1);
}

QString abbreviateCanonBook(const QString &name)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only a single leading digit counts as a book number, and the size test guards the access to
    // the second word. Other names are cut by characters, so "Song of Solomon" gives "Song".
    if (words.size() > 1 && words.first().size() == 1 && words.first().front().isDigit())
        return words.first() + QLatin1Char(' ') + words.at(1).left(2);
    return name.size() <= 4 ? name : name.left(4);
}

double canonStripCellWidth(double width, int books)
{
    // Without books there is nothing to divide by, so the widest cell is returned.
    if (books <= 0)
        return 64;
    // The lower bound wins over fitting: 39 books in 800 pixels would get about 20.5 each, but
    // receive 28, so the strip needs 1092 and runs past the given width.
    return std::clamp(width / books, 28.0, 64.0);
}

QString lexemeCorpusName(const QString &corpus)
{
    return corpus == QLatin1String("TAGNT") ? QStringLiteral("Greek New Testament")
                                            : QStringLiteral("Hebrew Old Testament");
}

QString lexemeAbsentSummary(const QStringList &names)
{
    if (names.size() <= 3)
        return names.join(QStringLiteral(", "));
    return names.mid(0, 3).join(QStringLiteral(", ")) + QStringLiteral(" and ") + QString::number(names.size() - 3)
           + QStringLiteral(" others");
}

QString lexemeFormsNote(const QList<LexemeForm> &forms)
{
    if (forms.isEmpty())
        return QStringLiteral("Not tagged in the built-in data");
    QStringList shown;
    // The type is spelled out because the literal and the list size are different integer types.
    // With five forms, three are shown and the note ends in " and 2 more".
    for (qsizetype i = 0; i < std::min<qsizetype>(3, forms.size()); ++i)
        shown << forms.at(i).form;
    QString note = shown.join(QStringLiteral(", "));
    if (forms.size() > 3)
        note += QStringLiteral(" and ") + QString::number(forms.size() - 3) + QStringLiteral(" more");
    return note;
}

QString lexemePeakNote(const LexemeStats &stats, const LexemeBookStat &book)
{
    // Scaled to a thousand words: 12 occurrences in 4,000 words give 3.0. A book without words
    // gives 0 instead of a division by zero. The factor in the text comes from the statistics and
    // not from this book, so the caller must pass the book that factor belongs to.
    const double rate = book.words > 0 ? double(book.count) / double(book.words) * 1000.0 : 0.0;
    return QString::number(rate, 'f', 1) + QStringLiteral(" per 1,000 words — ")
           + QString::number(stats.concentrationFactor(), 'f', 1) + QStringLiteral("x the corpus average, from ")
           + QString::number(book.count) + QLatin1Char(' ')
           + (book.count == 1 ? QStringLiteral("occurrence") : QStringLiteral("occurrences")) + QStringLiteral(" in ")
           + lexiconThousands(book.words) + QStringLiteral(" words");
}

QString lexemeRenderingsSubtitle(const QString &translation, int renderingsTotal, std::optional<int> lemmaTotal)
{
    const QString lead = QStringLiteral("Counted by how the ") + translation + QStringLiteral(" aligns to this word");
    // The second number is mentioned only when it is known and differs from the first.
    if (!lemmaTotal || *lemmaTotal == renderingsTotal)
        return lead + QLatin1Char('.');
    return lead + QStringLiteral(" (") + QString::number(renderingsTotal)
           + QStringLiteral("), which differs slightly from the ") + QString::number(*lemmaTotal)
           + QStringLiteral(" occurrences in the original text.");
}

QString lexemeConcordanceSubtitle(const std::optional<QString> &bookName, int occurrences, std::optional<int> verses)
{
    // A book scope takes precedence, and the counts are then left out altogether.
    if (bookName)
        return QStringLiteral("Scoped to ") + *bookName + QLatin1Char('.');
    if (!verses || *verses == occurrences)
        return QStringLiteral("All ") + QString::number(occurrences) + QStringLiteral(" places this word occurs.");
    return QString::number(occurrences) + QStringLiteral(" occurrences, across ") + QString::number(*verses)
           + QStringLiteral(" verses.");
}

QString lexemeCanonSubtitle(LexemeMeasure measure, const QString &corpus)
{
    if (measure == LexemeMeasure::raw)
        return QStringLiteral(
            "Shaded by raw occurrence count — note how the long books now dominate purely because they are long.");
    return QStringLiteral("Every book of the ") + lexemeCorpusName(corpus)
           + QStringLiteral(" in canonical order, shaded by how often the word appears per 1,000 words of the "
                            "original. Tap a book to scope the page to it.");
}

std::optional<int> lexemeConcordanceGrowth(int loaded, int window, std::optional<int> versesInScope)
{
    // Fewer rows than asked for means that they are still arriving or that the list has ended;
    // neither calls for a larger window.
    if (loaded < window)
        return std::nullopt;
    // A known verse count opens the whole scope at once: 60 loaded of a window of 60, with 300
    // verses, gives 300. Only without it does the window grow by one step. The count isn't
    // compared with the window, so a fully loaded list can return its present size.
    return versesInScope.value_or(loaded + LexiconViewState::kRowStep);
}

} // namespace lectorio
