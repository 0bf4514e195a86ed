#pragma once

// The popover that offers the tabs not on the bar for one held slot: a row of
// chips in a card above the slot, with a caret pointing down at it.

#include "shared/state/nav_slot_option.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <functional>

namespace lectorio {

// Reports the picked option and the window rectangle it was picked from; the
// zero rectangle means "no flight, change at once".
using NavSlotPick = std::function<void(const NavSlotOption &option, const QRectF &from)>;

// Offers the options for a slot anchored at `anchor` (window coordinates),
// over a barrier whose tap closes it without a change. A pick closes the
// popover first, then reports.
void showNavSlotQuickSwap(const QRectF &anchor, QWidget *context, const QList<NavSlotOption> &options,
                          NavSlotPick pick);

// Where the popover stands in a window of `screen` size for an anchor, with a
// card of `cardSize` as laid out.
struct QuickSwapGeometry {
    QRectF span;       // x from 12 to W − 12, bottom 8 px above the anchor
    QRectF card;       // as shown (scaled down when wider than the span)
    double anchorX = 0;
    double alignment = 0; // −1 left end .. 1 right end
    double scale = 1;
    double caretLeft = 0; // relative to the card
    QPointF pivot;        // where the card grows from
};
[[nodiscard]] QuickSwapGeometry quickSwapGeometry(const QSizeF &screen, const QRectF &anchor, const QSizeF &cardSize);
// The caret's left edge relative to the card: under the anchor, 20 px clear of the card's ends.
[[nodiscard]] double quickSwapCaretLeft(double anchorX, double spanWidth, double cardWidth, double alignment);

// The card with its chips and caret, as the popover's panel.
class NavSlotQuickSwapCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSideInset = 12;
    static constexpr double kAnchorGap = 8;
    static constexpr double kCaretWidth = 20;
    static constexpr double kCaretHeight = 10;
    static constexpr double kShadowMargin = 24;

    NavSlotQuickSwapCard(QList<NavSlotOption> options, QRectF anchor, QWidget *parent = nullptr);

    // The card's size before any scaling.
    [[nodiscard]] QSizeF naturalSize() const;
    // The chips' boxes in the card's unscaled coordinates.
    [[nodiscard]] const QList<QRectF> &chipBoxes() const { return _chips; }
    [[nodiscard]] const QList<NavSlotOption> &options() const { return _options; }
    // The size of the area the popover stands in (the anchor's coordinates).
    void setScreen(const QSizeF &screen);
    // For a window of this size: the geometry and the panel's box in it.
    [[nodiscard]] QuickSwapGeometry geometryIn(const QSizeF &screen) const;
    [[nodiscard]] QRect panelBoxIn(const QSizeF &screen) const;
    // A chip's rectangle in window coordinates, as shown now.
    [[nodiscard]] QRectF chipWindowRect(int index) const;

Q_SIGNALS:
    void picked(const NavSlotOption &option, const QRectF &from);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QTransform cardTransform() const;
    [[nodiscard]] int chipAt(const QPointF &at) const;

    QList<NavSlotOption> _options;
    QRectF _anchor;
    QList<QRectF> _chips;
    QSizeF _natural;
    QSizeF _screen;
    int _pressedChip = -1;
};

} // namespace lectorio
