#pragma once

// Where a point on the canon strip lands, and the callout that names the
// book under it.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

namespace lectorio {

struct CanonStripHit final {
    // The closest book with matches within reach, if any.
    std::optional<int> nearest;
    // The bar under the point.
    int slot = 0;
    friend bool operator==(const CanonStripHit &, const CanonStripHit &) = default;
};

// Reach is half a slot, but never under this.
inline constexpr double kCanonStripMinReach = 22.0;

// x is measured from the start of the bars; width is the bars' area.
[[nodiscard]] CanonStripHit canonStripHitAt(const QList<int> &counts, double x, double width);

// The callout's label box for an anchor (top centre of a slot) in an overlay
// of the given width: 8 inside either edge, 24 above the anchor, never above 0.
[[nodiscard]] QPointF canonCalloutTopLeft(QPointF anchor, QSizeF label, double overlayWidth);

// "No matches", "1 verse", "12 verses".
[[nodiscard]] QString canonCalloutCount(int count);

// Spans the window above everything and lets every pointer through; draws
// the pill with the book and its count near the anchor.
class BibleSearchCanonCallout final : public QWidget {
    Q_OBJECT
public:
    explicit BibleSearchCanonCallout(QWidget *overlay);

    // The anchor in the overlay's coordinates.
    void showAt(QPointF anchor, const QString &bookName, int count);
    [[nodiscard]] const QString &bookName() const { return _book; }
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] QString countText() const { return canonCalloutCount(_count); }
    // The pill, in the overlay's coordinates.
    [[nodiscard]] QRectF labelRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] QSizeF labelSize() const;

    QPointF _anchor;
    QString _book;
    int _count = 0;
};

} // namespace lectorio
