/*
 * Shows a card of option chips above an anchor inside a barrier dialog and reports the tapped
 * option. showNavSlotQuickSwap starts a detached coroutine that builds the card, gives the dialog
 * a placement callback and a builder, and waits for the dialog. Placement comes from pure
 * functions of host size, anchor and natural card size. Chips are laid out once in unscaled card
 * coordinates, and one transform maps them for painting, hit testing and reporting. That transform
 * reads the size stored by setScreen, which must therefore match the size the panel was placed
 * with.
 */
#include "shared/widgets/navigation/nav_slot_quick_swap.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_slot_glyph.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kSwapCardPadding = 10;
constexpr double kSwapChipGap = 6;
constexpr double kSwapChipPadX = 8;
constexpr double kSwapChipPadY = 9;
constexpr double kSwapChipGlyph = 21;
constexpr double kSwapChipLabelPx = 11.5;
constexpr double kSwapCardRadius = 20;
constexpr double kSwapChipRadius = 14;
constexpr double kSwapEdgeClamp = 24;

QFont chipLabelFont() { return kitFont(kSwapChipLabelPx, 700); }
double chipLabelHeight() { return QFontMetricsF(chipLabelFont()).height(); }
QList<BoxShadow> swapCardShadow() { return {BoxShadow{QColor(0, 0, 0, 42), QPointF(0, 10), 22, 0}}; }

// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once the caller has returned and the dialog is still open.
QCoro::Task<> openQuickSwap(QPointer<QWidget> context, QRectF anchor, QList<NavSlotOption> options, NavSlotPick pick)
{
    QWidget *host = overlayHostOf(context);
    QWidget *window = context->window();
    // The anchor in the host's own coordinates.
    const QPointF shift = host == window ? QPointF() : QPointF(host->mapFrom(window, QPoint(0, 0)));
    // Held weakly because the placement callback below keeps a copy and may be called after the
    // card has been destroyed.
    QPointer<NavSlotQuickSwapCard> card = new NavSlotQuickSwapCard(options, anchor.translated(shift));
    card->setScreen(QSizeF(host->size()));

    BarrierDialogOptions dialog;
    dialog.barrier = QColor(0, 0, 0, int(std::lround(255 * 0.18)));
    dialog.barrierLabel = QStringLiteral("Swap quick link");
    dialog.transition = std::chrono::milliseconds(160);
    dialog.curve = QEasingCurve(QEasingCurve::Linear);
    dialog.scaleFrom = 0.94;
    dialog.scaleCurve = easeOutBackCurve();
    const QuickSwapGeometry geometry = card->geometryIn(QSizeF(host->size()));
    const QRectF box(card->panelBoxIn(QSizeF(host->size())));
    // The pivot becomes a fraction of the panel box, so the card grows from its bottom edge near
    // the anchor. An 80 px high card has a box 138 high (24 above, 34 below) with the pivot 104
    // down, about 0.75. An empty box is skipped to avoid dividing by zero.
    if (box.width() > 0 && box.height() > 0)
        dialog.scaleAnchor =
            QPointF((geometry.pivot.x() - box.left()) / box.width(), (geometry.pivot.y() - box.top()) / box.height());
    dialog.place = [card](const QSize &size) {
        if (!card)
            return QRect();
        // The card must learn the size its box is computed for, or painting and hit testing would
        // use a different geometry from the placement.
        card->setScreen(QSizeF(size));
        return card->panelBoxIn(QSizeF(size));
    };
    auto builder = [card, pick](BarrierDialog &shown) -> QWidget * {
        QPointer<BarrierDialog> guard(&shown);
        // The reported rectangle was measured before the signal was emitted, while the card was
        // still visible, so closing first does not spoil the start of a flight.
        QObject::connect(card, &NavSlotQuickSwapCard::picked, card,
                         [guard, pick](const NavSlotOption &option, const QRectF &from) {
                             if (guard)
                                 guard->close(QVariant());
                             if (pick)
                                 pick(option, from);
                         });
        return card;
    };
    co_await showBarrierDialog(context, builder, dialog);
}

} // namespace

// Finds the card's left edge from the alignment, then centres the 20 px caret on the anchor. With
// anchorX 200, span 376, card 200 and alignment 0, the card starts at 12 + 88 = 100 and the caret
// at 200 - 100 - 10 = 90, within 20 to 160.
double quickSwapCaretLeft(double anchorX, double spanWidth, double cardWidth, double alignment)
{
    const double slack = std::max(0.0, spanWidth - cardWidth);
    const double inner = std::max(0.0, cardWidth - 20);
    const double low = std::min(20.0, inner);
    // std::clamp needs low <= high. A card only 30 wide gives inner 10, so both limits become 10
    // and the caret sits there.
    const double high = std::max(low, inner - 20);
    return std::clamp(anchorX - (NavSlotQuickSwapCard::kSideInset + slack * (alignment + 1) / 2) - 10, low, high);
}

QuickSwapGeometry quickSwapGeometry(const QSizeF &screen, const QRectF &anchor, const QSizeF &cardSize)
{
    const double inset = NavSlotQuickSwapCard::kSideInset;
    QuickSwapGeometry g;
    // At least 1, because the span is a divisor in the alignment below.
    const double span = std::max(screen.width() - 2 * inset, 1.0);
    // The inner max keeps the upper limit from falling below the lower one on a screen narrower
    // than 48.
    g.anchorX = std::clamp(anchor.center().x(), kSwapEdgeClamp, std::max(kSwapEdgeClamp, screen.width() - kSwapEdgeClamp));
    // The anchor's place along the span becomes the card's own alignment, which keeps the card
    // inside the span while still covering the anchor. On a 400 wide screen an anchor at 50 lies
    // about 10% along the 376 span; a 200 wide card then starts at about 29.8, and 10% along it is
    // again 50.
    g.alignment = std::clamp((g.anchorX - inset) / span * 2 - 1, -1.0, 1.0);
    // A card is only ever scaled down: one 470 wide in a 376 span gets 0.8, and a narrower one
    // stays at 1.
    g.scale = cardSize.width() > span && cardSize.width() > 0 ? span / cardSize.width() : 1.0;
    const QSizeF shown = cardSize * g.scale;
    const double slack = std::max(0.0, span - shown.width());
    const double bottom = anchor.top() - NavSlotQuickSwapCard::kAnchorGap;
    g.card = QRectF(inset + slack * (g.alignment + 1) / 2, bottom - shown.height(), shown.width(), shown.height());
    g.span = QRectF(inset, g.card.top(), span, shown.height());
    g.caretLeft = quickSwapCaretLeft(g.anchorX, span, shown.width(), g.alignment);
    g.pivot = QPointF(inset + span * (g.alignment + 1) / 2, bottom);
    return g;
}

NavSlotQuickSwapCard::NavSlotQuickSwapCard(QList<NavSlotOption> options, QRectF anchor, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _anchor(anchor)
{
    setObjectName(QStringLiteral("NavSlotQuickSwapCard"));
    setCursor(Qt::PointingHandCursor);
    const QFontMetricsF metrics(chipLabelFont());
    const double chipHeight = 2 * kSwapChipPadY + kSwapChipGlyph + 5 + chipLabelHeight();
    double x = kSwapCardPadding;
    // Chips are appended in option order, so one index serves both lists. A label 40.2 wide gives
    // a chip of 16 + 41 = 57 from x = 10, and the next starts at 73. A label narrower than the
    // glyph still gives 37.
    for (const NavSlotOption &option : std::as_const(_options)) {
        const double width = 2 * kSwapChipPadX + std::max(kSwapChipGlyph, std::ceil(metrics.horizontalAdvance(option.label)));
        _chips.append(QRectF(x, kSwapCardPadding, width, chipHeight));
        x += width + kSwapChipGap;
    }
    // Measured from the last chip's right edge because x already includes a trailing gap. Without
    // chips only the padding is left.
    const double inner = _chips.isEmpty() ? 0 : _chips.constLast().right() - kSwapCardPadding;
    _natural = QSizeF(inner + 2 * kSwapCardPadding, chipHeight + 2 * kSwapCardPadding);
}

QSizeF NavSlotQuickSwapCard::naturalSize() const { return _natural; }

QuickSwapGeometry NavSlotQuickSwapCard::geometryIn(const QSizeF &screen) const
{
    return quickSwapGeometry(screen, _anchor, _natural);
}

QRect NavSlotQuickSwapCard::panelBoxIn(const QSizeF &screen) const
{
    const QuickSwapGeometry g = geometryIn(screen);
    // Covers the whole span rather than just the card, with room for the shadow on every side and
    // for the caret below.
    const QRectF box = g.span.adjusted(-kShadowMargin, -kShadowMargin, kShadowMargin, kCaretHeight + kShadowMargin);
    return box.toAlignedRect();
}

void NavSlotQuickSwapCard::setScreen(const QSizeF &screen)
{
    _screen = screen;
    update();
}

QTransform NavSlotQuickSwapCard::cardTransform() const
{
    const QuickSwapGeometry g = geometryIn(_screen);
    const QPointF origin = QPointF(panelBoxIn(_screen).topLeft());
    QTransform transform;
    // Qt applies the later call first, so a point is scaled and then moved. With the card 24 in
    // from the panel's corner and scale 0.8, the chip corner (10, 10) lands at (32, 32).
    transform.translate(g.card.left() - origin.x(), g.card.top() - origin.y());
    transform.scale(g.scale, g.scale);
    return transform;
}

QRectF NavSlotQuickSwapCard::chipWindowRect(int index) const
{
    // The default rectangle returned here is also the value that landNavSlotPick takes as a
    // request to commit without a flight.
    if (index < 0 || index >= _chips.size() || !isVisible())
        return {};
    const QRectF inPanel = cardTransform().mapRect(_chips.at(index));
    const QPoint topLeft = mapTo(window(), QPoint(0, 0));
    return inPanel.translated(QPointF(topLeft));
}

int NavSlotQuickSwapCard::chipAt(const QPointF &at) const
{
    // The point is taken back to unscaled card coordinates, where the chip boxes are stored. The
    // inverse exists because the scale stays above zero. Padding and gaps between chips yield -1.
    const QPointF local = cardTransform().inverted().map(at);
    for (int i = 0; i < _chips.size(); ++i)
        if (_chips.at(i).contains(local))
            return i;
    return -1;
}

void NavSlotQuickSwapCard::mousePressEvent(QMouseEvent *event)
{
    // The base handler is not called, so the press stays accepted and does not pass on to the
    // parent, even between chips. Other buttons clear the pressed chip.
    _pressedChip = event->button() == Qt::LeftButton ? chipAt(event->position()) : -1;
    update();
}

void NavSlotQuickSwapCard::mouseReleaseEvent(QMouseEvent *event)
{
    const int chip = chipAt(event->position());
    // A tap needs press and release on the same chip; sliding off or onto another one cancels it.
    const bool tapped = chip >= 0 && chip == _pressedChip;
    _pressedChip = -1;
    update();
    if (tapped)
        Q_EMIT picked(_options.at(chip), chipWindowRect(chip));
}

void NavSlotQuickSwapCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QuickSwapGeometry g = geometryIn(_screen);
    const QTransform transform = cardTransform();
    const QRectF card = transform.mapRect(QRectF(QPointF(0, 0), _natural));

    paintBoxShadows(painter, card, CornerRadii::all(kSwapCardRadius * g.scale), swapCardShadow());
    QPolygonF caret;
    // caretLeft is already in shown pixels, so the caret is drawn outside the card's transform and
    // keeps its size when the card is scaled down.
    const double caretX = card.left() + g.caretLeft;
    // The base starts 1 px inside the card to leave no gap at the join; the body painted
    // afterwards covers the overlap.
    caret << QPointF(caretX, card.bottom() - 1) << QPointF(caretX + kCaretWidth, card.bottom() - 1)
          << QPointF(caretX + kCaretWidth / 2, card.bottom() + kCaretHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::surface());
    painter.drawPolygon(caret);

    painter.save();
    // Combined with the painter's existing transform instead of replacing it. From here on, all
    // coordinates are unscaled card coordinates.
    painter.setTransform(transform, true);
    QPainterPath body;
    body.addRoundedRect(QRectF(QPointF(0, 0), _natural).adjusted(0.5, 0.5, -0.5, -0.5), kSwapCardRadius, kSwapCardRadius);
    painter.fillPath(body, AppColors::surface());
    painter.strokePath(body, QPen(AppColors::border(), 1));
    for (int i = 0; i < _chips.size(); ++i) {
        const QRectF chip = _chips.at(i);
        QPainterPath tile;
        tile.addRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), kSwapChipRadius, kSwapChipRadius);
        painter.fillPath(tile, i == _pressedChip ? AppColors::surfaceLight() : AppColors::background());
        painter.strokePath(tile, QPen(AppColors::borderLight(), 1));
        const NavSlotOption &option = _options.at(i);
        paintNavSlotGlyph(painter, QRectF(chip.left(), chip.top() + kSwapChipPadY, chip.width(), kSwapChipGlyph), option,
                          AppColors::text(), kSwapChipGlyph);
        painter.setPen(AppColors::text());
        painter.setFont(chipLabelFont());
        // The label starts 9 + 21 + 5 = 35 below the chip's top. The same terms make up chipHeight
        // in the constructor, so they must change together.
        painter.drawText(QRectF(chip.left(), chip.top() + kSwapChipPadY + kSwapChipGlyph + 5, chip.width(), chipLabelHeight()),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, option.label);
    }
    painter.restore();
}

void showNavSlotQuickSwap(const QRectF &anchor, QWidget *context, const QList<NavSlotOption> &options, NavSlotPick pick)
{
    // With nothing to offer no dialog opens and pick is never called.
    if (!context || options.isEmpty())
        return;
    startDetached(openQuickSwap(QPointer<QWidget>(context), anchor, options, std::move(pick)));
}

} // namespace lectorio
