/*
 * Builds a tab switcher as a frame, a gliding thumb and four tiles, with all motion taken from the
 * controller. Taps and keys do no more than call animateTo; the picture changes when the
 * controller emits ticked and follow runs. That method turns the controller's travel into a box
 * and colour for the thumb and an emphasis for each tile. The thumb and tiles store what they are
 * given and repaint, running no transition of their own here. Resizing lays out the cells and then
 * calls follow again, because the thumb's box depends on the width.
 */
#include "features/journal/presentation/widgets/journal_segmented_grid.h"

#include "features/journal/application/journal_tab_controller.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Equals the thumb's radius of 12 plus the grid's inset of 5, so the two curves keep an even
// distance around a shared corner.
constexpr double kTabFrameRadius = 17;
constexpr double kTabThumbRadius = 12;
constexpr double kTabBadgeSize = 28;
constexpr double kTabBadgeGap = 9;
constexpr double kTabTileSideInset = 8;

void paintJournalGlyphBadge(QPainter &painter, const QRectF &box, const JournalTabSpec &spec, double emphasis)
{
    painter.save();
    const QPointF centre = box.center();
    const double scale = 1 + 0.08 * emphasis;
    // Moving the origin to the centre and back makes the badge grow around its own middle; scaling
    // alone would also push it away from the widget's top left corner.
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    const CornerRadii radii = CornerRadii::all(9);
    paintBoxShadows(painter, box, radii,
                    {BoxShadow{withAlpha(spec.hue, 0.18 + 0.27 * emphasis), {0, 2}, 4 + 6 * emphasis, 0}});
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, lerpColor(spec.hue, Qt::white, 0.16));
    gradient.setColorAt(1, lerpColor(spec.hue, Qt::black, 0.14));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(box, 9, 9);
    const QRectF glyph(box.center() - QPointF(8, 8), QSizeF(16, 16));
    // The dark copy goes first and one pixel lower, so the white glyph covers all but a thin
    // shadow.
    paintIcon(painter, glyph.translated(0, 1), spec.icon, std::nullopt, QColor(0, 0, 0, 0x40), 16);
    paintIcon(painter, glyph, spec.icon, std::nullopt, Qt::white, 16);
    painter.restore();
}

} // namespace

// The badge and label row of a tile, painted from the tile's state.
class JournalTabTileFace final : public QWidget {
public:
    explicit JournalTabTileFace(JournalTabTile &tile) : _tile(tile) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Every tile gets the same content width, so the badges of one column line up whatever the
        // label lengths. In a tile 200 wide with content of 110, the room is 184, the row starts
        // at 45, and the label gets 73 pixels from 82 on.
        const double room = std::max(0.0, width() - 2 * kTabTileSideInset);
        const double row = std::min(double(_tile._contentWidth), room);
        const double left = (width() - row) / 2;
        const QRectF badge(left, (height() - kTabBadgeSize) / 2, kTabBadgeSize, kTabBadgeSize);
        paintJournalGlyphBadge(painter, badge, _tile._spec, _tile._emphasis);
        const QRectF label(badge.right() + kTabBadgeGap, 0, std::max(0.0, row - kTabBadgeSize - kTabBadgeGap), height());
        QFont font = journalTabLabelStyle(_tile.labelBold());
        // One line, shrunk to fit.
        const double advance = kitTextAdvance(_tile._spec.label, font);
        // The pixel size shrinks by the ratio of room to text, rounded down: size 14 with an
        // advance of 90 in 60 pixels becomes 9. It stops at 8.
        if (advance > label.width() && advance > 0)
            font.setPixelSize(std::max(8, int(std::floor(fontPixelSize(font) * label.width() / advance))));
        painter.setFont(font);
        painter.setPen(_tile.labelColour());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _tile._spec.label);
    }

private:
    JournalTabTile &_tile;
};

const QList<JournalTabSpec> &journalTabSpecs()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. A
    // spec's position is the index passed to animateTo and looked up by follow, so reordering the
    // list changes which tab a tile opens.
    static const QList<JournalTabSpec> specs{
        {QColor::fromRgba(0xFF8E72E8), QStringLiteral("auto_awesome_rounded"), QStringLiteral("Summary")},
        {QColor::fromRgba(0xFF1E9E91), QStringLiteral("graphic_eq_rounded"), QStringLiteral("Transcript")},
        {QColor::fromRgba(0xFFC98516), QStringLiteral("menu_book_rounded"), QStringLiteral("References")},
        {QColor::fromRgba(0xFFDB5A78), QStringLiteral("quiz_rounded"), QStringLiteral("Quiz")}};
    return specs;
}

QColor journalTabThumbFill(const QColor &hue)
{
    // The mixed colour serves twice: the thumb is painted with it, and the tiles choose a legible
    // label colour against it.
    const double opacity = AppColors::brightness() == Brightness::dark ? 0.22 : 0.16;
    return compositeOver(withAlpha(hue, opacity), AppColors::surfaceLight());
}

QFont journalTabLabelStyle(bool bold) { return kitFont(14, bold ? 700 : 600); }

JournalTabThumb::JournalTabThumb(QWidget *parent) : QWidget(parent)
{
    // The thumb's widget covers the whole grid, including the inset the tiles leave free, so it
    // must not take the mouse itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void JournalTabThumb::setThumb(QRectF box, QColor hue, QColor fill, double scale)
{
    _box = box;
    _hue = hue;
    _fill = fill;
    _scale = scale;
    update();
}

void JournalTabThumb::paintEvent(QPaintEvent *)
{
    // No box has been set yet, or the grid has no inner width to give it.
    if (_box.isEmpty())
        return;
    SmoothPainter painter(this);
    const QPointF centre = _box.center();
    painter.translate(centre);
    painter.scale(_scale, _scale);
    painter.translate(-centre);
    paintBoxShadows(painter, _box, CornerRadii::all(kTabThumbRadius), {BoxShadow{withAlpha(_hue, 0.30), {0, 4}, 14, -2}});
    QLinearGradient gradient(_box.topLeft(), _box.bottomLeft());
    gradient.setColorAt(0, lerpColor(_fill, Qt::white, 0.10));
    gradient.setColorAt(1, _fill);
    painter.setBrush(gradient);
    painter.setPen(QPen(withAlpha(_hue, 0.60), 1.2));
    painter.drawRoundedRect(_box, kTabThumbRadius, kTabThumbRadius);
}

// The face is created while the tile is still being constructed; that works because it just keeps
// the reference and reads the tile when painting. The spec parameter has been moved from by the
// time the body runs, hence the use of _spec there.
JournalTabTile::JournalTabTile(JournalTabSpec spec, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _spec(std::move(spec)), _face(new JournalTabTileFace(*this))
{
    setObjectName(QStringLiteral("journal-tab-") + _spec.label.toLower());
    _bounce = new PressBounce(_face, std::move(onTap), {.pressedScale = 0.92, .hoverScale = 1.03});
    auto *column = flushColumn(this);
    column->addWidget(_bounce);
    setSemantics(this, _spec.label, true);
}

void JournalTabTile::setState(double emphasis, bool selected, QColor fill, int contentWidth)
{
    // follow calls this for every tile on every tick, so a tile whose values did not change skips
    // the repaint.
    if (emphasis == _emphasis && selected == _selected && fill == _fill && contentWidth == _contentWidth)
        return;
    // Accessibility hears of a real change of selection, not of each animation step.
    if (selected != _selected)
        setSemanticsSelected(this, selected);
    _emphasis = emphasis;
    _selected = selected;
    _fill = fill;
    _contentWidth = contentWidth;
    _face->update();
}

QColor JournalTabTile::labelColour() const
{
    // Emphasis 0 gives the secondary text colour and 1 the colour legible on the thumb, with a
    // blend between. Until the first setState the fill is invalid, and the surface colour stands
    // in.
    return lerpColor(AppColors::textSecondary(), legibleOn(_fill.isValid() ? _fill : AppColors::surface()), _emphasis);
}

// The thumb is created before the tiles because sibling widgets stack in creation order; made
// later, it would cover the badges and labels.
JournalSegmentedGrid::JournalSegmentedGrid(JournalTabController &controller, QWidget *parent)
    : QWidget(parent), _controller(controller), _thumb(new JournalTabThumb(this))
{
    setObjectName(QStringLiteral("JournalSegmentedGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kInnerHeight + 2 * kInset);
    const QList<JournalTabSpec> &specs = journalTabSpecs();
    for (int i = 0; i < specs.size(); ++i)
        _tiles.append(new JournalTabTile(specs[i], [this, i] { _controller.animateTo(i); }, this));
    connect(&_controller, &JournalTabController::ticked, this, &JournalSegmentedGrid::follow);
    // Sets the resting state at once, since ticked may not fire until the selection moves.
    follow();
}

QSize JournalSegmentedGrid::sizeHint() const { return {420, kInnerHeight + 2 * kInset}; }

QSize JournalSegmentedGrid::minimumSizeHint() const { return {200, kInnerHeight + 2 * kInset}; }

// Measures with the bold font even for tiles at rest. Labels turn bold once emphasis passes 0.5,
// and a width taken from the current weight would make the rows jump mid-glide. A widest label of
// 78.3 gives 79 + 37 = 116.
int JournalSegmentedGrid::_contentWidth() const
{
    double widest = 0;
    for (const JournalTabSpec &spec : journalTabSpecs())
        widest = std::max(widest, kitTextAdvance(spec.label, journalTabLabelStyle(true)));
    return int(std::ceil(widest)) + int(kTabBadgeSize + kTabBadgeGap);
}

void JournalSegmentedGrid::resizeEvent(QResizeEvent *)
{
    _thumb->setGeometry(rect());
    // Cells are computed in the frame's inner coordinates, so each is shifted by the inset before
    // it becomes a whole-pixel geometry.
    for (int i = 0; i < _tiles.size(); ++i)
        _tiles[i]->setGeometry(journalTabCell(i, innerWidth()).translated(kInset, kInset).toAlignedRect());
    follow();
}

void JournalSegmentedGrid::follow()
{
    const JournalTabTravel travel = journalTabTravel(_controller);
    const QList<JournalTabSpec> &specs = journalTabSpecs();
    // A quarter of the way from one tab to another, the thumb has a quarter of the second hue
    // mixed in.
    const QColor colour = lerpColor(specs[travel.from].hue, specs[travel.to].hue, travel.fraction);
    const QColor fill = journalTabThumbFill(colour);
    _thumb->setThumb(journalTabThumbRect(travel, innerWidth()).translated(kInset, kInset), colour, fill,
                     journalTabThumbScale(travel));
    const int content = _contentWidth();
    // Emphasis follows the travel, while the selected flag follows the controller's index, so the
    // two need not change at the same moment.
    for (int i = 0; i < _tiles.size(); ++i)
        _tiles[i]->setState(journalTabEmphasis(travel, i), i == _controller.index(), fill, content);
}

void JournalSegmentedGrid::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setBrush(AppColors::surface());
    // The keyboard's focus shows on the frame.
    const bool keyboard = hasFocus() && _focusByKeyboard;
    painter.setPen(keyboard ? QPen(AppColors::primary(), 2) : QPen(AppColors::border(), 1));
    // Half the pen's width, which keeps the whole stroke inside the widget: 1 for the 2 pixel
    // focus ring, 0.5 for the plain border.
    const double inset = keyboard ? 1 : 0.5;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kTabFrameRadius, kTabFrameRadius);
}

// Tabs are numbered row by row, 0 and 1 above 2 and 3, so the column is index % 2 and a row step
// is 2. Nothing wraps: Right from 0 gives 1, but Right from 1 stays, and Up from 3 gives 1. A
// handled key is accepted even at an edge, so it does not travel on to the parent.
void JournalSegmentedGrid::keyPressEvent(QKeyEvent *event)
{
    const int index = _controller.index();
    int next = index;
    switch (event->key()) {
    case Qt::Key_Left:
        next = index % 2 == 1 ? index - 1 : index;
        break;
    case Qt::Key_Right:
        next = index % 2 == 0 ? index + 1 : index;
        break;
    case Qt::Key_Up:
        next = index >= 2 ? index - 2 : index;
        break;
    case Qt::Key_Down:
        next = index < 2 ? index + 2 : index;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = JournalTabController::kLength - 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // A handled key turns the focus ring on even when focus first came from a click.
    _focusByKeyboard = true;
    update();
    if (next != index)
        _controller.animateTo(next);
    event->accept();
}

void JournalSegmentedGrid::focusInEvent(QFocusEvent *event)
{
    // Focus gained by a click or from code keeps the thin border; Tab and Backtab show the ring.
    _focusByKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void JournalSegmentedGrid::focusOutEvent(QFocusEvent *event)
{
    _focusByKeyboard = false;
    update();
    QWidget::focusOutEvent(event);
}

} // namespace lectorio
