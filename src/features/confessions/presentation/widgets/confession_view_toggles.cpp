/*
 * Draws a pill-shaped control of segments and builds two toggles on it, one for the view mode and
 * one for the wording. Size, hit areas and painting all rest on segmentWidth(), so they agree on
 * where a segment lies. A release inside a segment reports its index through the callback and does
 * not itself set _selected. The blend controller's value, a position counted in segments, places
 * the fill and colours the labels. The two toggles only translate between that index and their own
 * enum or bool.
 */
#include "features/confessions/presentation/widgets/confession_view_toggles.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace lectorio {
namespace {

constexpr int kToggleInset = 3;
constexpr int kToggleSidePad = 12;
constexpr int kToggleVertPad = 7;
constexpr int kToggleIcon = 15;
constexpr int kToggleIconGap = 6;

// Shared by measuring and painting; with different fonts the labels would no longer fit their
// segments.
QFont toggleLabelFont() { return kitFont(12, 700); }

QWidget *hostOfSegments(QWidget *host, ConfessionToggleSegments *segments)
{
    auto *row = flushRow(host);
    row->addWidget(segments);
    return host;
}

} // namespace

ConfessionToggleSegments::ConfessionToggleSegments(QList<Segment> segments, int selected, std::function<void(int)> onPick,
                                                   QWidget *parent)
    : QWidget(parent), _segments(std::move(segments)), _selected(selected), _onPick(std::move(onPick)),
      _blend(new AnimationController(std::chrono::milliseconds(150), this))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Starting the blend at the selected index makes the first paint show the fill already in
    // place.
    _blend->setValue(double(_selected));
    connect(_blend, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

QStringList ConfessionToggleSegments::labels() const
{
    QStringList out;
    for (const Segment &segment : _segments)
        out.append(segment.label);
    return out;
}

int ConfessionToggleSegments::segmentWidth(int index) const
{
    // The index is not checked here, so callers must pass a valid one. A label 50.3 px wide with
    // an icon gives 51 + 21 + 24 = 96, and without an icon 75.
    const Segment &segment = _segments[index];
    const double text = QFontMetricsF(toggleLabelFont()).horizontalAdvance(segment.label);
    const int icon = segment.icon.isEmpty() ? 0 : kToggleIcon + kToggleIconGap;
    return int(std::ceil(text)) + icon + 2 * kToggleSidePad;
}

QRectF ConfessionToggleSegments::segmentRect(int index) const
{
    // Segments lie side by side without gaps: after a first one of 96 px, the second starts at 3 +
    // 96 = 99.
    double x = kToggleInset;
    for (int i = 0; i < index; ++i)
        x += segmentWidth(i);
    return {x, double(kToggleInset), double(segmentWidth(index)), double(height() - 2 * kToggleInset)};
}

QSize ConfessionToggleSegments::sizeHint() const
{
    int width = 2 * kToggleInset;
    for (int i = 0; i < _segments.size(); ++i)
        width += segmentWidth(i);
    const int line = int(std::ceil(QFontMetricsF(toggleLabelFont()).height()));
    // The taller of text and icon sets the height, so a small font cannot squeeze the icon. A text
    // line of 18 px gives 18 + 14 + 6 = 38.
    return {width, std::max(line, kToggleIcon) + 2 * kToggleVertPad + 2 * kToggleInset};
}

void ConfessionToggleSegments::tapSegment(int index)
{
    // A tap on the selected segment is dropped here, so the callback hears only of a different
    // choice.
    if (index < 0 || index >= _segments.size() || index == _selected)
        return;
    if (_onPick)
        _onPick(index);
}

void ConfessionToggleSegments::mouseReleaseEvent(QMouseEvent *event)
{
    // A release in the outer inset or off the widget matches no segment, so dragging away cancels
    // the press.
    for (int i = 0; i < _segments.size(); ++i)
        if (segmentRect(i).contains(event->position()))
            tapSegment(i);
}

void ConfessionToggleSegments::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(outer, outer.height() / 2, outer.height() / 2);
    // The fill slides between the segments as the selection changes.
    const double at = _blend->value();
    // The fill lies between segments low and high, t of the way along. At 0.25, with segments at x
    // 3 and 99 and widths 96 and 90, it starts at 27 and is 94.5 wide. At rest on the last segment
    // low and high are equal and t is 0. The clamp needs at least one segment; both toggles pass
    // two.
    const int low = std::clamp(int(std::floor(at)), 0, int(_segments.size()) - 1);
    const int high = std::min(low + 1, int(_segments.size()) - 1);
    const QRectF a = segmentRect(low);
    const QRectF b = segmentRect(high);
    const double t = at - low;
    const QRectF fill(a.x() + (b.x() - a.x()) * t, a.y(), a.width() + (b.width() - a.width()) * t, a.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::primary());
    painter.drawRoundedRect(fill, fill.height() / 2, fill.height() / 2);
    painter.setFont(toggleLabelFont());
    for (int i = 0; i < _segments.size(); ++i) {
        // The labels change colour in step with the fill: at 0.25 the first is 0.75 selected and
        // the second 0.25, and a segment one or more steps away gets 0.
        const double selectedness = std::clamp(1.0 - std::abs(at - i), 0.0, 1.0);
        const QColor ink = lerpColor(AppColors::textMuted(), QColor(Qt::white), selectedness);
        QRectF cell = segmentRect(i).adjusted(kToggleSidePad, 0, -kToggleSidePad, 0);
        if (!_segments[i].icon.isEmpty()) {
            const QRectF icon(cell.x(), cell.center().y() - kToggleIcon / 2.0, kToggleIcon, kToggleIcon);
            paintIcon(painter, icon, _segments[i].icon, std::nullopt, ink, kToggleIcon);
            // Moves the text by the same 15 + 6 px that segmentWidth() reserved for the icon.
            cell.setLeft(cell.left() + kToggleIcon + kToggleIconGap);
        }
        // The fill was drawn with no pen, so the text needs one set again.
        painter.setPen(ink);
        painter.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, _segments[i].label);
    }
}

ConfessionViewToggle::ConfessionViewToggle(ConfessionViewMode mode, std::function<void(ConfessionViewMode)> onChanged,
                                           QWidget *parent)
    : QWidget(parent),
      _segments(new ConfessionToggleSegments(
          {{QStringLiteral("Full Text"), QStringLiteral("notes_outlined")},
           {QStringLiteral("Sections"), QStringLiteral("view_agenda_outlined")}},
          mode == ConfessionViewMode::fullText ? 0 : 1,
          [onChanged = std::move(onChanged)](int index) {
              // Index 0 must stay the full text: the order of the segments, the initial selection
              // and this mapping all depend on it.
              if (onChanged)
                  onChanged(index == 0 ? ConfessionViewMode::fullText : ConfessionViewMode::sections);
          }))
{
    setObjectName(QStringLiteral("ConfessionViewToggle"));
    hostOfSegments(this, _segments);
}

// Both segments have an empty icon name, so measuring and painting leave out the icon and its gap.
// Index 1 is the modern wording, in the initial selection as in the callback.
ConfessionModernToggle::ConfessionModernToggle(bool modern, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent),
      _segments(new ConfessionToggleSegments({{QStringLiteral("Original"), {}}, {QStringLiteral("Modern"), {}}},
                                             modern ? 1 : 0,
                                             [onChanged = std::move(onChanged)](int index) {
                                                 if (onChanged)
                                                     onChanged(index == 1);
                                             }))
{
    setObjectName(QStringLiteral("ConfessionModernToggle"));
    hostOfSegments(this, _segments);
}

} // namespace lectorio
