/*
 * Builds a scan's choice of books, letters and hymns and describes it in words. The canon division
 * table is the base of the book methods: it supplies the full list, is split into testaments by
 * division group, and sets the order in which booksByDivision walks. The order of ids in
 * bibleBookIds therefore affects neither the grouping nor the label. No method changes a scope in
 * place; copyWith hands back an altered copy.
 */
#include "features/topics/application/topic_scan_scope.h"

#include "constants/canon_division_books.h"

#include <QSet>

namespace lectorio {
namespace {

const QString kLabelSeparator = QStringLiteral(" · ");

QString scopeCorpusLabel(const QString &name, const QStringList &traditions)
{
    if (traditions.isEmpty())
        return name;
    return name + QStringLiteral(" (") + traditions.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool scopeHasAll(const QSet<QString> &chosen, const QStringList &ids)
{
    for (const QString &id : ids)
        if (!chosen.contains(id))
            return false;
    return true;
}

QString scopeBibleLabel(const QStringList &bookIds)
{
    // The set drops repeated ids, so a book listed twice counts once in the comparisons and in the
    // printed number.
    const QSet<QString> chosen(bookIds.cbegin(), bookIds.cend());
    const auto count = chosen.size();
    if (count == TopicScanScope::allBookIds().size())
        return QStringLiteral("Whole Bible");
    for (const bool old : {true, false}) {
        const QStringList testament = TopicScanScope::testamentBookIds(old);
        // Equal sizes with all of the testament's books present mean the two sets are identical.
        // One extra book changes the size, and the label falls back to the plain count.
        if (count == testament.size() && scopeHasAll(chosen, testament))
            return old ? QStringLiteral("Old Testament") : QStringLiteral("New Testament");
    }
    return QString::number(count) + QStringLiteral(" Bible books");
}

} // namespace

TopicScanScope TopicScanScope::full()
{
    return TopicScanScope{.bibleBookIds = allBookIds(), .lettersEnabled = true, .letterTraditions = {},
                          .hymnsEnabled = true, .hymnTraditions = {}};
}

TopicScanScope TopicScanScope::copyWith(const Changes &changes) const
{
    TopicScanScope copy = *this;
    // An empty list that is given still counts as a change: it clears the books and so turns the
    // Bible part off, while nullopt leaves them as they are.
    if (changes.bibleBookIds)
        copy.bibleBookIds = *changes.bibleBookIds;
    if (changes.lettersEnabled)
        copy.lettersEnabled = *changes.lettersEnabled;
    if (changes.letterTraditions)
        copy.letterTraditions = *changes.letterTraditions;
    if (changes.hymnsEnabled)
        copy.hymnsEnabled = *changes.hymnsEnabled;
    if (changes.hymnTraditions)
        copy.hymnTraditions = *changes.hymnTraditions;
    return copy;
}

TopicScanDivisionBooks TopicScanScope::booksByDivision() const
{
    const QSet<QString> chosen(bibleBookIds.cbegin(), bibleBookIds.cend());
    TopicScanDivisionBooks out;
    for (const QString &id : canonDivisionBookIds()) {
        if (!chosen.contains(id))
            continue;
        const BibleCanonDivision division = divisionForBookId(id);
        // Looking at the last group alone is enough as long as the table keeps a division's books
        // side by side. Unchosen books were skipped above, so a division without a chosen book
        // gets no entry and costs no request.
        if (out.isEmpty() || out.last().first != division)
            out.append({division, {}});
        out.last().second.append(id);
    }
    return out;
}

QString TopicScanScope::label() const
{
    // Parts that are off add nothing, so an empty scope gives an empty label with no stray
    // separator.
    QStringList parts;
    if (bibleEnabled())
        parts.append(scopeBibleLabel(bibleBookIds));
    if (lettersEnabled)
        parts.append(scopeCorpusLabel(QStringLiteral("Letters"), letterTraditions));
    if (hymnsEnabled)
        parts.append(scopeCorpusLabel(QStringLiteral("Hymns"), hymnTraditions));
    return parts.join(kLabelSeparator);
}

QStringList TopicScanScope::allBookIds() { return canonDivisionBookIds(); }

QStringList TopicScanScope::testamentBookIds(bool oldTestament)
{
    const int group = oldTestament ? 0 : 1;
    QStringList out;
    for (const QString &id : canonDivisionBookIds())
        if (canonDivisionGroup(divisionForBookId(id)) == group)
            out.append(id);
    return out;
}

} // namespace lectorio
