/*
 * Finds which book a point on the canon strip means and draws the pill that names it. A point
 * gives two answers: the bar beneath it and the closest book with matches. The pill is painted by
 * a child widget as large as its overlay, so overlay coordinates serve as its own. showAt stores
 * the anchor and texts, and each paint works out the pill's size and place from them again.
 */
#include "features/bible_search/presentation/widgets/bible_search_canon_touch.h"

#include "shared/widgets/text/equal_width_figures.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kCalloutEdge = 8.0;
constexpr double kCalloutLift = 24.0;
constexpr double kCalloutRadius = 16.0;
constexpr double kCalloutPadX = 14.0;
constexpr double kCalloutHeight = 32.0;
constexpr double kCalloutGap = 8.0;

QFont calloutBookFont() { return kitFont(13, 700); }
QFont calloutCountFont() { return kitFont(12, 500); }

} // namespace

// Slots share the width evenly. With 66 counts over 660 a slot is 10 wide and the reach is 22, so
// x = 100 lies in slot 10 yet can snap to book 8, whose centre at 85 is 15 away.
CanonStripHit canonStripHitAt(const QList<int> &counts, double x, double width)
{
    // The negated test also turns away a NaN width, which width <= 0 would let through.
    if (counts.isEmpty() || !(width > 0))
        return {std::nullopt, 0};
    const int n = int(counts.size());
    x = std::clamp(x, 0.0, width);
    const double slotWidth = width / n;
    // x equal to the width would give slot n, one past the end.
    const int slot = std::min(n - 1, int(std::floor(x / slotWidth)));
    double best = std::max(slotWidth / 2.0, kCanonStripMinReach);
    std::optional<int> nearest;
    for (int i = 0; i < n; ++i) {
        if (counts.at(i) <= 0)
            continue;
        const double distance = std::abs(x - (i + 0.5) * slotWidth);
        // Equal distances pass, so on a tie the later book wins.
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return {nearest, slot};
}

QPointF canonCalloutTopLeft(QPointF anchor, QSizeF label, double overlayWidth)
{
    // The lower bound wins when the overlay is too narrow.
    const double left = std::max(kCalloutEdge, std::min(anchor.x() - label.width() / 2.0,
                                                        overlayWidth - kCalloutEdge - label.width()));
    // An anchor at y = 40 would give 40 - 24 - 32 = -16 and is pinned to 0.
    const double top = std::max(0.0, anchor.y() - kCalloutLift - label.height());
    return {left, top};
}

QString canonCalloutCount(int count)
{
    if (count == 0)
        return QStringLiteral("No matches");
    return count == 1 ? QStringLiteral("1 verse") : QString::number(count) + QStringLiteral(" verses");
}

BibleSearchCanonCallout::BibleSearchCanonCallout(QWidget *overlay) : QWidget(overlay)
{
    setObjectName(QStringLiteral("canonCallout"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(overlay->rect());
    // The overlay must not be null. Its resizes reach eventFilter, which keeps this widget the
    // same size.
    overlay->installEventFilter(this);
    hide();
}

void BibleSearchCanonCallout::showAt(QPointF anchor, const QString &bookName, int count)
{
    // A hidden callout must come back even when nothing else changed, hence the visibility test.
    if (anchor == _anchor && bookName == _book && count == _count && isVisible())
        return;
    _anchor = anchor;
    _book = bookName;
    _count = count;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    update();
}

QSizeF BibleSearchCanonCallout::labelSize() const
{
    // Fonts, padding and gap must stay the same as in paintEvent, or the text no longer fits the
    // pill.
    const double book = QFontMetricsF(calloutBookFont()).horizontalAdvance(_book);
    const double figures = equalWidthFiguresAdvance(countText(), calloutCountFont());
    return {kCalloutPadX * 2 + book + kCalloutGap + figures, kCalloutHeight};
}

QRectF BibleSearchCanonCallout::labelRect() const
{
    const QSizeF size = labelSize();
    return {canonCalloutTopLeft(_anchor, size, width()), size};
}

bool BibleSearchCanonCallout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is only observed here; the overlay still handles it.
    return QWidget::eventFilter(watched, event);
}

void BibleSearchCanonCallout::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = labelRect();
    QPainterPath pill;
    pill.addRoundedRect(box, kCalloutRadius, kCalloutRadius);
    paintBoxShadows(painter, box, CornerRadii::all(kCalloutRadius), {{QColor(0, 0, 0, 36), QPointF(0, 4), 12, 0}});
    painter.setPen(QPen(_count < 1 ? AppColors::border() : AppColors::primary(), 1));
    painter.setBrush(AppColors::background());
    painter.drawPath(pill);
    double x = box.left() + kCalloutPadX;
    painter.setFont(calloutBookFont());
    painter.setPen(AppColors::text());
    const double bookWidth = QFontMetricsF(calloutBookFont()).horizontalAdvance(_book);
    painter.drawText(QRectF(x, box.top(), bookWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, _book);
    x += bookWidth + kCalloutGap;
    drawEqualWidthFigures(painter, QRectF(x, box.top(), box.right() - x, box.height()), countText(),
                          calloutCountFont(), AppColors::textMuted());
}

} // namespace lectorio
