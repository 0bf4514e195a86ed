#pragma once

// The part of the Analyze hub below its setup column: the top card that fits
// the query's mode, the three shelves and the "Saved" and "Recent" history.
// A page shows all of it, only the discovery part (top card and shelves) or
// only the history. The top card cross-fades whenever the mode changes (and
// the weight kind in verse mode).

#include "features/analyze/application/analyze_home_data.h"
#include "features/analyze/application/analyze_query_state.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class AnalyzeSwitcher;

// What the host does on each tap; an action left empty does nothing.
struct AnalyzeSectionsActions {
    std::function<void()> onSeeAllPairs;
    std::function<void()> onSeeAllVerses;
    std::function<void()> onSeeAllClusters;
    std::function<void()> onOpenMyAnalyses;
    std::function<void()> onBrowseTopics;
    std::function<void(const RecentAnalysis &)> onRecentPair;
    std::function<void(const AnalysisPair &)> onPair;
    std::function<void(const StarterCluster &)> onCluster;
    std::function<void(const FeaturedVerse &)> onFeaturedVerse;
    std::function<void(const FeaturedTopicVerse &)> onTopicOfDay;
    std::function<void(const HeavyVerse &)> onHeavyVerse;
    std::function<void(const RecentVerse &)> onRecentVerse;
    std::function<void(const RecentCluster &)> onRecentCluster;
};

class AnalyzeContextualSections final : public QWidget {
    Q_OBJECT
public:
    // `asGrid` lays the shelves and heavy verses out as grids (the hub's
    // separate discovery page) instead of sideways rows.
    AnalyzeContextualSections(AnalyzeHomeData homeData, AnalyzeQueryState query, AnalyzeSectionsActions actions,
                              AnalyzeSectionsPart part = AnalyzeSectionsPart::all, bool asGrid = false,
                              QWidget *parent = nullptr);

    // Follows the query: a new mode (or weight kind in verse mode) cross-fades the top card.
    void setQuery(const AnalyzeQueryState &query);
    // Shows a newly loaded home data.
    void setHomeData(const AnalyzeHomeData &homeData);

    [[nodiscard]] const AnalyzeHomeData &homeData() const { return _homeData; }
    [[nodiscard]] AnalyzeSectionsPart part() const { return _part; }
    // The top card's holder; none for the history part.
    [[nodiscard]] AnalyzeSwitcher *topCard() const { return _topCard; }
    // The shelves and the history blocks, none when the part leaves them out.
    [[nodiscard]] QWidget *shelves() const { return _shelves; }
    [[nodiscard]] QWidget *history() const { return _history; }

private:
    [[nodiscard]] QWidget *buildTopCard() const;
    [[nodiscard]] QWidget *buildShelves() const;
    [[nodiscard]] QWidget *buildHistory() const;
    [[nodiscard]] QString topCardKey() const;
    void rebuildBlocks();

    AnalyzeHomeData _homeData;
    AnalyzeQueryState _query;
    AnalyzeSectionsActions _actions;
    AnalyzeSectionsPart _part;
    bool _asGrid;
    QVBoxLayout *_column;
    AnalyzeSwitcher *_topCard = nullptr;
    QWidget *_shelves = nullptr;
    QWidget *_history = nullptr;
};

} // namespace lectorio
