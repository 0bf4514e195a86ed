/*
 * Turns stances, filters, document counts and save state into the English texts of the councils
 * views. The functions keep no state and work from their arguments alone. The filter texts build
 * on one another: a filter is mapped to its stance, the stance to a word, and the pill row is put
 * together from both.
 */
#include "features/councils/application/council_labels.h"

#include "features/councils/application/council_index.h"

#include <QStringList>

#include <cmath>

namespace lectorio {

QString councilStanceWord(CouncilReceptionStance stance)
{
    switch (stance) {
    case CouncilReceptionStance::full:
        return QStringLiteral("Received");
    case CouncilReceptionStance::partial:
        return QStringLiteral("In part");
    case CouncilReceptionStance::rejected:
        return QStringLiteral("Not received");
    }
    // Reached only by a value outside the enumerators; the result is then an empty string.
    return {};
}

std::optional<CouncilReceptionStance> councilFilterStance(CouncilStanceFilter filter)
{
    switch (filter) {
    case CouncilStanceFilter::all:
        return std::nullopt;
    case CouncilStanceFilter::full:
        return CouncilReceptionStance::full;
    case CouncilStanceFilter::partial:
        return CouncilReceptionStance::partial;
    case CouncilStanceFilter::rejected:
        return CouncilReceptionStance::rejected;
    }
    return std::nullopt;
}

QString councilFilterLabel(CouncilStanceFilter filter)
{
    const auto stance = councilFilterStance(filter);
    return stance ? councilStanceWord(*stance) : QStringLiteral("All");
}

QList<CouncilFilterPill> councilFilterPills(const std::set<CouncilReceptionStance> &stances, int councilCount)
{
    QList<CouncilFilterPill> pills;
    for (CouncilStanceFilter filter : {CouncilStanceFilter::all, CouncilStanceFilter::full, CouncilStanceFilter::partial,
                                       CouncilStanceFilter::rejected}) {
        const auto stance = councilFilterStance(filter);
        // The filter for all has no stance and so passes; a stance that no council holds gets no
        // pill.
        if (stance && !stances.contains(*stance))
            continue;
        QString text = councilFilterLabel(filter);
        // Only the pill for all carries the count, and only while there is a word for it: 7 gives
        // "All seven", 8 gives plain "All".
        if (!stance && !councilCountWord(councilCount).isEmpty())
            text += QLatin1Char(' ') + councilCountWord(councilCount);
        pills.append({filter, text});
    }
    // "All" beside a single stance offers no real choice: {full} makes two pills and returns none,
    // {full, partial} makes three and keeps them.
    if (pills.size() < 3)
        pills.clear();
    return pills;
}

QString councilDocumentCount(int count) { return QString::number(count) + QStringLiteral(" documents"); }

QString councilDossierSummary(const Council &council, int offline)
{
    // The first part counts all listed documents, pending ones too: 5 listed, 2 offline and 1
    // pending reads "5 documents · 2 offline · 1 not yet ingested".
    QStringList parts{councilDocumentCount(int(council.documents.size()))};
    if (offline > 0)
        parts.append(QString::number(offline) + QStringLiteral(" offline"));
    if (const auto pending = council.pendingDocuments(); !pending.isEmpty())
        parts.append(QString::number(pending.size()) + QStringLiteral(" not yet ingested"));
    return parts.join(QStringLiteral(" \u00b7 "));
}

QString councilDownloadLabel(const CouncilOfflineStatus &status, bool busy, std::optional<double> progress, bool online)
{
    // The order of the tests decides: running work hides the saved and offline texts. A fraction
    // of 0.4 with 5 available reads "Saving 2 of 5…"; busy without a fraction falls to the next
    // text.
    if (busy && progress)
        return QStringLiteral("Saving %1 of %2\u2026").arg(qRound64(std::round(*progress * status.available))).arg(status.available);
    if (busy)
        return QStringLiteral("Working\u2026");
    if (status.offline == status.available)
        return QStringLiteral("Saved offline \u00b7 tap to remove");
    if (!online)
        return QStringLiteral("Offline \u2014 connect to save");
    // Counts only what is still to fetch: 5 available with 2 offline offers "Save 3 documents for
    // offline".
    const int left = status.available - status.offline;
    return QStringLiteral("Save %1 %2 for offline").arg(left).arg(left == 1 ? QStringLiteral("document") : QStringLiteral("documents"));
}

QString councilNothingToSaveText(int pending)
{
    if (pending <= 0)
        return QStringLiteral("No documents listed for this council yet.");
    const QString phrase = pending == 1 ? QStringLiteral("This document is")
                                        : QStringLiteral("These %1 documents are").arg(pending);
    return phrase + QStringLiteral(" public domain and sourced, but not yet in the library \u2014 nothing to download yet.");
}

QString councilTopicLabel(const QString &topicId)
{
    QStringList words = topicId.split(QLatin1Char('-'));
    // The split keeps empty parts, which have no first character to raise, so "a--b" becomes "A
    // B" with both spaces.
    for (QString &word : words)
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

} // namespace lectorio
