/*
 * Lays out and runs a list of option cards that can be tapped, or held and dragged.
 * NavSwapOptionList keeps the cards in step with setOptions and places them with
 * navSwapOptionLayout, which also yields the list's height for a width. A card turns a short press
 * into tapped, which the list passes on as assign, and a 500 ms hold into a QDrag that carries the
 * tab index. Painting is split: the list draws the shadows, the card draws its face, and both
 * follow the same press value and dragging flag so that they move as one.
 */
#include "features/settings/presentation/widgets/bottom_bar/nav_swap_option_list.h"

#include "features/settings/presentation/widgets/bottom_bar/nav_bar_replica.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/navigation/nav_slot_glyph.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kOptionGap = 10;
constexpr double kOptionGridFrom = 300;
constexpr double kOptionRadius = 14;
constexpr int kOptionPressMs = 110;
constexpr int kPillShadowRoom = 24;

BoxShadow optionRestShadow() { return {QColor(0, 0, 0, 64), QPointF(0, 7), 14, 0}; }
BoxShadow optionPressedShadow() { return {QColor(0, 0, 0, 34), QPointF(0, 2), 6, 0}; }

} // namespace

// cards.at(i) is the place of order.at(i), which need not be options.at(i). For example, at width
// 320 with 46 px cards, A, B, C become C, A, B: half is 155, C sits at x 82.5, y 0, and A and B at
// y 56, x 0 and 165, for a height of 102. No options give no cards and height 0.
NavSwapOptionLayout navSwapOptionLayout(double width, const QList<NavSlotOption> &options, double cardHeight)
{
    NavSwapOptionLayout layout;
    layout.order = options;
    if (width < kOptionGridFrom || options.size() < 2) {
        double y = 0;
        for (qsizetype i = 0; i < options.size(); ++i) {
            layout.cards.append(QRectF(0, y, width, cardHeight));
            // The gap is added only between cards, so the last one ends exactly at the height: two
            // 46 px cards give 46 + 10 + 46 = 102.
            y += cardHeight + (i + 1 < options.size() ? kOptionGap : 0);
        }
        layout.height = y;
        return layout;
    }
    if (layout.order.size() % 2 == 1)
        layout.order.prepend(layout.order.takeLast());
    const double half = (width - kOptionGap) / 2;
    double y = 0;
    qsizetype i = 0;
    if (layout.order.size() % 2 == 1) {
        layout.cards.append(QRectF((width - half) / 2, 0, half, cardHeight));
        y = cardHeight + kOptionGap;
        i = 1;
    }
    for (; i < layout.order.size(); i += 2) {
        layout.cards.append(QRectF(0, y, half, cardHeight));
        if (i + 1 < layout.order.size())
            layout.cards.append(QRectF(half + kOptionGap, y, half, cardHeight));
        y += cardHeight + kOptionGap;
    }
    // Each row above added a gap after itself, so the last one is taken off. At least two options
    // reach this point, so a row has always been placed.
    layout.height = y - kOptionGap;
    return layout;
}

// The pixmap is larger than the pill by 24 px on each side, which leaves room for the shadow. A 60
// px label with a line no taller than 20 px gives a 128 × 44 pill in a 176 × 92 pixmap. The hot
// spot skips that margin, so the pointer holds the pill by its top left corner.
QPixmap navSlotDragPill(const NavSlotOption &option, QPoint *hotSpot)
{
    const QFont label = kitFont(15, 700);
    const double labelWidth = std::ceil(QFontMetricsF(label).horizontalAdvance(option.label));
    const double labelHeight = QFontMetricsF(label).height();
    const QSizeF pill(18 + 20 + 12 + labelWidth + 18, 12 + std::max(20.0, labelHeight) + 12);
    QPixmap pixmap((pill + QSizeF(2 * kPillShadowRoom, 2 * kPillShadowRoom)).toSize());
    pixmap.fill(Qt::transparent);
    SmoothPainter painter(&pixmap);
    const QRectF box(QPointF(kPillShadowRoom, kPillShadowRoom), pill);
    paintBoxShadows(painter, box, CornerRadii::all(kOptionRadius), {BoxShadow{QColor(0, 0, 0, 51), QPointF(0, 6), 16, 0}});
    painter.setPen(QPen(AppColors::accent(), 1.5));
    painter.setBrush(AppColors::surface());
    // Half the 1.5 px pen falls outside the path, so the inset of 0.75 keeps the whole outline
    // within the box.
    painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), kOptionRadius, kOptionRadius);
    paintNavSlotGlyph(painter, QRectF(box.left() + 18, box.center().y() - 10, 20, 20), option, AppColors::accent(), 20);
    painter.setPen(AppColors::text());
    painter.setFont(label);
    painter.drawText(QRectF(box.left() + 18 + 20 + 12, box.top(), labelWidth + 1, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, option.label);
    painter.end();
    if (hotSpot)
        *hotSpot = QPoint(kPillShadowRoom, kPillShadowRoom);
    return pixmap;
}

NavOptionCard::NavOptionCard(NavSlotOption option, QWidget *parent)
    : QWidget(parent), _option(std::move(option)),
      _press(new AnimationController(std::chrono::milliseconds(kOptionPressMs), this))
{
    setObjectName(QStringLiteral("NavOptionCard"));
    setAccessibleName(_option.label);
    setCursor(Qt::PointingHandCursor);
    _longPress.setSingleShot(true);
    _longPress.setInterval(kLongPressMs);
    connect(&_longPress, &QTimer::timeout, this, &NavOptionCard::startDrag);
    // The card's shadow is painted by the parent, so each step of the press must repaint both;
    // with the card alone, the shadow would lag behind the shrinking face.
    connect(_press, &AnimationController::valueChanged, this, [this] {
        update();
        if (parentWidget())
            parentWidget()->update();
    });
}

double NavOptionCard::pressedLook() const { return _press->value(); }

// Repeated calls with the same state return early, so they don't restart the animation. This
// matters on release after a drag, when startDrag has already let the press go.
void NavOptionCard::_setPressed(bool pressed)
{
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    _press->animateTo(pressed ? 1.0 : 0.0, std::chrono::milliseconds(kOptionPressMs), easeOutCurve());
}

// The tab index travels as decimal text, so index 3 is the single byte "3"; a drop target has to
// parse it back. The drag takes ownership of the mime data and is itself a child of the card.
QDrag *NavOptionCard::makeDrag()
{
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kNavSlotOptionMime), QByteArray::number(_option.tabIndex));
    drag->setMimeData(data);
    QPoint hotSpot;
    drag->setPixmap(navSlotDragPill(_option, &hotSpot));
    drag->setHotSpot(hotSpot);
    return drag;
}

// Runs when the hold timer fires. _dragStarted stays set until the next press, so a release that
// follows the drag is not taken for a tap, whereas _dragging covers only the drag itself and fades
// the card.
void NavOptionCard::startDrag()
{
    _dragStarted = true;
    _setPressed(false);
    _dragging = true;
    update();
    // exec returns only when the drag ends, and events are handled meanwhile. A drop may change
    // the options and remove this very card, so no member may be touched afterwards until the
    // pointer is checked.
    QPointer<NavOptionCard> self(this);
    makeDrag()->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    if (!self)
        return;
    _dragging = false;
    update();
}

void NavOptionCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _dragStarted = false;
    _setPressed(true);
    _longPress.start();
}

// Stopping the timer first keeps a short press from starting a drag after the button is up. A tap
// counts only when no drag began and the pointer is still over the card, so sliding off before
// letting go cancels it.
void NavOptionCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _longPress.stop();
    _setPressed(false);
    if (!_dragStarted && rect().contains(event->position().toPoint()))
        Q_EMIT tapped(_option, this);
}

void NavOptionCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (_dragging)
        painter.setOpacity(0.35);
    // Runs from 1 at rest to 0.96 fully pressed, so half pressed is 0.98. The translations on
    // either side make the card shrink about its centre instead of its top left corner.
    const double scale = 1 - (1 - kPressedScale) * _press->value();
    const QRectF box(rect());
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kOptionRadius, kOptionRadius);
    const QRectF inner = box.adjusted(16, 12, -16, -12);
    paintNavSlotGlyph(painter, QRectF(inner.left(), inner.center().y() - 11, 22, 22), _option, AppColors::text(), 22);
    // Leaves out the 22 px glyph with its 14 px gap on the left, and the 20 px handle with its 6
    // px gap on the right. A 155 px card has 123 px inside the padding and so 61 px for the label,
    // which is elided beyond that.
    const QRectF label(inner.left() + 22 + 14, inner.top(), inner.width() - 22 - 14 - 20 - 6, inner.height());
    painter.setPen(AppColors::text());
    painter.setFont(kitFont(16, 600));
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font()).elidedText(_option.label, Qt::ElideRight, label.width()));
    paintIcon(painter, QRectF(inner.right() - 20, inner.center().y() - 10, 20, 20), QStringLiteral("drag_indicator"),
              std::nullopt, AppColors::textMuted(), 20);
}

NavSwapOptionList::NavSwapOptionList(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NavSwapOptionList"));
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
}

// Tab indexes must be unique within the list, because both the reuse here and the placing in
// layoutCards find a card by its index.
void NavSwapOptionList::setOptions(const QList<NavSlotOption> &options)
{
    if (options == _options)
        return;
    _options = options;
    // A card whose option stays free stays too, with any press the user holds on it.
    QList<NavOptionCard *> cards;
    for (const NavSlotOption &option : options) {
        NavOptionCard *card = this->card(option.tabIndex);
        if (card && card->option() == option) {
            // Taking a kept card out of _cards leaves only the cards to discard in it once the
            // loop ends. An option that changed under the same tab index gets a new card, and its
            // old one stays behind to be discarded.
            _cards.removeOne(card);
        } else {
            card = new NavOptionCard(option, this);
            connect(card, &NavOptionCard::tapped, this, &NavSwapOptionList::assign);
            card->show();
        }
        cards.append(card);
    }
    for (NavOptionCard *gone : std::as_const(_cards))
        discardWidgetLater(gone);
    // Must come before layoutCards, which looks the cards up in _cards.
    _cards = cards;
    layoutCards();
    // The number of rows may have changed, so the surrounding layout has to ask for the height
    // again.
    updateGeometry();
}

NavOptionCard *NavSwapOptionList::card(int tabIndex) const
{
    for (NavOptionCard *card : _cards)
        if (card->option().tabIndex == tabIndex)
            return card;
    return nullptr;
}

int NavSwapOptionList::contentHeightForWidth(int width) const
{
    return int(std::ceil(navSwapOptionLayout(width, _options, NavOptionCard::kHeight).height));
}

// Three options at 360 px take 102 px, so the widget is 124 px tall. The bottom row's resting
// shadow drops 7 px with a blur of 14, and the extra 22 px hold it.
int NavSwapOptionList::heightForWidth(int width) const { return contentHeightForWidth(width) + kShadowRoom; }

QSize NavSwapOptionList::sizeHint() const { return QSize(360, heightForWidth(360)); }

void NavSwapOptionList::resizeEvent(QResizeEvent *) { layoutCards(); }

// Looks each card up by tab index because the layout may have moved the last option to the front,
// so positions in order and _cards can differ.
void NavSwapOptionList::layoutCards()
{
    const NavSwapOptionLayout layout = navSwapOptionLayout(width(), _options, NavOptionCard::kHeight);
    for (qsizetype i = 0; i < layout.order.size(); ++i)
        if (NavOptionCard *card = this->card(layout.order.at(i).tabIndex))
            card->setGeometry(layout.cards.at(i).toRect());
    update();
}

// A child widget can't paint outside its own rectangle, so the shadows are drawn here, beneath the
// cards. Scale, centre and opacity must match those in NavOptionCard::paintEvent, or face and
// shadow drift apart during a press or drag.
void NavSwapOptionList::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    for (const NavOptionCard *card : std::as_const(_cards)) {
        const double t = card->pressedLook();
        const QList<BoxShadow> shadow = lerpShadows({optionRestShadow()}, {optionPressedShadow()}, t);
        const double scale = 1 - (1 - NavOptionCard::kPressedScale) * t;
        const QRectF box(card->geometry());
        painter.save();
        if (card->isDragging())
            painter.setOpacity(0.35);
        painter.translate(box.center());
        painter.scale(scale, scale);
        painter.translate(-box.center());
        paintBoxShadows(painter, box, CornerRadii::all(kOptionRadius), shadow);
        painter.restore();
    }
}

} // namespace lectorio
