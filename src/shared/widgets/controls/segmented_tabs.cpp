/*
 * Shows a row of exclusive options as tabs that share the width equally, or scroll sideways when
 * their labels would get too small. Each resize runs arrange(), which picks one of the two modes
 * and stores it in _scrolling; revealing the selected tab and handling the wheel both depend on
 * that flag. A tap only reports the option's value through the callback. The highlight moves when
 * setSelected() is called, so the owner has to pass the new value back.
 */
#include "shared/widgets/controls/segmented_tabs.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Duration of the highlight's fade-in; deselecting has no animation.
constexpr std::chrono::milliseconds kTabFill{140};
constexpr double kTabIcon = 15;
constexpr int kTabGap = 4;

constexpr double kTabLabelSize = 13;
// A label shrinks to fit down to 11 px and no further: below that it is not read.
constexpr double kMinLabelScale = 11 / kTabLabelSize;
// Horizontal room kept free around the content, both sides together, so 8 px on each side.
constexpr int kTabInsets = 16;

QFont tabLabelFont()
{
    return kitFont(kTabLabelSize, 700);
}

} // namespace

SegmentedTabButton::SegmentedTabButton(SegmentedTabOption option, bool selected, std::function<void()> onTap,
                                       QWidget *parent)
    : QWidget(parent), _option(std::move(option)), _selected(selected), _fill(new AnimationController(kTabFill, this))
{
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    setSemantics(this, _option.semanticLabel.value_or(_option.label), true);
    // Connected before setSelected() below, so that the first fill already triggers repaints.
    connect(_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setSelected(selected);
    PointerCallbacks callbacks;
    callbacks.tap = std::move(onTap);
    new PointerTracker(this, std::move(callbacks));
}

// Restarts the highlight from empty and fades it in when selected; a deselected tab loses it at
// once. Calling this again on a selected tab replays the fade, which is why
// SegmentedTabs::setSelected() skips buttons whose state does not change.
void SegmentedTabButton::setSelected(bool selected)
{
    _selected = selected;
    setProperty("selected", selected);
    _fill->setValue(0);
    if (selected)
        _fill->animateTo(1.0, motionDuration(kTabFill), easeOutCurve());
    update();
}

double SegmentedTabButton::selectionFill() const { return _fill->value(); }

// Width of the icon, its 8 px gap and the label at full size, without insets. An icon adds 15 + 8
// = 23. paintEvent() starts from the same sum, so a change to the spacing must be made in both.
double SegmentedTabButton::naturalContentWidth() const
{
    double width = QFontMetricsF(tabLabelFont()).horizontalAdvance(_option.label);
    if (_option.icon)
        width += kTabIcon + 8;
    return width;
}

// The smallest width that still holds the label at 11 px. A natural width of 100 shrinks to 84.6,
// rounds up to 85 and becomes 101 with the insets.
int SegmentedTabButton::narrowestWidth() const
{
    return int(std::ceil(naturalContentWidth() * kMinLabelScale)) + kTabInsets;
}

// Returns 1 when the content fits, else the ratio that makes it fit, but not less than 11/13. At
// width 101 a natural width of 100 has 85 px of room and gives 0.85. The test for zero keeps empty
// content out of the division.
double SegmentedTabButton::labelScale() const
{
    const double room = width() - kTabInsets;
    const double natural = naturalContentWidth();
    return natural <= room || natural <= 0 ? 1.0 : std::max(kMinLabelScale, room / natural);
}

void SegmentedTabButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double fill = _fill->value();
    if (fill > 0)
        painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(10)), withAlpha(AppColors::primary(), fill));
    // The content colour moves with the fill, from muted text on the bare frame to the background
    // colour on the full highlight.
    const QColor content = lerpColor(AppColors::textMuted(), AppColors::background(), fill);
    // Scaled down as a whole when it does not fit; never cut.
    const double scale = labelScale();
    const double natural = naturalContentWidth();
    // With the origin in the middle of the button, scaling keeps the content centred. The
    // positions below are in unscaled units, starting half the natural width to the left.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(scale, scale);
    double x = -natural / 2;
    if (_option.icon) {
        paintIcon(painter, QRectF(x, -kTabIcon / 2, kTabIcon, kTabIcon), *_option.icon, std::nullopt, content, kTabIcon);
        x += kTabIcon + 8;
    }
    painter.setFont(tabLabelFont());
    painter.setPen(content);
    painter.drawText(QRectF(x, -height() / 2.0, natural + 4, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     _option.label);
}

SegmentedTabs::SegmentedTabs(QList<SegmentedTabOption> options, QVariant selected,
                             std::function<void(const QVariant &)> onChanged, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _scroll(new QScrollArea(this)), _strip(new QWidget)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each callback holds its own copies of the option's value and of onChanged. Tapping the
    // selected tab reports its value again.
    for (const SegmentedTabOption &option : _options)
        _buttons.append(new SegmentedTabButton(option, option.value == selected, [onChanged, value = option.value] {
            if (onChanged)
                onChanged(value);
        }, _strip));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    // The strip was created without a parent; the scroll area takes ownership of it here, and the
    // buttons go with it as the strip's children.
    _scroll->setWidget(_strip);
    // The wheel has to be caught at the viewport, before the scroll area handles it itself.
    _scroll->viewport()->installEventFilter(this);
    // After setWidget, which turns the fill on.
    _strip->setAutoFillBackground(false);
}

// Selects by value: options with equal values light up together, and a value that no option has
// clears the selection.
void SegmentedTabs::setSelected(const QVariant &selected)
{
    for (SegmentedTabButton *button : std::as_const(_buttons))
        if (button->isSelected() != (button->option().value == selected))
            button->setSelected(button->option().value == selected);
    revealSelected();
}

// One option with an icon widens the base cell for all of them, so the cells keep an even rhythm.
int SegmentedTabs::cellWidth() const
{
    const bool anyIcon = std::any_of(_options.begin(), _options.end(), [](const auto &o) { return o.icon.has_value(); });
    return anyIcon ? kCellWithIcon : kCellWithoutIcon;
}

// Cells share the row only while each one holds its label at a readable size.
bool SegmentedTabs::scrollsAt(int width) const
{
    // First test: the base cells alone need more than the given width.
    if (_options.size() * cellWidth() > width)
        return true;
    // Second test: the equal share inside the frame. One long label is enough to make the row
    // scroll: a button that needs 101 px does not fit a share of 95. The lower bound of 1 covers
    // an empty row.
    const int share = (width - 2 * kFrameInset) / std::max<int>(1, int(_buttons.size()));
    return std::any_of(_buttons.begin(), _buttons.end(),
                       [share](const SegmentedTabButton *button) { return button->narrowestWidth() > share; });
}

// Long labels widen their own cell beyond the base width, so scrolling cells may differ in size.
int SegmentedTabs::scrollingCellWidth(const SegmentedTabButton &button) const
{
    return std::max(cellWidth(), button.narrowestWidth());
}

QList<SegmentedTabButton *> SegmentedTabs::buttons() const { return _buttons; }

// Asks for base cells only. A longer label does not widen the hint; scrollsAt() deals with it once
// the real width is known.
QSize SegmentedTabs::sizeHint() const
{
    return {int(_options.size()) * cellWidth() + 2 * kFrameInset, SegmentedTabButton::kHeight + 2 * kFrameInset};
}

void SegmentedTabs::resizeEvent(QResizeEvent *) { arrange(); }

void SegmentedTabs::arrange()
{
    // Must be set first, since revealSelected() below reads it.
    _scrolling = scrollsAt(width());
    const QRect inner = rect().adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset);
    _scroll->setGeometry(inner);
    const int count = int(_buttons.size());
    if (_scrolling) {
        int left = 0;
        for (SegmentedTabButton *button : std::as_const(_buttons)) {
            const int cell = scrollingCellWidth(*button);
            button->setGeometry(left, 0, cell, SegmentedTabButton::kHeight);
            // The gap follows the last cell too: cells of 100 and 120 start at 0 and 104, and the
            // strip is 228 wide.
            left += cell + kTabGap;
        }
        _strip->resize(left, inner.height());
        // Comes after the strip is resized, because the scroll range follows from the strip's
        // width.
        revealSelected();
    } else {
        _strip->resize(inner.width(), inner.height());
        for (int i = 0; i < count; ++i) {
            // Both edges are computed from the full width, so rounding leaves no gap and no
            // overlap: 100 px for three tabs gives edges at 0, 33, 66 and 100.
            const int left = inner.width() * i / std::max(1, count);
            const int right = inner.width() * (i + 1) / std::max(1, count);
            _buttons[i]->setGeometry(left, 0, right - left, SegmentedTabButton::kHeight);
        }
    }
}

// Once the strip is shown the scroll area knows its range.
void SegmentedTabs::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    revealSelected();
}

// Scrolls just far enough to show the selected tab with a small margin beside it. It does nothing
// while the cells share the row, as nothing is hidden then.
void SegmentedTabs::revealSelected()
{
    if (!_scrolling)
        return;
    for (SegmentedTabButton *button : std::as_const(_buttons))
        if (button->isSelected())
            _scroll->ensureWidgetVisible(button, kTabGap, 0);
}

int SegmentedTabs::scrolledBy() const { return _scroll->horizontalScrollBar()->value(); }

// A wheel turned over cells that scroll moves them sideways; at either end
// the turn goes on to the page around them.
bool SegmentedTabs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _scroll->viewport() && event->type() == QEvent::Wheel)
        return scrollSideways(*static_cast<QWheelEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

// Moves the cells by one wheel event and tells whether they moved. The result is what
// eventFilter() returns: true consumes the event, false lets it pass on.
bool SegmentedTabs::scrollSideways(const QWheelEvent &wheel)
{
    if (!_scrolling)
        return false;
    // Takes the larger of the two directions, so a vertical wheel and a sideways swipe both work:
    // (3, -40) gives -40. A tie goes to the vertical.
    const auto along = [](QPoint delta) { return std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y(); };
    const int pixels = along(wheel.pixelDelta());
    // Exact pixel distances win when the device sends them. Otherwise a usual wheel notch of 120
    // units moves one base cell.
    const int step = pixels != 0 ? pixels : along(wheel.angleDelta()) * cellWidth() / 120;
    QScrollBar *bar = _scroll->horizontalScrollBar();
    const int before = bar->value();
    // The scroll bar clamps the new value to its range, so an unchanged value means the end was
    // already reached. A negative step, from turning the wheel down, scrolls to the right.
    bar->setValue(before - step);
    return bar->value() != before;
}

void SegmentedTabs::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Inset by half a pixel so that the 1 px outline falls on whole pixels and is not cut at the
    // widget's edge.
    const QPainterPath frame = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(12));
    painter.fillPath(frame, AppColors::surface());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(frame);
}

} // namespace lectorio
