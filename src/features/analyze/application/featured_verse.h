#pragma once

#include "features/analyze/application/analysis_activity_history.h"

#include <QList>
#include <QString>

namespace lectorio {

// A verse or passage offered for analysis: a classic verse, or the verse and
// the analysis of the day.
struct FeaturedVerse final {
    PassageRef ref;
    // The kicker above the passage.
    QString kindLabel;
    // May be empty.
    QString hook;
    QList<ThemeShare> distribution;
    FeaturedAnalysisKind kind = FeaturedAnalysisKind::verse;
    // Further passages of a multi-passage item.
    QList<PassageRef> companions;

    // `ref` followed by the companions.
    [[nodiscard]] QList<PassageRef> allPassages() const;
    [[nodiscard]] bool isMultiPassage() const { return !companions.isEmpty(); }
};

} // namespace lectorio
