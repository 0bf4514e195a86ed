/*
 * Splits a text around its drop cap by grapheme clusters rather than code units, so an accent is
 * not torn from its letter. Lead, initial and rest joined in order give the input back.
 */
#include "features/share_card/application/share_card_drop_cap.h"

#include <QTextBoundaryFinder>

namespace lectorio {

namespace {

// Category L or N of the cluster's first code point.
bool startsWithLetterOrNumber(const QString &cluster)
{
    if (cluster.isEmpty())
        return false;
    // Letters beyond the basic plane take two units, which must be combined before the category
    // test; a lone surrogate is tested as it is.
    const char32_t first = cluster.at(0).isHighSurrogate() && cluster.size() > 1
                               ? QChar::surrogateToUcs4(cluster.at(0), cluster.at(1))
                               : char32_t(cluster.at(0).unicode());
    return QChar::isLetterOrNumber(first);
}

} // namespace

QStringList graphemeClusters(const QString &text)
{
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start)
            clusters.push_back(text.mid(start, end - start));
        start = end;
    }
    return clusters;
}

ShareCardDropCap splitDropCap(const QString &text)
{
    const QStringList clusters = graphemeClusters(text);
    if (clusters.isEmpty())
        return {};
    qsizetype at = 0;
    while (at < clusters.size() && !startsWithLetterOrNumber(clusters[at]))
        ++at;
    // No letter or number at all: "?!" gives an empty lead, the initial "?" and the rest "!".
    if (at == clusters.size())
        return {QString(), clusters.front(), clusters.mid(1).join(QString())};
    return {clusters.mid(0, at).join(QString()), clusters[at], clusters.mid(at + 1).join(QString())};
}

} // namespace lectorio
