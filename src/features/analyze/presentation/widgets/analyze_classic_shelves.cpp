#include "features/analyze/presentation/widgets/analyze_classic_shelves.h"

#include "features/analyze/presentation/widgets/analyze_card_grid.h"
#include "features/analyze/presentation/widgets/analyze_card_row.h"
#include "features/analyze/presentation/widgets/analyze_card_style.h"
#include "features/analyze/presentation/widgets/analyze_hue_squares.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "features/analyze/presentation/widgets/analyze_text_scale.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/reference_format.h"

#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr int kShelfSide = 20;
constexpr int kShelfRailRight = 56;
constexpr int kShelfGridCell = 150;

// The parts of one shelf card, top to bottom.
struct ShelfCardText {
    QString kicker;
    QString title;
    QString hook;
    QList<AnalyzeHue> hues;
};

struct ShelfCardLook {
    double radius = 15;
    ColourRole fill;
    QMargins inset{14, 12, 14, 12};
    KitTextStyle kicker;
    KitTextStyle title;
    KitTextStyle hook;
    int kickerGap = 5;
    int squareGap = 5;
};

ColourRole mutedText() { return [] { return AppColors::textMuted(); }; }
ColourRole secondaryText() { return [] { return AppColors::textSecondary(); }; }
ColourRole clusterGrey() { return [] { return QColor::fromRgba(0xFF8A93A3); }; }

ShelfCardLook classicCardLook(int titleLines)
{
    return ShelfCardLook{.radius = 15,
                         .fill = [] { return AppColors::surface(); },
                         .kicker = {.font = kitFont(10, 700, 1.0), .colour = mutedText(), .maxLines = 1},
                         .title = {.font = kitFont(13.5, 800), .maxLines = titleLines},
                         .hook = {.font = kitFont(11.5), .colour = secondaryText(), .maxLines = 1}};
}

ShelfCardLook clusterCardLook()
{
    return ShelfCardLook{.radius = 14,
                         .fill = [] { return AppColors::background(); },
                         .inset = {11, 10, 11, 10},
                         .kicker = {.font = kitFont(9.5, 800, 1.0), .colour = clusterGrey()},
                         .title = {.font = kitFont(13, 800), .maxLines = 2},
                         .hook = {.font = kitFont(11), .colour = secondaryText(), .maxLines = 1},
                         .kickerGap = 3,
                         .squareGap = 4};
}

QWidget *shelfCard(const ShelfCardText &text, const ShelfCardLook &look, std::function<void()> onTap,
                   std::optional<int> width)
{
    auto *box = new DecoratedBox(analyzeCardDecoration(look.fill, look.radius));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(look.inset);
    column->setSpacing(0);
    column->addWidget(new KitText(text.kicker, look.kicker));
    column->addSpacing(look.kickerGap);
    column->addWidget(new KitText(text.title, look.title));
    column->addSpacing(3);
    column->addWidget(new KitText(text.hook, look.hook));
    column->addStretch(1);
    column->addWidget(new AnalyzeHueSquares(text.hues, look.squareGap));
    auto *card = new AnalyzePressable(box, std::move(onTap), look.radius);
    if (width)
        card->setFixedWidth(*width);
    return card;
}

} // namespace

AnalyzeShelf::AnalyzeShelf(const Shape &shape, int total, bool alwaysLink, std::function<void()> onSeeAll, bool asGrid,
                           QWidget *parent)
    : QWidget(parent), _shape(shape), _header(nullptr), _rowHeight(int(std::lround(analyzeTextScale() * shape.height))),
      _grid(asGrid)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    std::optional<QString> link;
    if (alwaysLink || total >= 1)
        link = QStringLiteral("See all ") + QString::number(total);
    _header = new AnalyzeSectionHeader(shape.title, link, link ? std::move(onSeeAll) : std::function<void()>());
    auto *headerRow = new QWidget;
    auto *headerLayout = new QVBoxLayout(headerRow);
    headerLayout->setContentsMargins(kShelfSide, 0, kShelfSide, 0);
    headerLayout->addWidget(_header);
    column->addWidget(headerRow);
    column->addSpacing(10);
}

void AnalyzeShelf::setCards(const std::function<QWidget *(std::optional<int> width, int index)> &build, int count)
{
    for (int i = 0; i < count; ++i)
        _cards.append(build(_grid ? std::nullopt : std::optional<int>(_shape.cardWidth), i));
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (_grid)
        column->addWidget(new AnalyzeCardGrid(_rowHeight, _cards, QMargins(kShelfSide, 0, kShelfSide, 0),
                                              kShelfGridCell, _shape.gap));
    else
        column->addWidget(analyzeCardRow(_cards, _rowHeight, _shape.gap, QMargins(kShelfSide, 0, kShelfRailRight, 0)));
}

AnalyzeClassicVersesRail::AnalyzeClassicVersesRail(const QList<FeaturedVerse> &verses,
                                                   std::function<void(const FeaturedVerse &)> onTap, int total,
                                                   std::function<void()> onSeeAll, bool asGrid, QWidget *parent)
    : AnalyzeShelf({QStringLiteral("Classic verses"), 104, 210, 10}, total, false, std::move(onSeeAll), asGrid, parent)
{
    if (verses.isEmpty()) {
        hide();
        return;
    }
    setCards(
        [&](std::optional<int> width, int i) {
            const FeaturedVerse &verse = verses[i];
            return shelfCard({verse.kindLabel.toUpper(), abbreviateReferenceLabel(verse.ref.label()), verse.hook,
                              huesOfShares(verse.distribution)},
                             classicCardLook(1), [onTap, verse] { if (onTap) onTap(verse); }, width);
        },
        int(verses.size()));
}

AnalyzeClassicRail::AnalyzeClassicRail(const QList<AnalysisPair> &pairs, int total,
                                       std::function<void(const AnalysisPair &)> onTap, std::function<void()> onSeeAll,
                                       bool asGrid, QWidget *parent)
    : AnalyzeShelf({QStringLiteral("Classic pairs"), 126, 210, 10}, total, true, std::move(onSeeAll), asGrid, parent)
{
    setCards(
        [&](std::optional<int> width, int i) {
            const AnalysisPair &pair = pairs[i];
            return shelfCard({analyzeLinkTypeLabel(pair.type).toUpper(), pair.title(), pair.hook, huesOfShares(pair.themes)},
                             classicCardLook(2), [onTap, pair] { if (onTap) onTap(pair); }, width);
        },
        int(pairs.size()));
}

AnalyzeStarterClustersRail::AnalyzeStarterClustersRail(const QList<StarterCluster> &clusters,
                                                       std::function<void(const StarterCluster &)> onTap, int total,
                                                       std::function<void()> onSeeAll, bool asGrid, QWidget *parent)
    : AnalyzeShelf({QStringLiteral("Starter clusters"), 130, 200, 9}, total, false, std::move(onSeeAll), asGrid, parent)
{
    if (clusters.isEmpty()) {
        hide();
        return;
    }
    setCards(
        [&](std::optional<int> width, int i) {
            const StarterCluster &cluster = clusters[i];
            return shelfCard({cluster.label, cluster.title(), cluster.hook, cluster.hues}, clusterCardLook(),
                             [onTap, cluster] { if (onTap) onTap(cluster); }, width);
        },
        int(clusters.size()));
}

} // namespace lectorio
