#pragma once

#include "features/analyze/application/analyze_enums.h"
#include "services/analysis/passage_ref.h"

#include <QList>
#include <QString>

namespace lectorio {

// A named group of passages offered as one query.
struct StarterCluster final {
    // The kicker: "Creation · 3 TEXTS".
    QString label;
    QList<PassageRef> refs;
    // May be empty.
    QString hook;
    // The card's swatches, in asset order.
    QList<AnalyzeHue> hues;

    // The shortened labels joined with " + ".
    [[nodiscard]] QString title() const { return joinedShortLabels(refs); }
};

// The kicker of a cluster: the trimmed theme, " · ", the count and " TEXTS".
[[nodiscard]] QString starterClusterLabel(const QString &theme, qsizetype passageCount);

// What the hub shows when the clusters asset cannot be read or holds none.
[[nodiscard]] const QList<StarterCluster> &kFallbackStarterClusters();

} // namespace lectorio
