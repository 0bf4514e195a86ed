/*
 * Paints a scroll thumb over a reader and converts between the thumb's place and the scroll bar's
 * value in both directions. The scroll bar holds the only copy of the position: a drag writes to
 * it, and its valueChanged leads back to _refresh, which sets the mask and repaints. The watch
 * supplies the anchors' offsets for the bubble's label, matched to _anchors by index, so both must
 * hold the same list.
 */
#include "shared/widgets/navigation/contents/letter_quick_scroller.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Compares targets in order and leaves labels out: a list that only changes its labels needs no
// new measuring.
bool sameAnchorTargets(const QList<LetterAnchorRef> &a, const QList<LetterAnchorRef> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].target != b[i].target)
            return false;
    return true;
}

} // namespace

// The watch is built from the member _anchors, not from the moved parameter, so _anchors has to
// stay declared before _watch.
LetterQuickScroller::LetterQuickScroller(QScrollArea &area, QList<LetterAnchorRef> anchors, QWidget *parent)
    : QWidget(parent), _area(&area), _anchors(std::move(anchors)), _watch(new AnchorOffsetsWatch(area, _anchors, this))
{
    setObjectName(QStringLiteral("LetterQuickScroller"));
    setMouseTracking(false);
    QScrollBar *bar = area.verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &LetterQuickScroller::_refresh);
    // A new range means the text's height changed, so the anchors may have moved too.
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
        _watch->scheduleRemeasure();
        _refresh();
    });
    connect(_watch, &AnchorOffsetsWatch::changed, this, &LetterQuickScroller::_refresh);
    _refresh();
}

void LetterQuickScroller::setAnchors(QList<LetterAnchorRef> anchors)
{
    const bool changed = !sameAnchorTargets(_anchors, anchors);
    _anchors = std::move(anchors);
    if (changed)
        _watch->setAnchors(_anchors);
    _refresh();
}

bool LetterQuickScroller::thumbShown() const
{
    if (!_area || !_area->widget())
        return false;
    const QScrollBar *bar = _area->verticalScrollBar();
    // With a viewport of 800 the thumb appears from a maximum of 400, a text of one and a half
    // screens. The second test covers a viewport of no height, where the first would pass at 0.
    return bar->maximum() >= _area->viewport()->height() / 2.0 && bar->maximum() > 0;
}

// The distance the thumb's top can travel: a height of 800 gives 800 - 32 - 56 = 712. A widget too
// short for the thumb gives 0.
double LetterQuickScroller::_track() const { return std::max(0.0, double(height()) - 2 * kMargin - kThumbHeight); }

// The inverse of the sum in mouseMoveEvent; change both together. A progress of 0.5 on a track of
// 712 gives 356 + 16 = 372.
double LetterQuickScroller::_thumbTop() const
{
    const auto [maximum, pixels] = _area ? railScrollMetrics(*_area) : std::pair{0.0, 0.0};
    return readingProgress(maximum, pixels) * _track() + kMargin;
}

QRect LetterQuickScroller::thumbRect() const
{
    return QRect(width() - kRightInset - kThumbWidth, int(std::lround(_thumbTop())), kThumbWidth, kThumbHeight);
}

QString LetterQuickScroller::labelForOffset(double offset) const
{
    const AnchorOffsets &offsets = _watch->offsets();
    if (_anchors.isEmpty() || offsets.size() != _anchors.size())
        return {};
    // Above the first measured anchor the first label applies. After that the last anchor at or
    // before the offset wins, with 2 px of tolerance: offsets 0, 500 and 900 give the second label
    // from 498 on. Anchors without a measure are skipped.
    QString label = _anchors.first().label;
    for (qsizetype i = 0; i < offsets.size(); ++i)
        if (offsets[i] && *offsets[i] <= offset + 2)
            label = _anchors[i].label;
    return label;
}

// A mask limits painting as well as input, so it must be renewed whenever the thumb moves. The
// single pixel stands for "no thumb", since an empty region would remove the mask and let the
// whole widget take the pointer.
void LetterQuickScroller::_refresh()
{
    // Only the thumb takes the pointer; while dragging the bubble shows too.
    if (!thumbShown())
        setMask(QRegion(0, 0, 1, 1));
    else if (_dragging)
        clearMask();
    else
        setMask(QRegion(thumbRect().adjusted(-4, -4, 4, 4)));
    update();
}

void LetterQuickScroller::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _refresh();
}

void LetterQuickScroller::paintEvent(QPaintEvent *)
{
    if (!thumbShown())
        return;
    // Each paint asks again while measures are incomplete; the watch's changed signal then brings
    // the next repaint.
    if (!_watch->complete())
        _watch->scheduleRemeasure();
    SmoothPainter painter(this);
    const QRectF thumb = QRectF(thumbRect());
    if (_dragging) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 40));
        painter.drawRoundedRect(thumb.translated(0, 2).adjusted(-1, -1, 1, 1), 14, 14);
    }
    painter.setOpacity(_dragging ? 1.0 : 0.86);
    painter.setPen(QPen(_dragging ? AppColors::primary() : AppColors::border(), _dragging ? 1.5 : 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(thumb.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    paintIcon(painter, QRectF(thumb.center().x() - 10, thumb.center().y() - 10, 20, 20), QStringLiteral("drag_indicator"),
              std::nullopt, AppColors::textSecondary(), 20);
    painter.setOpacity(1.0);
    const QString label = _dragging && _area ? labelForOffset(_area->verticalScrollBar()->value()) : QString();
    if (label.isEmpty())
        return;
    const QFont font = kitFont(13, 700);
    const QFontMetricsF metrics(font);
    // Caps the bubble so that long labels are elided: a widget 400 px wide leaves 316 for the
    // text. The bubble's right edge stays 10 px left of the thumb, and its 44 px are centred on
    // the thumb's 56.
    const double textWidth = std::min(metrics.horizontalAdvance(label), width() - kBubbleRight - 40.0);
    const QRectF bubble(width() - kBubbleRight - textWidth - 28, thumb.top() + 6, textWidth + 28, 44);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawRoundedRect(bubble.translated(0, 2), 12, 12);
    painter.setBrush(AppColors::text());
    painter.drawRoundedRect(bubble, 12, 12);
    painter.setPen(AppColors::background());
    painter.setFont(font);
    painter.drawText(bubble.adjusted(14, 0, -14, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(label, Qt::ElideRight, textWidth));
}

void LetterQuickScroller::mousePressEvent(QMouseEvent *event)
{
    // The same 4 px margin as in the mask. Ignoring the event passes a press elsewhere on to the
    // parent.
    if (!thumbShown() || !thumbRect().adjusted(-4, -4, 4, 4).contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    _dragging = true;
    // Remembers where the thumb was gripped, so it does not jump to put its top under the pointer.
    // The clamp is for presses in the margin just outside it.
    _grabOffset = std::clamp(event->position().y() - _thumbTop(), 0.0, double(kThumbHeight));
    _refresh();
}

void LetterQuickScroller::mouseMoveEvent(QMouseEvent *event)
{
    if (!_dragging || !_area)
        return;
    QScrollBar *bar = _area->verticalScrollBar();
    const double track = _track();
    if (track <= 0 || bar->maximum() <= 0)
        return;
    // With a track of 712 and a grip at 20, a pointer at y 392 gives (392 - 20 - 16) / 712 = 0.5,
    // which is 1500 of a maximum of 3000.
    const double fraction = std::clamp((event->position().y() - _grabOffset - kMargin) / track, 0.0, 1.0);
    bar->setValue(int(std::lround(fraction * bar->maximum())));
    // Sent from drags only, so listeners can tell them from scrolls made by code or the wheel.
    emit userScrolled();
    _refresh();
}

void LetterQuickScroller::mouseReleaseEvent(QMouseEvent *)
{
    _dragging = false;
    _refresh();
}

} // namespace lectorio
