/*
 * Shows a working copy of the bottom bar and turns touch, mouse and drag input on its four slots
 * into signals. A slot item takes the input and keeps its own hold, selection and drop animations
 * but paints nothing; each animation tick asks the parent to repaint, and the parent reads the
 * item's values back while drawing. An item's tapped, held and accepted signals are passed on with
 * the slot number added. Nothing here changes which option a slot holds until setOptions is called
 * from outside.
 */
#include "features/settings/presentation/widgets/bottom_bar/nav_bar_replica.h"

#include "config/app_paths.h"
#include "features/settings/presentation/widgets/bottom_bar/nav_swap_hint.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_slot_glyph.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

#include <cmath>

namespace lectorio {

namespace {

using std::chrono::milliseconds;

constexpr double kReplicaFrameMargin = 3;
constexpr double kReplicaFrameRadius = 14;
constexpr double kReplicaContentBox = 52;
constexpr double kReplicaGlyph = 20;
constexpr double kReplicaBadge = 18;
constexpr double kReplicaSealAboveBottom = 18;

QList<BoxShadow> replicaBarShadow() { return {BoxShadow{QColor(0, 0, 0, 34), QPointF(0, 8), 18, 0}}; }

// Loaded on the first call and kept for the life of the process. A function-local static also
// delays the QPixmap until the application object exists, which a namespace-scope one would not.
const QPixmap &replicaSealImage()
{
    static const QPixmap image(assetPath(QStringLiteral("images/app_v4.png")));
    return image;
}

// Line height of a label of the given pixel size: 11 px gives 11 * 1.1 * 1.15, about 13.9 px. The
// seal's position and the slots' content stack both depend on it.
double replicaLabelHeight(double px) { return px * 1.1 * 1.15; }

} // namespace

// Looks a tab index up in the catalogue and returns nullopt when no option has it, which is how
// dropEvent turns away a number it does not know.
std::optional<NavSlotOption> navSlotOptionForTab(int tabIndex)
{
    for (const NavSlotOption &option : navSlotOptions())
        if (option.tabIndex == tabIndex)
            return option;
    return std::nullopt;
}

NavReplicaItem::NavReplicaItem(int slot, QWidget *parent)
    : QWidget(parent), _slot(slot), _hold(new AnimationController(milliseconds(kHoldMs), this)),
      _select(new AnimationController(milliseconds(160), this)), _drop(new AnimationController(milliseconds(140), this))
{
    setObjectName(QStringLiteral("NavReplicaItem%1").arg(slot));
    setAcceptDrops(true);
    // Without this attribute Qt sends no touch events to the widget, and the touch branch in
    // event() would not run.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setCursor(Qt::PointingHandCursor);
    _drop->setValue(0);
    // The item has no paintEvent of its own, so updating itself would show nothing; the parent
    // draws the slot and must be the one to repaint.
    auto repaint = [this] {
        if (parentWidget())
            parentWidget()->update();
    };
    connect(_hold, &AnimationController::valueChanged, this, [this, repaint](double value) {
        repaint();
        _onHoldValue(value);
    });
    connect(_select, &AnimationController::valueChanged, this, repaint);
    connect(_drop, &AnimationController::valueChanged, this, repaint);
}

void NavReplicaItem::setOption(const NavSlotOption &option)
{
    _option = option;
    setAccessibleName(option.label);
    if (parentWidget())
        parentWidget()->update();
}

// The early return matters because setSelectedSlot calls this on every item: a slot whose state
// stays the same must not restart its fade.
void NavReplicaItem::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    _select->animateTo(selected ? 1.0 : 0.0, milliseconds(160), easeOutCurve());
}

double NavReplicaItem::holdProgress() const { return _hold->value(); }
double NavReplicaItem::selection() const { return _select->value(); }
// Runs from 1 to kDropScale with the drop animation: half way through it is 1 + 0.06 * 0.5 = 1.03.
double NavReplicaItem::scale() const { return 1.0 + (kDropScale - 1.0) * _drop->value(); }

// Starts a possible tap and a possible hold together. Which one it becomes is settled by
// _onHoldValue, if the hold animation reaches 1 first, or by the lift.
void NavReplicaItem::_pressDown(const QPointF &at)
{
    _holdFired = false;
    _pressed = true;
    _holding = true;
    _downPosition = at;
    _hold->setValue(0);
    _hold->forward();
}

void NavReplicaItem::_pressMoved(const QPointF &at)
{
    if (!_downPosition)
        return;
    const QPointF moved = at - *_downPosition;
    // Only a move of more than 12 px cancels: (8, 8) is about 11.3 px and keeps the hold, (9, 9)
    // is about 12.7 px and ends it. Clearing _downPosition makes the later moves of the same press
    // return early. _pressed stays set, so a lift inside the slot still counts as a tap.
    if (std::hypot(moved.x(), moved.y()) > kCancelDistance) {
        _downPosition.reset();
        _pressUp();
    }
}

// Ends the hold but leaves _pressed and _holdFired alone, since _tapped still has to read them.
void NavReplicaItem::_pressUp()
{
    _holding = false;
    // The way back takes time in proportion to how far the hold got: at 0.5 it lasts 80 ms, at 1
    // the full 160 ms.
    if (_hold->isAnimating() || _hold->value() > 0)
        _hold->animateTo(0.0, milliseconds(std::lround(kReleaseMs * _hold->value())));
}

// Decides at the lift whether the press was a tap. It has to be inside the slot and must not
// follow a hold that has already fired.
void NavReplicaItem::_tapped(const QPointF &at)
{
    if (!_pressed)
        return;
    _pressed = false;
    // The pressed tint is drawn by the parent and is not animated, so no tick would clear it.
    if (parentWidget())
        parentWidget()->update();
    if (_holdFired) {
        // The lift that ends a hold is not a tap.
        _holdFired = false;
        return;
    }
    if (rect().contains(at.toPoint()))
        Q_EMIT tapped();
}

// Runs on every value of the hold animation, including those on the way back to 0. Clearing
// _holding before the signal lets one press fire held once at most, and _holdFired is set by then
// so that the coming lift is swallowed.
void NavReplicaItem::_onHoldValue(double value)
{
    if (value < 1.0 || !_holding)
        return;
    _holding = false;
    _holdFired = true;
    Q_EMIT held(this);
    _hold->animateTo(0.0, milliseconds(kReleaseMs));
}

bool NavReplicaItem::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto *touch = static_cast<QTouchEvent *>(event);
        // Only the first touch point is followed. An event without points falls back to the item's
        // origin.
        const QPointF at = touch->points().isEmpty() ? QPointF() : touch->points().constFirst().position();
        if (event->type() == QEvent::TouchBegin)
            _pressDown(at);
        else if (event->type() == QEvent::TouchUpdate)
            _pressMoved(at);
        else {
            _pressUp();
            if (event->type() == QEvent::TouchEnd)
                _tapped(at);
            else
                _pressed = false;
        }
        // Accepting the touch keeps its updates and its end coming to this widget, and stops Qt
        // from synthesizing mouse events that would run the same press a second time.
        event->accept();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void NavReplicaItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        _pressDown(event->position());
}

void NavReplicaItem::mouseMoveEvent(QMouseEvent *event) { _pressMoved(event->position()); }

void NavReplicaItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _pressUp();
    _tapped(event->position());
}

void NavReplicaItem::setHovered(bool hovered)
{
    _drop->animateTo(hovered ? 1.0 : 0.0, milliseconds(140), easeOutCurve());
}

void NavReplicaItem::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kNavSlotOptionMime)))
        return;
    // Qt delivers the later drop only to a widget that has accepted the drag's entry, so other
    // MIME types end at the check above.
    event->acceptProposedAction();
    setHovered(true);
}

void NavReplicaItem::dragLeaveEvent(QDragLeaveEvent *) { setHovered(false); }

void NavReplicaItem::dropEvent(QDropEvent *event)
{
    // A drop is not followed by a leave event, so the enlarged state has to be undone here, even
    // when the data turns out to be unusable.
    setHovered(false);
    bool ok = false;
    const int tab = QString::fromLatin1(event->mimeData()->data(QString::fromLatin1(kNavSlotOptionMime))).toInt(&ok);
    const auto option = ok ? navSlotOptionForTab(tab) : std::nullopt;
    if (!option)
        return;
    event->acceptProposedAction();
    Q_EMIT accepted(*option);
}

// The items are built once, one per slot, and live as long as the replica. layoutItems relies on
// every slot in kSlots having an entry in _items.
NavBarReplica::NavBarReplica(QWidget *parent) : QWidget(parent), _hint(new NavSwapHint(this))
{
    setObjectName(QStringLiteral("NavBarReplica"));
    for (int slot : TabConfigStore::kSlots) {
        auto *item = new NavReplicaItem(slot, this);
        connect(item, &NavReplicaItem::tapped, this, [this, slot] { Q_EMIT slotSelected(slot); });
        connect(item, &NavReplicaItem::held, this, [this, slot](QWidget *view) { Q_EMIT slotHeld(slot, view); });
        connect(item, &NavReplicaItem::accepted, this,
                [this, slot](const NavSlotOption &option) { Q_EMIT optionDropped(slot, option); });
        _items.insert(slot, item);
    }
    setSelectedSlot(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize NavBarReplica::sizeHint() const { return QSize(360, kOverflowAbove + kHeight + kOverflowBelow); }

// Keys without an item are skipped, and a slot missing from the map keeps the option it had.
void NavBarReplica::setOptions(const QMap<int, NavSlotOption> &options)
{
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        if (NavReplicaItem *item = _items.value(it.key()))
            item->setOption(it.value());
}

void NavBarReplica::setSelectedSlot(int slot)
{
    for (NavReplicaItem *item : std::as_const(_items))
        item->setSelected(item->slot() == slot);
}

void NavBarReplica::setHintSlot(int slot)
{
    _hintSlot = slot;
    layoutItems();
}

NavReplicaItem *NavBarReplica::item(int slot) const { return _items.value(slot); }

QRectF NavBarReplica::replicaRect() const { return QRectF(0, kOverflowAbove, width(), kHeight); }

QRectF NavBarReplica::barRect() const
{
    const QRectF box = replicaRect();
    return QRectF(box.left(), box.bottom() - kBarHeight, box.width(), kBarHeight);
}

// Works upwards from the label's bottom edge, 18 px above the box's bottom. With the box from y 16
// to 100 the label ends at 82, and the circle starts at 82 - (62 + 4 + 13.9), about 2, so it rises
// some 30 px above the bar's top at 32.
QRectF NavBarReplica::sealCircleRect() const
{
    const double sealHeight = kSealSide + 4 + replicaLabelHeight(11);
    const double bottom = replicaRect().bottom() - kReplicaSealAboveBottom;
    return QRectF(width() / 2.0 - kSealSide / 2, bottom - sealHeight, kSealSide, kSealSide);
}

void NavBarReplica::resizeEvent(QResizeEvent *) { layoutItems(); }

void NavBarReplica::layoutItems()
{
    const QRectF bar = barRect();
    const double part = bar.width() / 5;
    // The bar is cut into five equal parts and the middle one, part 2, is left for the seal. At
    // 360 px wide the slots start at 0, 72, 216 and 288. The entries pair with kSlots by position,
    // so the two must keep the same length and order.
    static constexpr int kParts[] = {0, 1, 3, 4};
    int i = 0;
    for (int slot : TabConfigStore::kSlots) {
        const QRectF box(bar.left() + part * kParts[i++], bar.top(), part, bar.height());
        _items.value(slot)->setGeometry(box.toRect());
        // Uses the item's rounded geometry rather than box, so that the hint's trace falls on the
        // frame paintItem draws.
        if (slot == _hintSlot)
            _hint->setSlotRect(QRectF(_items.value(slot)->geometry()));
    }
    _hint->setGeometry(rect());
    // The hint was created before the items and would otherwise lie beneath them.
    _hint->raise();
}

void NavBarReplica::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bar = barRect();
    paintBoxShadows(painter, bar, CornerRadii::all(34), replicaBarShadow());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 34, 34);
    for (NavReplicaItem *item : std::as_const(_items))
        paintItem(painter, *item);
    paintSeal(painter);
}

// Drawn by the replica because the badge reaches 4 px above and 2 px right of the item, and a drop
// target grows by 6 percent; an item painting itself would be clipped to its own rectangle.
void NavBarReplica::paintItem(QPainter &painter, const NavReplicaItem &item) const
{
    const QRectF box(item.geometry());
    painter.save();
    painter.translate(box.center());
    painter.scale(item.scale(), item.scale());
    painter.translate(-box.center());

    const QColor accent = AppColors::accent();
    const double s = item.selection();
    const QRectF frame = box.adjusted(kReplicaFrameMargin, kReplicaFrameMargin, -kReplicaFrameMargin, -kReplicaFrameMargin);
    const double border = 1.5 + 0.5 * s;
    QPainterPath framePath;
    // A pen straddles its path, so insetting by half the border keeps the stroke inside the frame
    // while it grows from 1.5 to 2 px.
    framePath.addRoundedRect(frame.adjusted(border / 2, border / 2, -border / 2, -border / 2), kReplicaFrameRadius,
                             kReplicaFrameRadius);
    painter.fillPath(framePath, withAlpha(accent, 0.16 * s + (item.isPressed() ? 0.08 : 0.0)));
    painter.strokePath(framePath, QPen(accent, border));

    const double labelPx = 11;
    const double contentTop = frame.center().y() - kReplicaContentBox / 2;
    const double stack = kReplicaGlyph + 4 + replicaLabelHeight(labelPx);
    // Centres glyph, gap and label within the 52 px content box: the stack is 20 + 4 + 13.9 = 37.9
    // px, which leaves about 7 px above it.
    const double top = contentTop + (kReplicaContentBox - stack) / 2;
    paintNavSlotGlyph(painter, QRectF(frame.left(), top, frame.width(), kReplicaGlyph), item.option(), accent, kReplicaGlyph);
    paintFadingLabel(painter, QRectF(frame.left() + 4, top + kReplicaGlyph + 4, frame.width() - 8, replicaLabelHeight(labelPx)),
                     item.option().label, kitFont(labelPx, 700), accent);

    painter.save();
    // paintSlotTrace draws from the origin, so the origin moves to the slot's corner, inside the
    // scaling already set.
    painter.translate(box.topLeft());
    paintSlotTrace(painter, box.size(), item.holdProgress(), 1.0);
    painter.restore();

    const QRectF badge(box.right() + 2 - kReplicaBadge, box.top() - 4, kReplicaBadge, kReplicaBadge);
    painter.setPen(QPen(AppColors::surface(), 1.5));
    painter.setBrush(accent);
    painter.drawEllipse(badge.adjusted(0.75, 0.75, -0.75, -0.75));
    paintIcon(painter, badge, QStringLiteral("swap_horiz"), std::nullopt, AppColors::surface(), 11);
    painter.restore();
}

void NavBarReplica::paintSeal(QPainter &painter) const
{
    const QRectF circle = sealCircleRect();
    painter.save();
    painter.setPen(QPen(AppColors::borderLight(), 1.5));
    painter.setBrush(AppColors::background());
    painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    if (!replicaSealImage().isNull()) {
        QPainterPath clip;
        // The inset equals the ring's width, so the image, drawn 1.3 times the circle's size,
        // cannot cover the ring.
        clip.addEllipse(circle.adjusted(1.5, 1.5, -1.5, -1.5));
        painter.setClipPath(clip);
        const double side = circle.width() * 1.3;
        painter.drawPixmap(QRectF(circle.center().x() - side / 2, circle.center().y() - side / 2, side, side),
                           replicaSealImage(), QRectF(replicaSealImage().rect()));
        // The label lies below the circle and would be cut away if the clip stayed on.
        painter.setClipping(false);
    }
    painter.setPen(AppColors::textMuted());
    painter.setFont(kitFont(11, 700));
    painter.drawText(QRectF(circle.left() - 20, circle.bottom() + 4, circle.width() + 40, replicaLabelHeight(11)),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Bible"));
    painter.restore();
}

} // namespace lectorio
