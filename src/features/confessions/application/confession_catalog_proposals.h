#pragma once

// The queued candidate documents the creed catalogue shows below its live
// rows, and the pure parts of that screen.

#include "models/catalog/confession_catalog_entry.h"

#include <QList>
#include <QSet>
#include <QString>

namespace lectorio {

enum class ConfessionProposalTrack { publicDomain = 0, restricted = 1 };
enum class ConfessionProposalStatus { permissionRequired = 0, proofTextsPending = 1 };

struct ConfessionCatalogProposal {
    QString id;
    QString title;
    QString abbreviation;
    QString kind;
    QString tradition;
    QString period;
    QString source;
    QString sourceUrl;
    QString summary;
    ConfessionProposalTrack track = ConfessionProposalTrack::publicDomain;
    ConfessionProposalStatus status = ConfessionProposalStatus::proofTextsPending;
    QString note;
};

[[nodiscard]] const QList<ConfessionCatalogProposal> &confessionCatalogProposals();

// The ids the catalogue's live list leaves out.
[[nodiscard]] const QSet<QString> &catalogHiddenConfessionIds();

// The rows whose ids are not hidden, in order.
[[nodiscard]] QList<ConfessionCatalogEntry> visibleCatalogEntries(const QList<ConfessionCatalogEntry> &rows);
// Proposals neither live nor built in.
[[nodiscard]] QList<ConfessionCatalogProposal> visibleCatalogProposals(const QList<ConfessionCatalogEntry> &live);

// "3 KB", "5 MB", "1.5 GB".
[[nodiscard]] QString formatCatalogSize(qint64 bytes);

} // namespace lectorio
