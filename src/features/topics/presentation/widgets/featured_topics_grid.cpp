/*
 * Shows the featured topics as a grid of tappable tiles under a header with a link to all topics.
 * The tiles are child widgets that hold the geometry and pointer feedback, but the grid paints
 * their faces in its own ground layer, so a tile's change has to be repainted through its parent.
 * Column count, tile count and tile height are functions of the width, shared by heightForWidth
 * and resizeEvent so that the reported height matches the placement. Tile i stands for featured
 * topic i throughout; tiles are added and removed at the end to keep that true.
 */
#include "features/topics/presentation/widgets/featured_topics_grid.h"

#include "features/topics/presentation/widgets/topic_tint_badge.h"
#include "shared/widgets/cards/card_pointer_feedback.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/painted_card.h"
#include "shared/widgets/effects/ground_layer.h"
#include "shared/widgets/effects/painted_list_card.h"
#include "shared/widgets/effects/shadow_caster.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>

namespace lectorio {
namespace {

constexpr int kFeaturedShortList = 12;
constexpr int kFeaturedHeaderGap = 12;
constexpr double kDesktopTileRadius = 14;
constexpr double kNarrowTileRadius = 16;
// A phone's tile is 0.82 as wide as high; in a wider window the cells widen
// and the tile keeps the height of a phone's widest one rather than growing
// into a tall block around one icon and a word.
constexpr int kNarrowTileMaxHeight = 112;

KitTextStyle desktopTileLabel()
{
    return {.font = kitFont(13, 600), .maxLines = 2, .lineHeight = 1.1, .alignment = Qt::AlignLeft | Qt::AlignVCenter};
}

KitTextStyle narrowTileLabel() { return {.font = kitFont(11.5, 600), .maxLines = 2, .alignment = Qt::AlignHCenter | Qt::AlignTop}; }

// The mark and the label side by side, centred on the tile's height.
void paintDesktopTileFace(QPainter &painter, const QRect &face, const FeaturedTopic &topic)
{
    constexpr int left = 12, right = 10, gap = 10, mark = 36;
    paintTopicTintBadge(painter, QRectF(face.left() + left, face.top() + (face.height() - mark) / 2, mark, mark), topic.color,
                        topic.icon, 20, 10);
    // What is left beside the mark: a face 200 wide leaves 200 − 12 − 10 − 10 − 36 = 132. A face
    // too narrow for the mark gives 0, not a negative width.
    const int width = std::max(0, face.width() - left - right - gap - mark);
    const KitTextStyle style = desktopTileLabel();
    // Capped at the face's height, so the centring below cannot put the label's top above the
    // tile.
    const int height = std::min(face.height(), KitText::heightFor(topic.label, style, width));
    KitText::paint(painter, topic.label, style,
                   QRectF(face.left() + left + mark + gap, face.top() + (face.height() - height) / 2, width, height));
}

// The icon over the label, the pair centred on the tile's height.
void paintNarrowTileFace(QPainter &painter, const QRect &face, const FeaturedTopic &topic)
{
    constexpr int side = 6, topBottom = 8, gap = 8, icon = 26;
    const int width = std::max(0, face.width() - 2 * side);
    const KitTextStyle style = narrowTileLabel();
    const int label = KitText::heightFor(topic.label, style, width);
    // The height left over after padding, icon, gap and label. A tile 112 high with a label of 28
    // leaves 34, so the icon starts 8 + 17 = 25 down. With nothing left over, the icon stays at
    // the top padding instead of moving up out of the tile.
    const int room = std::max(0, face.height() - 2 * topBottom - icon - gap - label);
    const int iconTop = face.top() + topBottom + (room + 1) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintIcon(painter, QRectF(face.left() + (face.width() - icon) / 2, iconTop, icon, icon), topic.icon, std::nullopt,
              topic.color, icon);
    painter.restore();
    KitText::paint(painter, topic.label, style, QRectF(face.left() + side, iconTop + icon + gap, width, label));
}

} // namespace

// Built on the first call and shared by reference afterwards. The order matters: a narrow grid
// shows the first 8 or 12, so the list has to keep at least 12 entries. The id is what taps report
// and names are looked up by, and it can differ from the label, as with "bible" and "Scripture".
const QList<FeaturedTopic> &featuredTopics()
{
    static const QList<FeaturedTopic> topics = {
        {QStringLiteral("prayer"), QStringLiteral("Prayer"), QStringLiteral("volunteer_activism"), QColor(0xFF3B5BA0u)},
        {QStringLiteral("grace"), QStringLiteral("Grace"), QStringLiteral("favorite_border"), QColor(0xFFD25C7Au)},
        {QStringLiteral("salvation"), QStringLiteral("Salvation"), QStringLiteral("health_and_safety_outlined"), QColor(0xFFD8A33Au)},
        {QStringLiteral("trinity"), QStringLiteral("Trinity"), QStringLiteral("change_history"), QColor(0xFF2E6BD6u)},
        {QStringLiteral("baptism"), QStringLiteral("Baptism"), QStringLiteral("water_drop_outlined"), QColor(0xFF2FA98Cu)},
        {QStringLiteral("discipleship"), QStringLiteral("Discipleship"), QStringLiteral("groups_outlined"), QColor(0xFF5E9B5Au)},
        {QStringLiteral("pastoral-care"), QStringLiteral("Pastoral Care"), QStringLiteral("diversity_1"), QColor(0xFFB07B3Eu)},
        {QStringLiteral("providence"), QStringLiteral("Providence"), QStringLiteral("back_hand_outlined"), QColor(0xFF8A63C4u)},
        {QStringLiteral("faith"), QStringLiteral("Faith"), QStringLiteral("wb_sunny_outlined"), QColor(0xFFCF8A2Eu)},
        {QStringLiteral("covenant"), QStringLiteral("Covenant"), QStringLiteral("handshake_outlined"), QColor(0xFF4E88C7u)},
        {QStringLiteral("justification"), QStringLiteral("Justification"), QStringLiteral("balance"), QColor(0xFFB65D8Cu)},
        {QStringLiteral("sanctification"), QStringLiteral("Sanctification"), QStringLiteral("auto_awesome"), QColor(0xFF3FA07Eu)},
        {QStringLiteral("atonement"), QStringLiteral("Atonement"), QStringLiteral("bloodtype_outlined"), QColor(0xFFB33A3Au)},
        {QStringLiteral("election"), QStringLiteral("Election"), QStringLiteral("how_to_reg_outlined"), QColor(0xFF6C5CC4u)},
        {QStringLiteral("adoption"), QStringLiteral("Adoption"), QStringLiteral("family_restroom"), QColor(0xFF3E8E9Eu)},
        {QStringLiteral("repentance"), QStringLiteral("Repentance"), QStringLiteral("autorenew"), QColor(0xFFC77D3Eu)},
        {QStringLiteral("holiness"), QStringLiteral("Holiness"), QStringLiteral("local_fire_department_outlined"), QColor(0xFFD46A4Au)},
        {QStringLiteral("assurance"), QStringLiteral("Assurance"), QStringLiteral("verified_outlined"), QColor(0xFF3B7BC0u)},
        {QStringLiteral("perseverance"), QStringLiteral("Perseverance"), QStringLiteral("timelapse"), QColor(0xFF6E8B3Du)},
        {QStringLiteral("bible"), QStringLiteral("Scripture"), QStringLiteral("menu_book_outlined"), QColor(0xFF9A6C3Au)},
        {QStringLiteral("church"), QStringLiteral("Church"), QStringLiteral("church_outlined"), QColor(0xFF7C6FB0u)},
        {QStringLiteral("resurrection"), QStringLiteral("Resurrection"), QStringLiteral("wb_twilight"), QColor(0xFFCBA13Cu)},
        {QStringLiteral("incarnation"), QStringLiteral("Incarnation"), QStringLiteral("child_care"), QColor(0xFF3F9AA0u)},
        {QStringLiteral("worship"), QStringLiteral("Worship"), QStringLiteral("music_note"), QColor(0xFF5E8FBFu)},
        {QStringLiteral("second-coming"), QStringLiteral("Second Coming"), QStringLiteral("cloud_outlined"), QColor(0xFF9B6BC8u)},
    };
    return topics;
}

FeaturedTopicTile::FeaturedTopicTile(const FeaturedTopic &topic, bool desktop, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _topic(topic), _desktop(desktop), _feedback(new CardPointerFeedback(this, std::move(onTap)))
{
    setObjectName(QStringLiteral("FeaturedTopicTile:") + topic.id);
    setAccessibleName(topic.label);
    const double radius = _desktop ? kDesktopTileRadius : kNarrowTileRadius;
    // The shape is worked out from rect() and the feedback when the caster asks, so it follows the
    // tile's size and pointer state.
    _caster = new ShadowCaster(
        *this, [this, radius] { return QList<CastShape>{_feedback->castShape(QRectF(rect()), CornerRadii::all(radius))}; },
        CardPointerFeedback::reach());
    // All three signals lead to the grid's repaint, because the face they alter is painted there
    // and not by this widget.
    connect(_feedback, &CardPointerFeedback::shadowsChanged, this, &FeaturedTopicTile::repaintInGrid);
    connect(_feedback, &CardPointerFeedback::liftChanged, this, &FeaturedTopicTile::repaintInGrid);
    connect(_feedback, &CardPointerFeedback::scaleChanged, this, &FeaturedTopicTile::repaintInGrid);
}

void FeaturedTopicTile::setLabel(const QString &label)
{
    if (label == _topic.label)
        return;
    _topic.label = label;
    setAccessibleName(label);
    repaintInGrid();
}

void FeaturedTopicTile::repaintInGrid()
{
    // The area includes the feedback's reach, since a lifted or scaled face and its shadow can
    // extend past the tile's own rectangle. paintTiles tests against the same widened rectangle;
    // the two have to stay alike.
    if (QWidget *grid = parentWidget())
        grid->update(QRectF(geometry()).marginsAdded(CardPointerFeedback::reach()).toAlignedRect());
    _caster->refresh();
}

void FeaturedTopicTile::paintInto(QPainter &painter) const
{
    const double radius = _desktop ? kDesktopTileRadius : kNarrowTileRadius;
    // geometry() is in the parent's coordinates, so the painter passed in has to be the grid's.
    const QRect face = geometry();
    paintCardFace(painter, QRectF(face), *_feedback, [&](QPainter &into) {
        paintBoxDecorationPicture(into, QRectF(face), stainedGlassCardDecoration(radius));
        if (_desktop)
            paintDesktopTileFace(into, face, _topic);
        else
            paintNarrowTileFace(into, face, _topic);
    });
}

NarrowFeaturedLayout narrowFeaturedLayout(int width)
{
    // One column per 175 of width, held between 4 and 8: 380 gives 2, raised to 4, with 8 tiles in
    // two rows; 900 gives 5, with 12 tiles in rows of 5, 5 and 2. Four columns last until a width
    // of 875.
    const int columns = std::clamp(width / 175, 4, 8);
    return {columns, columns == 4 ? 8 : kFeaturedShortList};
}

FeaturedTopicsGrid::FeaturedTopicsGrid(bool desktop, std::function<void(const QString &)> onTopicTap,
                                       std::function<void()> onViewAll, QWidget *parent)
    : QWidget(parent), _desktop(desktop), _onTopicTap(std::move(onTopicTap))
{
    setObjectName(QStringLiteral("FeaturedTopicsGrid"));
    // The faces go over the shadows cast onto the grid.
    GroundLayer::of(*this).add(*this, GroundLayer::Pass::cards,
                               [this](QPainter &painter, const QRegion &dirty) { paintTiles(painter, dirty); });
    _header = new QWidget(this);
    auto *row = flushRow(_header);
    row->addWidget(new KitText(QStringLiteral("Browse Topics"), {.font = kitFont(19, 700), .wrap = false}), 1);
    auto *viewAll = new TapSurface(std::move(onViewAll));
    viewAll->setObjectName(QStringLiteral("FeaturedTopicsViewAll"));
    auto *link = flushRow(viewAll, 2);
    link->addWidget(new KitText(QStringLiteral("View all"), {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false}));
    link->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::textMuted));
    row->addWidget(viewAll);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Creates tiles before the first resize, from a typical width. The desktop count does not
    // depend on the width, and 380 gives a narrow grid its 8 tiles; resizeEvent corrects the count
    // for the real width.
    fitTileCount(desktop ? 1120 : 380);
}

int FeaturedTopicsGrid::columnsFor(int width) const
{
    if (!_desktop)
        return narrowFeaturedLayout(width).columns;
    // Divides the width by one tile plus its gap and rounds up, so one pixel past n such steps
    // already gives n + 1 columns. The minimum of 1 covers a width of 0, as callers divide by the
    // result.
    return std::max(1, (width + kGap + kDesktopTileMaxWidth - 1) / (kDesktopTileMaxWidth + kGap));
}

int FeaturedTopicsGrid::tileCountFor(int width) const
{
    return _desktop ? int(featuredTopics().size()) : narrowFeaturedLayout(width).tiles;
}

int FeaturedTopicsGrid::tileHeightFor(int width) const
{
    if (_desktop)
        return kDesktopTileHeight;
    const int columns = columnsFor(width);
    const double cell = (width - (columns - 1) * kGap) / double(columns);
    // A cell 90 wide gives a tile 109 high; one 160 wide would give 195 and is held at 112.
    return std::min(int(cell / 0.82), kNarrowTileMaxHeight);
}

int FeaturedTopicsGrid::gridTop() const { return _header->sizeHint().height() + kFeaturedHeaderGap; }

int FeaturedTopicsGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    // Rounds up, so a part-filled last row counts: 12 tiles in 5 columns make 3 rows, with 2 gaps
    // between them.
    const int rows = (tileCountFor(width) + columns - 1) / columns;
    return gridTop() + rows * tileHeightFor(width) + std::max(0, rows - 1) * kGap;
}

// Until the widget has a width, the height is worked out for 400.
QSize FeaturedTopicsGrid::sizeHint() const { return {width() > 0 ? width() : 400, heightForWidth(width() > 0 ? width() : 400)}; }

void FeaturedTopicsGrid::fitTileCount(int width)
{
    // The tiles shown at both widths stay, with the one a user points at or holds the keys on.
    const int count = tileCountFor(width);
    // Removes from the end, which keeps the remaining tiles matched to their topics by index.
    while (_tiles.size() > count)
        delete _tiles.takeLast();
    for (qsizetype i = _tiles.size(); i < count; ++i) {
        FeaturedTopic topic = featuredTopics()[i];
        // Names given earlier through showNames apply to tiles created later, for example when the
        // window widens.
        topic.label = _names.value(topic.id, topic.label);
        // Holds its own copies of the callback and the id, because the local topic is gone by the
        // time of a tap. An empty callback makes the tap do nothing.
        auto onTap = [tap = _onTopicTap, id = topic.id] {
            if (tap)
                tap(id);
        };
        auto *tile = new FeaturedTopicTile(topic, _desktop, onTap, this);
        // Qt leaves a child hidden when it is added to a parent that is already visible.
        tile->show();
        _tiles.append(tile);
    }
}

void FeaturedTopicsGrid::showNames(const QHash<QString, QString> &nameById)
{
    // Kept for tiles that fitTileCount has yet to create. An id without an entry falls back to the
    // built-in label, so an empty hash restores them all.
    _names = nameById;
    // Tile i shows featured topic i.
    for (qsizetype i = 0; i < _tiles.size(); ++i)
        _tiles[i]->setLabel(_names.value(featuredTopics()[i].id, featuredTopics()[i].label));
}

void FeaturedTopicsGrid::resizeEvent(QResizeEvent *)
{
    const int w = width();
    // Comes first, so the loop below also places tiles that were just added.
    fitTileCount(w);
    _columns = columnsFor(w);
    _header->setGeometry(0, 0, w, _header->sizeHint().height());
    // Kept fractional and cut to whole pixels per tile, so the rounding loss does not add up
    // across the columns.
    const double cell = (w - (_columns - 1) * kGap) / double(_columns);
    const int tileHeight = tileHeightFor(w);
    for (int i = 0; i < _tiles.size(); ++i) {
        const int r = i / _columns;
        const int c = i % _columns;
        _tiles[i]->setGeometry(int(c * (cell + kGap)), gridTop() + r * (tileHeight + kGap), int(cell), tileHeight);
    }
    // Asks the parent layout for the height this width needs. Once the height matches, nothing
    // more is requested, so the resizing settles.
    if (height() != heightForWidth(w))
        updateGeometry();
}

void FeaturedTopicsGrid::paintTiles(QPainter &painter, const QRegion &dirty) const
{
    // Skips tiles whose widened rectangle lies outside the dirty region, so a hover on one tile
    // repaints that tile and the neighbours its shadow can touch.
    for (const FeaturedTopicTile *tile : std::as_const(_tiles))
        if (dirty.intersects(QRectF(tile->geometry()).marginsAdded(CardPointerFeedback::reach()).toAlignedRect()))
            tile->paintInto(painter);
}

} // namespace lectorio
