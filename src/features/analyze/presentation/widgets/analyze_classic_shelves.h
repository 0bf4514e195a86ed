#pragma once

// The hub's three shelves of ready-made queries: "Classic verses", "Classic
// pairs" and "Starter clusters". Each shows a header with a "See all N"
// link and its cards in a sideways row, or in a grid when `asGrid` (the
// hub's separate discovery page). Rows grow with the text scale.

#include "features/analyze/application/analysis_activity_history.h"
#include "features/analyze/application/featured_verse.h"
#include "features/analyze/application/starter_cluster.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class AnalyzeSectionHeader;

// What the shelves share: the header, the cards' layout and their height.
class AnalyzeShelf : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] AnalyzeSectionHeader *header() const { return _header; }
    // The cards, in order.
    [[nodiscard]] const QList<QWidget *> &cards() const { return _cards; }
    // Text scale × the shelf's height.
    [[nodiscard]] int rowHeight() const { return _rowHeight; }
    [[nodiscard]] bool isGrid() const { return _grid; }

protected:
    struct Shape {
        QString title;
        int height = 0;
        int cardWidth = 0;
        int gap = 0;
    };
    AnalyzeShelf(const Shape &shape, int total, bool alwaysLink, std::function<void()> onSeeAll, bool asGrid,
                 QWidget *parent);
    // Lays the cards out (each built for the width it gets, none in a grid).
    void setCards(const std::function<QWidget *(std::optional<int> width, int index)> &build, int count);

private:
    Shape _shape;
    AnalyzeSectionHeader *_header;
    QList<QWidget *> _cards;
    int _rowHeight;
    bool _grid;
};

class AnalyzeClassicVersesRail final : public AnalyzeShelf {
    Q_OBJECT
public:
    // No verses: the shelf shows nothing at all.
    AnalyzeClassicVersesRail(const QList<FeaturedVerse> &verses, std::function<void(const FeaturedVerse &)> onTap,
                             int total, std::function<void()> onSeeAll, bool asGrid = false, QWidget *parent = nullptr);
};

class AnalyzeClassicRail final : public AnalyzeShelf {
    Q_OBJECT
public:
    AnalyzeClassicRail(const QList<AnalysisPair> &pairs, int total, std::function<void(const AnalysisPair &)> onTap,
                       std::function<void()> onSeeAll, bool asGrid = false, QWidget *parent = nullptr);
};

class AnalyzeStarterClustersRail final : public AnalyzeShelf {
    Q_OBJECT
public:
    // No clusters: the shelf shows nothing at all.
    AnalyzeStarterClustersRail(const QList<StarterCluster> &clusters, std::function<void(const StarterCluster &)> onTap,
                               int total, std::function<void()> onSeeAll, bool asGrid = false,
                               QWidget *parent = nullptr);
};

} // namespace lectorio
