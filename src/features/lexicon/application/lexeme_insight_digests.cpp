/*
 * Turns a word's measured figures into plain text, one fact to a line, for the book history, the
 * spread over the canon, author shares, neighbouring words and the root family. Each builder takes
 * finished statistics by const reference and returns a new string, so the functions share no state
 * and can be called in any order. Counts, rates and shares go through the same small formatting
 * helpers, which keeps rounding and the guards against division by zero alike in the different
 * texts. The root family functions that name an anchor share one rule for choosing it.
 */
#include "features/lexicon/application/lexeme_insight_digests.h"

#include "features/lexicon/application/lexeme_page_texts.h"
#include "features/lexicon/application/lexicon_providers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// These limits cap only what is listed; the totals and counts in the same texts still cover the
// whole list.
constexpr int kDensestBooks = 5;
constexpr int kListedFamilyMembers = 24;
constexpr int kUnlistedExamples = 6;

// Fixed decimals, halves away from zero.
QString digestFixed(double value, int decimals)
{
    // Rounds before formatting, so an exact half goes up for positive values: 0.125 with 2
    // decimals becomes 12.5, then 13, and prints as 0.13.
    const double scale = std::pow(10.0, decimals);
    return QString::number(std::round(value * scale) / scale, 'f', decimals);
}

// Occurrences per thousand words: 3 in a book of 1500 words give 2.0. A book without a word count
// yields 0 instead of a division by zero, and so sorts behind the attested books that have a rate.
double digestRate(double count, double words) { return words <= 0 ? 0.0 : count * 1000.0 / words; }

QString digestCorpusLine(const LexemeStats &stats, const QString &countPart)
{
    return QStringLiteral("corpus: ") + lexemeCorpusName(stats.corpus.name) + QStringLiteral("; ") + countPart;
}

// A root number that is set but not among the members falls through to the first member, so a
// family with members has an anchor in either case. The result points into family.members and
// holds only while that list lives unchanged; null means the list is empty.
const RootFamilyMember *familyAnchor(const RootFamily &family)
{
    if (family.rootStrong)
        for (const RootFamilyMember &member : family.members)
            if (member.strong == *family.rootStrong)
                return &member;
    return family.members.isEmpty() ? nullptr : &family.members.constFirst();
}

// One member's row, its parts joined by dashes: number, lemma, transliteration and gloss, then the
// flags that apply, the derivation and the count. The flags are independent, so a row can carry
// several. Their order here is their order in the text.
QString familyRow(const RootFamilyMember &member, const std::optional<QString> &root, int total)
{
    QStringList parts{member.strong + QLatin1Char(' ') + member.lemma + QStringLiteral(" (") + member.translit
                      + QStringLiteral(") \"") + member.gloss + QLatin1Char('"')};
    const bool isRoot = root && member.strong == *root;
    if (isRoot)
        parts << QStringLiteral("root");
    if (member.has(RootFamilyMember::kAramaic))
        parts << QStringLiteral("Aramaic");
    if (member.has(RootFamilyMember::kCompound))
        parts << QStringLiteral("compound, filed under its head");
    if (member.has(RootFamilyMember::kBorrowed))
        parts << QStringLiteral("borrowed from the other language");
    if (member.has(RootFamilyMember::kName))
        parts << QStringLiteral("a name");
    // The root derives from nothing in its family and gets no such part. Another member without a
    // recorded parent is taken to come straight from the root.
    if (!isRoot)
        parts << (member.parent ? QStringLiteral("from ") + *member.parent : QStringLiteral("from the root"));
    // The total spans the whole family, including members past the listing limit, so the listed
    // percentages can add up to less than 100. A count of 25 out of 200 prints as 12.5%; a family
    // total of 0 prints 0.0%.
    const double share = total == 0 ? 0.0 : double(member.count) * 100.0 / total;
    parts << QString::number(member.count) + QStringLiteral(" occ (") + digestFixed(share, 1) + QStringLiteral("%)");
    return parts.join(QStringLiteral(" — "));
}

} // namespace

QString collocatePosName(MorphPos pos)
{
    switch (pos) {
    case MorphPos::noun:
        return QStringLiteral("noun");
    case MorphPos::verb:
        return QStringLiteral("verb");
    case MorphPos::adjective:
        return QStringLiteral("adjective");
    default:
        return QStringLiteral("other");
    }
}

QString historyRows(const LexemeStats &stats, const LexiconBookNames &names)
{
    const QString first = digestCorpusLine(
        stats, QString::number(stats.record.count) + QStringLiteral(" occurrences in ")
                   + QString::number(stats.attestedBookCount()) + QStringLiteral(" of ") + QString::number(stats.books.size())
                   + QStringLiteral(" books (") + QString::number(stats.record.verses)
                   + QStringLiteral(" verses); overall rate ") + digestFixed(stats.overallRate(), 2)
                   + QStringLiteral("/1k words"));
    // Books without the word are left out first, so a short list of densest books is not filled up
    // with zero rates.
    QList<LexemeBookStat> attested;
    for (const LexemeBookStat &book : stats.books)
        if (book.count > 0)
            attested << book;
    // Compares the unrounded rates, so two books that both print as 0.13 can still be ordered by
    // their true density. The stable sort leaves books of equal rate in the order the statistics
    // give them.
    std::stable_sort(attested.begin(), attested.end(), [](const LexemeBookStat &a, const LexemeBookStat &b) {
        return digestRate(a.count, double(a.words)) > digestRate(b.count, double(b.words));
    });
    QStringList densest;
    for (const LexemeBookStat &book : attested.mid(0, kDensestBooks))
        densest << names.nameOf(book.bookId) + QLatin1Char(' ') + digestFixed(digestRate(book.count, double(book.words)), 2)
                       + QStringLiteral("/1k");
    // With fewer than five attested books the list is just shorter; with none, the label stands
    // with nothing after it.
    return first + QStringLiteral("\ndensest books: ") + densest.join(QStringLiteral(", "));
}

QString canonDistributionRows(const LexemeStats &stats, const LexiconBookNames &names)
{
    QStringList lines{digestCorpusLine(
        stats, QStringLiteral("total ") + QString::number(stats.record.count) + QStringLiteral(" occurrences in ")
                   + QString::number(stats.attestedBookCount()) + QStringLiteral(" of ") + QString::number(stats.books.size())
                   + QStringLiteral(" books; overall rate ") + digestFixed(stats.overallRate(), 2)
                   + QStringLiteral("/1k words"))};
    // Keeps the book order of the statistics, unlike the history text, which sorts by density.
    for (const LexemeBookStat &book : stats.books)
        if (book.count > 0)
            lines << names.nameOf(book.bookId) + QStringLiteral(": ") + QString::number(book.count) + QStringLiteral(" occ, ")
                         + digestFixed(digestRate(book.count, double(book.words)), 2) + QStringLiteral("/1k");
    // Written only when at least one book lacks the word, so a word found in every book gets no
    // line about absence.
    if (const qsizetype absent = stats.absentBooks().size(); absent > 0)
        lines << QStringLiteral("absent from ") + QString::number(absent) + QStringLiteral(" books");
    return lines.join(QLatin1Char('\n'));
}

QString authorShareRows(const AuthorShare &share)
{
    QStringList lines;
    for (const AuthorGroupStat &group : share.attested())
        lines << group.group.label + QStringLiteral(": ") + QString::number(group.count) + QStringLiteral(" occ, ")
                     + QString::number(lexemePercent(group.share())) + QStringLiteral("% of share, density ")
                     + digestFixed(group.rate(), 2) + QStringLiteral("/1k words");
    return lines.join(QLatin1Char('\n'));
}

QString collocationRows(const CollocationField &field)
{
    QStringList lines{QStringLiteral("content words within ±5 words, by count (") + QString::number(field.collocates.size())
                      + QStringLiteral(" of ") + QString::number(field.total) + QStringLiteral(" distinct shown):")};
    // The rows follow the order in which the field holds its collocates; nothing is sorted here,
    // so the heading's "by count" relies on the field arriving sorted. The heading sets the number
    // of listed words against field.total, the number of distinct ones.
    for (const Collocate &collocate : field.collocates)
        lines << collocate.lemma + QStringLiteral(" (") + collocate.transliteration + QStringLiteral(", \"") + collocate.gloss
                     + QStringLiteral("\", ") + collocatePosName(collocate.pos) + QStringLiteral("): ")
                     + QString::number(collocate.count) + QLatin1Char('x');
    return lines.join(QLatin1Char('\n'));
}

std::optional<QString> rootFamilyAnchor(const RootFamily &family)
{
    if (const RootFamilyMember *anchor = familyAnchor(family))
        return anchor->strong;
    return std::nullopt;
}

// Uses the same anchor as rootFamilyAnchor, so the number that function returns is the one this
// line opens with.
std::optional<QString> rootFamilyIdentity(const RootFamily &family)
{
    const RootFamilyMember *anchor = familyAnchor(family);
    if (!anchor)
        return std::nullopt;
    return anchor->strong + QLatin1Char(' ') + anchor->lemma + QStringLiteral(" (") + anchor->translit
           + QStringLiteral(") — gloss: ") + anchor->gloss;
}

QString rootFamilyRows(const RootFamily &family)
{
    // Summed over all members before any row is written, since each row needs the family total for
    // its share. Unlisted names are not part of it.
    int total = 0;
    for (const RootFamilyMember &member : family.members)
        total += member.count;
    const bool hebrew = family.isHebrew();
    QStringList lines;
    lines << QStringLiteral("chart shows: the words one root family holds, grouped from Strong's derivation notes")
                 + (hebrew ? QStringLiteral(" and BDB's TWOT root numbers") : QString())
                 + QStringLiteral("; each word's gloss, the entry it derives from, and its occurrences");
    const QString label = family.rootLabel();
    // Goes by rootStrong alone, not by the anchor: a family without it is described as having no
    // independent root, although rootFamilyAnchor still returns its first member. An empty label
    // drops its dash as well.
    lines << QStringLiteral("root: ") + (label.isEmpty() ? QString() : label + QStringLiteral(" — "))
                 + (family.rootStrong ? QStringLiteral("used on its own as ") + *family.rootStrong
                                      : QStringLiteral("never used on its own in Scripture"));
    lines << QStringLiteral("family: ") + QString::number(family.members.size()) + QStringLiteral(" words, ")
                 + QString::number(total) + QStringLiteral(" occurrences in the ")
                 + (hebrew ? QStringLiteral("tagged Hebrew text") : QStringLiteral("tagged Greek New Testament"));
    for (const RootFamilyMember &member : family.members.mid(0, kListedFamilyMembers))
        lines << familyRow(member, family.rootStrong, total);
    // Folds the members past the limit into one line, so the listed and folded counts together
    // make the family total. A family of 30 lists 24 rows and then "+ 6 more words" with the
    // occurrences of those six.
    if (family.members.size() > kListedFamilyMembers) {
        int rest = 0;
        for (const RootFamilyMember &member : family.members.mid(kListedFamilyMembers))
            rest += member.count;
        lines << QStringLiteral("+ ") + QString::number(family.members.size() - kListedFamilyMembers)
                     + QStringLiteral(" more words, ") + QString::number(rest) + QStringLiteral(" occurrences");
    }
    // The number is that of all unlisted names, while at most six serve as examples: with 9 names
    // the line says 9 and shows 6.
    if (!family.unlisted.isEmpty()) {
        QStringList examples;
        for (const RootFamilyMember &name : family.unlisted.mid(0, kUnlistedExamples))
            examples << name.lemma + QStringLiteral(" (") + name.translit + QLatin1Char(')');
        lines << QStringLiteral("names built on this root, not listed: ") + QString::number(family.unlisted.size())
                     + QStringLiteral(", e.g. ") + examples.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace lectorio
