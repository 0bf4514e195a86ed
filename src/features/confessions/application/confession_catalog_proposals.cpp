/*
 * Supplies the fixed list of proposed documents and filters what the catalogue shows. Live rows
 * are dropped by a set of hidden ids, while proposals are dropped once their id turns up among the
 * live rows or the built-in documents. Everything is matched by exact id, so a proposal must carry
 * the id its document will have when it arrives. Sizes are turned into text separately, in binary
 * units.
 */
#include "features/confessions/application/confession_catalog_proposals.h"

#include "constants/built_in_confessions.h"

#include <algorithm>

namespace lectorio {

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const QList<ConfessionCatalogProposal> &confessionCatalogProposals()
{
    static const QString kCreedNote = QStringLiteral("Creed text is obtainable from public-domain sources, but proof-text "
                                                     "mappings still need editorial curation.");
    // The rows are filled by position, so they must follow the field order of
    // ConfessionCatalogProposal. Most fields are plain strings, and two swapped ones would still
    // compile. The empty QString() in each row is sourceUrl.
    static const QList<ConfessionCatalogProposal> proposals{
        {QStringLiteral("apostles-creed"), QStringLiteral("Apostles’ Creed"), QStringLiteral("AC"), QStringLiteral("creed"),
         QStringLiteral("Ecumenical"), QStringLiteral("Patristic"), QStringLiteral("CRCNA"), QString(),
         QStringLiteral("Compact creed suited for high-frequency cross-reference use."),
         ConfessionProposalTrack::publicDomain, ConfessionProposalStatus::proofTextsPending, kCreedNote},
        {QStringLiteral("nicene-creed"), QStringLiteral("Nicene Creed"), QStringLiteral("NC"), QStringLiteral("creed"),
         QStringLiteral("Ecumenical"), QStringLiteral("Patristic"), QStringLiteral("CRCNA"), QString(),
         QStringLiteral("Ecumenical creed with Trinitarian and Christological utility."),
         ConfessionProposalTrack::publicDomain, ConfessionProposalStatus::proofTextsPending, kCreedNote},
        {QStringLiteral("belhar-confession"), QStringLiteral("Belhar Confession"), QStringLiteral("Belhar"),
         QStringLiteral("confession"), QStringLiteral("Reformed"), QStringLiteral("20th century"), QStringLiteral("CRCNA"),
         QString(), QStringLiteral("Shorter modern confession with a small ingestion footprint."),
         ConfessionProposalTrack::restricted, ConfessionProposalStatus::permissionRequired,
         QStringLiteral("Modern confession source requires permission review before enabling downloads.")},
    };
    return proposals;
}

const QSet<QString> &catalogHiddenConfessionIds() { return hiddenConfessionIds(); }

QList<ConfessionCatalogEntry> visibleCatalogEntries(const QList<ConfessionCatalogEntry> &rows)
{
    QList<ConfessionCatalogEntry> visible;
    for (const ConfessionCatalogEntry &row : rows)
        if (!catalogHiddenConfessionIds().contains(row.id))
            visible.push_back(row);
    return visible;
}

// Pass the full live list here, not the result of visibleCatalogEntries: a live row that is hidden
// would otherwise no longer hold back its proposal.
QList<ConfessionCatalogProposal> visibleCatalogProposals(const QList<ConfessionCatalogEntry> &live)
{
    QList<ConfessionCatalogProposal> visible;
    for (const ConfessionCatalogProposal &proposal : confessionCatalogProposals()) {
        const bool isLive = std::any_of(live.cbegin(), live.cend(),
                                        [&](const ConfessionCatalogEntry &row) { return row.id == proposal.id; });
        const bool builtIn = std::any_of(builtInConfessions().cbegin(), builtInConfessions().cend(),
                                         [&](const BuiltInConfession &b) { return b.id == proposal.id; });
        // Either match is enough to drop the proposal; those left keep the order of the fixed
        // list.
        if (!isLive && !builtIn)
            visible.push_back(proposal);
    }
    return visible;
}

// Units step by 1024 and only gigabytes keep a decimal: 3072 gives "3 KB", 5242880 gives "5 MB"
// and 1610612736 gives "1.5 GB".
QString formatCatalogSize(qint64 bytes)
{
    constexpr qint64 kMiB = 1024 * 1024;
    constexpr qint64 kGiB = kMiB * 1024;
    // Everything below one mebibyte is shown in KB, so zero reads "0 KB" and there is no plain
    // byte unit.
    if (bytes < kMiB)
        return QString::number(double(bytes) / 1024.0, 'f', 0) + QStringLiteral(" KB");
    if (bytes >= kGiB)
        return QString::number(double(bytes) / double(kGiB), 'f', 1) + QStringLiteral(" GB");
    return QString::number(double(bytes) / double(kMiB), 'f', 0) + QStringLiteral(" MB");
}

} // namespace lectorio
