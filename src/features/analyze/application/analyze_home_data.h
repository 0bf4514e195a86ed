#pragma once

// Everything the Analyze hub shows besides its query, as one snapshot: the
// picks of the day, today's shelves with their totals, the built-in theme
// index, heavy verses and thread chips, and the user's saved and recent
// analyses grouped into verses, pairs and clusters.

#include "features/analyze/application/analysis_activity_history.h"
#include "features/analyze/application/featured_topic.h"
#include "features/analyze/application/featured_verse.h"
#include "features/analyze/application/heavy_verse.h"
#include "features/analyze/application/starter_cluster.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct ThreadChip final {
    QString label;
    AnalyzeHue hue = AnalyzeHue::sky;
};

struct AnalyzeHomeData final {
    AnalysisPair featuredPair;
    QList<AnalysisPair> classicPairs;
    int classicPairsTotal = 0;
    QList<ThemeIndexEntry> themeIndex;
    QList<RecentAnalysis> recentPairs;
    FeaturedVerse analysisOfDay;
    QList<HeavyVerse> heavyVerses;
    QList<StarterCluster> starterClusters;
    std::optional<FeaturedTopicVerse> topicOfDay;
    QList<FeaturedVerse> classicVerses;
    int classicVersesTotal = 0;
    int starterClustersTotal = 0;
    QList<RecentVerse> recentVerses;
    QList<RecentCluster> recentClusters;
    QList<RecentVerse> savedVerses;
    QList<RecentAnalysis> savedPairs;
    QList<RecentCluster> savedClusters;
    QList<ThreadChip> threadChips;
};

// Christophany, Divine Name, Covenant and Substitution with their counts.
[[nodiscard]] QList<ThemeIndexEntry> builtInAnalyzeThemeIndex();
// Romans 8:28 and Genesis 50:20, the heaviest verses of Providence.
[[nodiscard]] QList<HeavyVerse> builtInHeavyVerses();
// "Shared formless-void language" and "Spirit in creation".
[[nodiscard]] QList<ThreadChip> builtInThreadChips();

// "March 5": the English month and the day without a leading zero.
[[nodiscard]] QString analyzeDateLabel(const QDate &date);

} // namespace lectorio
