/*
 * Builds the shelves on one shared base: the base constructor makes the header and works out the
 * row height, then the derived constructor passes setCards a function that makes each card. A card
 * is a face painted directly, without child labels, inside a pressable that handles the tap. The
 * same faces serve the scrolling row and the grid; what differs is whether the card gets a fixed
 * width. Items and callbacks are copied into the tap handlers, so the lists passed in may go away
 * after construction.
 */
#include "features/analyze/presentation/widgets/analyze_classic_shelves.h"

#include "features/analyze/presentation/widgets/analyze_card_grid.h"
#include "features/analyze/presentation/widgets/analyze_card_row.h"
#include "features/analyze/presentation/widgets/analyze_card_style.h"
#include "features/analyze/presentation/widgets/analyze_hue_squares.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "features/analyze/presentation/widgets/analyze_text_scale.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/reference_format.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr int kShelfSide = 20;
// Wider than the 44 fade that analyzeCardRow lays over the strip, so the last card can be scrolled
// clear of it.
constexpr int kShelfRailRight = 56;
constexpr int kShelfGridCell = 150;

// These return functions rather than colours, so a card painted after a theme change picks up the
// new value; clusterGrey is the same in each theme.
ColourRole mutedText() { return [] { return AppColors::textMuted(); }; }
ColourRole secondaryText() { return [] { return AppColors::textSecondary(); }; }
ColourRole clusterGrey() { return [] { return QColor::fromRgba(0xFF8A93A3); }; }

// Verses and pairs share this look and differ in how many lines the title may take: one for
// verses, two for pairs.
AnalyzeShelfCard::Look classicCardLook(int titleLines)
{
    return AnalyzeShelfCard::Look{.radius = 15,
                                  .fill = [] { return AppColors::surface(); },
                                  .kicker = {.font = kitFont(10, 700, 1.0), .colour = mutedText(), .maxLines = 1},
                                  .title = {.font = kitFont(13.5, 800), .maxLines = titleLines},
                                  .hook = {.font = kitFont(11.5), .colour = secondaryText(), .maxLines = 1}};
}

AnalyzeShelfCard::Look clusterCardLook()
{
    return AnalyzeShelfCard::Look{.radius = 14,
                                  .fill = [] { return AppColors::background(); },
                                  .inset = {11, 10, 11, 10},
                                  .kicker = {.font = kitFont(9.5, 800, 1.0), .colour = clusterGrey()},
                                  .title = {.font = kitFont(13, 800), .maxLines = 2},
                                  .hook = {.font = kitFont(11), .colour = secondaryText(), .maxLines = 1},
                                  .kickerGap = 3,
                                  .squareGap = 4};
}

// Without a width the card stays free to be sized by the grid; with one it is fixed for the
// scrolling row.
QWidget *shelfCard(AnalyzeShelfCard *face, double radius, std::function<void()> onTap, std::optional<int> width)
{
    auto *card = new AnalyzePressable(face, std::move(onTap), radius);
    if (width)
        card->setFixedWidth(*width);
    return card;
}

} // namespace

AnalyzeShelfCard::AnalyzeShelfCard(QString kicker, QString title, QString hook, QList<AnalyzeHue> hues, Look look,
                                   QWidget *parent)
    : QWidget(parent), _kicker(std::move(kicker)), _title(std::move(title)), _hook(std::move(hook)),
      _hues(std::move(hues)), _look(std::move(look))
{
}

// Paints the texts from the top down, each KitText::paint result moving y on to the next text.
// With a top inset of 10, a kicker 12 high and a gap of 3, the title starts at y = 25.
void AnalyzeShelfCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintBoxDecoration(painter, QRectF(rect()), analyzeCardDecoration(_look.fill, _look.radius)(), false);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF inside = QRectF(rect()).marginsRemoved(_look.inset.toMarginsF());
    double y = inside.top();
    y += KitText::paint(painter, _kicker, _look.kicker, {inside.left(), y, inside.width(), 0}) + _look.kickerGap;
    y += KitText::paint(painter, _title, _look.title, {inside.left(), y, inside.width(), 0}) + 3;
    KitText::paint(painter, _hook, _look.hook, {inside.left(), y, inside.width(), 0});
    // The squares are measured from the bottom edge and not from y, so they line up along a row
    // whether a title takes one line or two. The shelf's height and the looks' line limits are
    // what leave room for them.
    paintAnalyzeHueSquares(painter, QPointF(inside.left(), inside.bottom() - kAnalyzeHueSquare), _hues, _look.squareGap);
}

// Adds the header first, with side padding of its own, because the cards below must reach the full
// width of the shelf to scroll edge to edge. The row height is rounded to whole pixels: a height
// of 126 at a text scale of 1.2 gives 151.2, so 151. It is worked out before any card is built.
AnalyzeShelf::AnalyzeShelf(const Shape &shape, int total, bool alwaysLink, std::function<void()> onSeeAll, bool asGrid,
                           QWidget *parent)
    : QWidget(parent), _shape(shape), _header(nullptr), _rowHeight(int(std::lround(analyzeTextScale() * shape.height))),
      _grid(asGrid)
{
    auto *column = flushColumn(this, 0);
    std::optional<QString> link;
    // With alwaysLink a total of 0 still reads "See all 0"; otherwise the link is dropped.
    if (alwaysLink || total >= 1)
        link = QStringLiteral("See all ") + QString::number(total);
    // A header without a link gets an empty callback too, so the two go together.
    _header = new AnalyzeSectionHeader(shape.title, link, link ? std::move(onSeeAll) : std::function<void()>());
    auto *headerRow = new QWidget;
    auto *headerLayout = new QVBoxLayout(headerRow);
    headerLayout->setContentsMargins(kShelfSide, 0, kShelfSide, 0);
    headerLayout->addWidget(_header);
    column->addWidget(headerRow);
    column->addSpacing(10);
}

// Meant to be called once, from a derived constructor: a second call would append to _cards and
// add another grid or row holding the earlier cards as well. The build function runs before this
// returns, so it may capture the caller's locals by reference.
void AnalyzeShelf::setCards(const std::function<QWidget *(std::optional<int> width, int index)> &build, int count)
{
    for (int i = 0; i < count; ++i)
        _cards.append(build(_grid ? std::nullopt : std::optional<int>(_shape.cardWidth), i));
    // The cast relies on the column that the constructor put on this widget being a QVBoxLayout.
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
    // The base has already built the header, so the whole shelf is hidden. An explicit hide also
    // holds when the parent is shown later, and cards() stays empty.
    if (verses.isEmpty()) {
        hide();
        return;
    }
    setCards(
        [&](std::optional<int> width, int i) {
            const FeaturedVerse &verse = verses[i];
            auto *face = new AnalyzeShelfCard(verse.kindLabel.toUpper(), abbreviateReferenceLabel(verse.ref.label()),
                                              verse.hook, huesOfShares(verse.distribution), classicCardLook(1));
            // The tap comes long after the constructor has returned, so the callback and the verse
            // are captured by value. The 15 repeats the radius in classicCardLook and should
            // change with it.
            return shelfCard(face, 15, [onTap, verse] { if (onTap) onTap(verse); }, width);
        },
        int(verses.size()));
}

// Unlike the other two shelves this one has no early return for an empty list: the header and its
// link stay, above a row or grid without cards.
AnalyzeClassicRail::AnalyzeClassicRail(const QList<AnalysisPair> &pairs, int total,
                                       std::function<void(const AnalysisPair &)> onTap, std::function<void()> onSeeAll,
                                       bool asGrid, QWidget *parent)
    : AnalyzeShelf({QStringLiteral("Classic pairs"), 126, 210, 10}, total, true, std::move(onSeeAll), asGrid, parent)
{
    setCards(
        [&](std::optional<int> width, int i) {
            const AnalysisPair &pair = pairs[i];
            // The hues are derived from the pair's theme shares, while the title is used as the
            // pair gives it, without the abbreviation applied to verses.
            auto *face = new AnalyzeShelfCard(analyzeLinkTypeLabel(pair.type).toUpper(), pair.title(), pair.hook,
                                              huesOfShares(pair.themes), classicCardLook(2));
            return shelfCard(face, 15, [onTap, pair] { if (onTap) onTap(pair); }, width);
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
            // The label and hues go in as they are: no upper-casing and no hues worked out from
            // shares, as the other shelves do.
            auto *face = new AnalyzeShelfCard(cluster.label, cluster.title(), cluster.hook, cluster.hues, clusterCardLook());
            return shelfCard(face, 14, [onTap, cluster] { if (onTap) onTap(cluster); }, width);
        },
        int(clusters.size()));
}

} // namespace lectorio
