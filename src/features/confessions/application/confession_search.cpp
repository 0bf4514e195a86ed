/*
 * Searches a list of documents in two independent ways, by section and by document header, and
 * orders either result by the chosen sort. The tab decides how a section is tested, while the
 * header search has a single test. Both pass their hits through sortedByDocument, which leaves the
 * comparison to _compareDocs. countLabel searches nothing itself and words the totals of the lists
 * it is given.
 */
#include "features/confessions/application/confession_search.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/application/confession_traditions.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

// Stable: equal elements keep their order, so a document's sections stay together.
template <typename T, typename DocumentOf>
QList<T> sortedByDocument(QList<T> items, ConfessionSearchSort sort, DocumentOf documentOf)
{
    // Relevance carries no score: it is the order in which the documents and their sections were
    // scanned.
    if (sort == ConfessionSearchSort::relevance)
        return items;
    std::stable_sort(items.begin(), items.end(), [&](const T &a, const T &b) {
        return ConfessionSearch::_compareDocs(documentOf(a), documentOf(b), sort) < 0;
    });
    return items;
}

// Only ASCII letters next to the query prevent a match, so "sin" is found in "sin," and "sin2" but
// not in "since". Unlike plain word boundaries, this also lets a query begin or end with
// punctuation, which escape makes literal.
QRegularExpression wholeWordPattern(const QString &loweredQuery)
{
    return QRegularExpression(QStringLiteral("(?<![A-Za-z])") + QRegularExpression::escape(loweredQuery)
                              + QStringLiteral("(?![A-Za-z])"),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

QString confessionSearchTabLabel(ConfessionSearchTab tab)
{
    switch (tab) {
    case ConfessionSearchTab::all:
        return QStringLiteral("All");
    case ConfessionSearchTab::exact:
        return QStringLiteral("Exact");
    case ConfessionSearchTab::topics:
        return QStringLiteral("Topics");
    case ConfessionSearchTab::documents:
        // Breaking out to the final return gives each path a value without a default case, which
        // could hide a tab added later from the compiler's switch warnings.
        break;
    }
    return QStringLiteral("Documents");
}

QString confessionSearchSortLabel(ConfessionSearchSort sort)
{
    switch (sort) {
    case ConfessionSearchSort::relevance:
        return QStringLiteral("Relevance");
    case ConfessionSearchSort::title:
        return QStringLiteral("Title (A–Z)");
    case ConfessionSearchSort::oldest:
        return QStringLiteral("Oldest");
    case ConfessionSearchSort::newest:
        break;
    }
    return QStringLiteral("Newest");
}

const QList<ConfessionSearchTab> &confessionSearchTabs()
{
    // Built on the first call and shared from then on, so the returned reference stays valid
    // between calls.
    static const QList<ConfessionSearchTab> tabs{ConfessionSearchTab::all, ConfessionSearchTab::exact,
                                                 ConfessionSearchTab::topics, ConfessionSearchTab::documents};
    return tabs;
}

const QList<ConfessionSearchSort> &confessionSearchSorts()
{
    static const QList<ConfessionSearchSort> sorts{ConfessionSearchSort::relevance, ConfessionSearchSort::title,
                                                   ConfessionSearchSort::oldest, ConfessionSearchSort::newest};
    return sorts;
}

// The document list is held by reference, not copied, so the caller's list must outlive this
// object; a temporary would be gone before the first search. The query is copied.
ConfessionSearch::ConfessionSearch(const QList<ConfessionDocument> &documents, const QString &query,
                                   ConfessionSearchTab tab, ConfessionSearchSort sort)
    : _documents(documents), _query(query.trimmed()), _tab(tab), _sort(sort)
{
}

QStringList ConfessionSearch::unsearchedIds() const
{
    QStringList ids;
    for (const ConfessionDocument &document : _documents)
        if (!document.hasText())
            ids.append(document.meta.id);
    return ids;
}

QList<ConfessionSavedSection> ConfessionSearch::sectionHitsFor() const
{
    QList<ConfessionSavedSection> hits;
    if (_query.isEmpty())
        return hits;
    const QString lowered = _query.toLower();
    // Built once ahead of the loops, since the same pattern serves each section.
    const QRegularExpression pattern = wholeWordPattern(lowered);
    for (const ConfessionDocument &document : _documents) {
        for (const ConfessionChapter &chapter : document.chapters) {
            for (const ConfessionSection &section : chapter.sections) {
                bool keep = false;
                switch (_tab) {
                case ConfessionSearchTab::exact:
                    // The spaces keep the last word of one field from fusing with the first of the
                    // next. A phrase can still match across the join: label "Article 4" with title
                    // "Of God" is found by "4 of".
                    keep = pattern.match(section.label + QLatin1Char(' ') + section.title + QLatin1Char(' ') + section.text)
                               .hasMatch();
                    break;
                case ConfessionSearchTab::topics:
                    // Looks in the title alone and takes any substring, so "sin" also finds a
                    // title containing "Singing".
                    keep = section.title.toLower().contains(lowered);
                    break;
                case ConfessionSearchTab::all:
                // The documents tab gets the same section hits as the all tab, although countLabel
                // leaves sections out of its count for that tab.
                case ConfessionSearchTab::documents:
                    keep = section.matchesQuery(_query);
                    break;
                }
                if (keep)
                    hits.push_back(ConfessionSavedSection{document, section});
            }
        }
    }
    // The explicit reference return type keeps the lambda from copying a whole document at each
    // comparison.
    return sortedByDocument(std::move(hits), _sort, [](const ConfessionSavedSection &hit) -> const ConfessionDocument & {
        return hit.document;
    });
}

QList<ConfessionDocument> ConfessionSearch::documentHitsFor() const
{
    QList<ConfessionDocument> hits;
    // Every string contains the empty string, so without this exit a blank query would return all
    // documents.
    if (_query.isEmpty())
        return hits;
    const QString lowered = _query.toLower();
    for (const ConfessionDocument &document : _documents) {
        const ConfessionMeta &meta = document.meta;
        const QString header = (meta.title + QLatin1Char(' ') + meta.abbreviation + QLatin1Char(' ') + meta.description
                                + QLatin1Char(' ') + ConfessionTraditions::labelFor(meta))
                                   .toLower();
        if (header.contains(lowered))
            hits.push_back(document);
    }
    return sortedByDocument(std::move(hits), _sort,
                            [](const ConfessionDocument &document) -> const ConfessionDocument & { return document; });
}

QString ConfessionSearch::countLabel(ConfessionSearchTab tab, const QList<ConfessionSavedSection> &sections,
                                     const QList<ConfessionDocument> &documents)
{
    if (tab == ConfessionSearchTab::documents) {
        const qsizetype n = documents.size();
        return QString::number(n) + (n == 1 ? QStringLiteral(" DOCUMENT") : QStringLiteral(" DOCUMENTS"));
    }
    const bool withDocuments = tab == ConfessionSearchTab::all;
    // A document found by its header adds one result even when its sections are counted too, while
    // the set below holds its id once. Five sections from two documents plus one of those
    // documents read "6 RESULTS IN 2 DOCUMENTS".
    const qsizetype n = sections.size() + (withDocuments ? documents.size() : 0);
    QString label = QString::number(n) + (n == 1 ? QStringLiteral(" RESULT") : QStringLiteral(" RESULTS"));
    if (n == 0)
        return label;
    QSet<QString> ids;
    for (const ConfessionSavedSection &hit : sections)
        ids.insert(hit.document.meta.id);
    if (withDocuments)
        for (const ConfessionDocument &document : documents)
            ids.insert(document.meta.id);
    const qsizetype m = ids.size();
    return label + QStringLiteral(" IN ") + QString::number(m)
         + (m == 1 ? QStringLiteral(" DOCUMENT") : QStringLiteral(" DOCUMENTS"));
}

int ConfessionSearch::_compareDocs(const ConfessionDocument &a, const ConfessionDocument &b, ConfessionSearchSort sort)
{
    switch (sort) {
    case ConfessionSearchSort::relevance:
        // Zero for every pair means equal, which a stable sort leaves in place.
        return 0;
    case ConfessionSearchSort::title:
        // Lowered on both sides so that capitals do not affect the order.
        return a.meta.title.toLower().compare(b.meta.title.toLower());
    case ConfessionSearchSort::oldest:
    case ConfessionSearchSort::newest:
        break;
    }
    const std::optional<int> yearA = ConfessionDisplayMeta::forMeta(a.meta).year;
    const std::optional<int> yearB = ConfessionDisplayMeta::forMeta(b.meta).year;
    // Missing years are settled before the direction is applied, so reversing the order cannot
    // bring undated documents to the front. Years 1560, none and 1647 sort as 1647, 1560, none
    // under newest.
    if (!yearA && !yearB)
        return 0;
    if (!yearA)
        return 1;
    if (!yearB)
        return -1;
    const int ascending = *yearA < *yearB ? -1 : (*yearA > *yearB ? 1 : 0);
    return sort == ConfessionSearchSort::oldest ? ascending : -ascending;
}

} // namespace lectorio
