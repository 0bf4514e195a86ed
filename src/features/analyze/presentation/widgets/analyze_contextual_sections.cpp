/*
 * Stacks the top card, the shelves and the history in one column, all built from the widget's own
 * copies of the home data and the query. A query change reaches only the top card, because the
 * other two blocks read nothing from the query. New home data replaces all the blocks the part
 * includes. The top card goes to its switcher together with a key made from the query, while
 * shelves and history are torn down and appended again.
 */
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"

#include "features/analyze/presentation/widgets/analyze_classic_shelves.h"
#include "features/analyze/presentation/widgets/analyze_history_list.h"
#include "features/analyze/presentation/widgets/analyze_mode_sections.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

constexpr int kSectionsSide = 20;
constexpr int kShelfGap = 17;

// Insets a single block from the sides. The top card and the history lists go through here, but
// the shelves are added directly and so reach the column's full width.
QWidget *insetSides(QWidget *child)
{
    auto *holder = new QWidget;
    auto *column = paddedColumn(holder, QMargins(kSectionsSide, 0, kSectionsSide, 0), 0);
    column->addWidget(child);
    return holder;
}

// With one passage picked, index 0 gives its label and index 1 gives nothing, so a card can tell
// an empty slot from a filled one.
std::optional<QString> labelAt(const AnalyzeQueryState &query, qsizetype index)
{
    if (index >= query.passages.size())
        return std::nullopt;
    return query.passages[index].label();
}

} // namespace

// For the history part `_topCard` stays null, which is why both setters test it before they show a
// new card.
AnalyzeContextualSections::AnalyzeContextualSections(AnalyzeHomeData homeData, AnalyzeQueryState query,
                                                     AnalyzeSectionsActions actions, AnalyzeSectionsPart part,
                                                     bool asGrid, QWidget *parent)
    : QWidget(parent), _homeData(std::move(homeData)), _query(std::move(query)), _actions(std::move(actions)),
      _part(part), _asGrid(asGrid), _column(new QVBoxLayout(this))
{
    // Without this the layout would take its margins and spacing from the style; the gaps here
    // come from the blocks themselves.
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    if (_part != AnalyzeSectionsPart::history) {
        _topCard = new AnalyzeSwitcher(250ms, 250ms);
        _topCard->show(buildTopCard(), topCardKey());
        _column->addWidget(insetSides(_topCard));
    }
    rebuildBlocks();
}

// Names the kind of card, not its content: mode 2 alone gives "2", and verse mode with value 0 and
// weight kind 1 gives "0|1". The passages are left out, so picking another one in the same mode
// gives the same key.
QString AnalyzeContextualSections::topCardKey() const
{
    const AnalyzeMode mode = _query.mode();
    QString key = QString::number(int(mode));
    if (mode == AnalyzeMode::verseWeight)
        key += QLatin1Char('|') + QString::number(int(_query.weightKind));
    return key;
}

// Returns a card without a parent, for the switcher to take. The verse weight case leaves the
// switch because it splits once more by weight kind below. The topic card is the one that gets no
// anchor passage.
QWidget *AnalyzeContextualSections::buildTopCard() const
{
    const std::optional<QString> anchor = labelAt(_query, 0);
    switch (_query.mode()) {
    case AnalyzeMode::synthesis:
        return new AnalyzeSynthesisSection(_homeData, anchor, int(_query.passages.size()));
    case AnalyzeMode::reference:
        return new AnalyzeReferenceSection(_query.referenceType, anchor, labelAt(_query, 1));
    case AnalyzeMode::verseWeight:
        break;
    }
    if (_query.weightKind == WeightKind::topic)
        return new AnalyzeTopicWeightSection(_homeData, _actions.onHeavyVerse, _actions.onTopicOfDay,
                                             _actions.onBrowseTopics, _asGrid);
    return new AnalyzeVerseWeightSection(_homeData, anchor, _actions.onFeaturedVerse);
}

QWidget *AnalyzeContextualSections::buildShelves() const
{
    auto *block = new QWidget;
    auto *column = flushColumn(block, 0);
    const QList<QWidget *> shelves{
        new AnalyzeClassicVersesRail(_homeData.classicVerses, _actions.onFeaturedVerse, _homeData.classicVersesTotal,
                                     _actions.onSeeAllVerses, _asGrid),
        new AnalyzeClassicRail(_homeData.classicPairs, _homeData.classicPairsTotal, _actions.onPair,
                               _actions.onSeeAllPairs, _asGrid),
        new AnalyzeStarterClustersRail(_homeData.starterClusters, _actions.onCluster, _homeData.starterClustersTotal,
                                       _actions.onSeeAllClusters, _asGrid)};
    for (QWidget *shelf : shelves) {
        // An empty shelf shows nothing, not even its gap.
        if (!shelf->isHidden())
            column->addSpacing(kShelfGap);
        // Added even when hidden, so that the block owns every shelf and deletes it with itself.
        column->addWidget(shelf);
    }
    return block;
}

// The saved and the recent list share the same callbacks, so the host can't tell from the call
// which of the two was tapped.
QWidget *AnalyzeContextualSections::buildHistory() const
{
    auto *block = new QWidget;
    auto *column = flushColumn(block, 0);
    column->addWidget(insetSides(new AnalyzeHistoryList(
        QStringLiteral("Saved"), _homeData.savedVerses, _homeData.savedPairs, _homeData.savedClusters,
        _actions.onRecentVerse, _actions.onRecentPair, _actions.onRecentCluster, _actions.onOpenMyAnalyses)));
    column->addWidget(insetSides(new AnalyzeHistoryList(
        QStringLiteral("Recent"), _homeData.recentVerses, _homeData.recentPairs, _homeData.recentClusters,
        _actions.onRecentVerse, _actions.onRecentPair, _actions.onRecentCluster, _actions.onOpenMyAnalyses)));
    return block;
}

// Both blocks are replaced together because addWidget appends: new shelves added alone would end
// up below a history that stayed. On the first run both pointers are null and the loop does
// nothing.
void AnalyzeContextualSections::rebuildBlocks()
{
    for (QWidget *old : {_shelves, _history}) {
        if (!old)
            continue;
        // The old block leaves the layout at once but is deleted later, so code still running
        // inside it can finish and the new block doesn't share the column with it.
        _column->removeWidget(old);
        hideAndDeleteLater(old);
    }
    _shelves = _part == AnalyzeSectionsPart::history ? nullptr : buildShelves();
    _history = _part == AnalyzeSectionsPart::discovery ? nullptr : buildHistory();
    if (_shelves)
        _column->addWidget(_shelves);
    if (_history)
        _column->addWidget(_history);
}

void AnalyzeContextualSections::setQuery(const AnalyzeQueryState &query)
{
    // Stored before the card is built, since buildTopCard() and topCardKey() read the member and
    // not the argument.
    _query = query;
    if (_topCard)
        _topCard->show(buildTopCard(), topCardKey());
}

// The key depends on the query alone, so the card with the new data is shown under the key already
// in use.
void AnalyzeContextualSections::setHomeData(const AnalyzeHomeData &homeData)
{
    _homeData = homeData;
    if (_topCard)
        _topCard->show(buildTopCard(), topCardKey());
    rebuildBlocks();
}

} // namespace lectorio
