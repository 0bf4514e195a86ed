/*
 * Slides a panel up from the bottom edge and lets the pointer drag it. showModalBottomSheet()
 * builds the sheet and its content, opens it and waits for the outcome. Transition, drag offset
 * and height share all meet in place(), which computes the geometry afresh from them, so whatever
 * changes one of these calls it again. Drags are read in an event filter on the panel, so they
 * come from presses the content leaves unhandled.
 */
#include "shared/widgets/sheets/modal_bottom_sheet.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kSheetSlide{250};
// A drag down past this share of the panel dismisses it.
constexpr double kDismissShare = 0.3;

class SheetPanel final : public QWidget {
public:
    SheetPanel(const ModalSheetOptions &options, QWidget *parent) : QWidget(parent), _options(options) {}

    // A panel that stands clear of the window's bottom edge is rounded at its foot too.
    void setFloating(bool floating)
    {
        // place() calls this on every run, so a repaint is asked for only when the shape changes.
        if (std::exchange(_floating, floating) != floating)
            update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const CornerRadii corners = _floating ? CornerRadii::all(_options.topRadius) : CornerRadii::top(_options.topRadius);
        painter.fillPath(roundedPath(rect().toRectF(), corners), _options.background.value_or(AppColors::surface()));
        if (_options.dragHandle) {
            const QRectF handle((width() - 36) / 2.0, 12, 36, 4);
            painter.fillPath(roundedPath(handle, CornerRadii::all(2)), AppColors::border());
        }
    }

private:
    ModalSheetOptions _options;
    bool _floating = false;
};

} // namespace

// The panel copies its options from _options, not from the parameter, which has been moved from by
// then; this relies on _options being declared before _panel.
ModalSheet::ModalSheet(QWidget *host, ModalSheetOptions options, std::shared_ptr<ModalSheetOutcome> outcome)
    : ModalOverlay(host, kSheetSlide, easeOutCubicCurve(), std::move(outcome)), _options(std::move(options)),
      _panel(new SheetPanel(_options, this))
{
    setObjectName(QStringLiteral("ModalSheetBarrier"));
    if (_options.draggableHeight)
        _fraction = _options.draggableHeight->initial;
    setAccessibleName(QStringLiteral("Dismiss"));
    auto *layout = new QVBoxLayout(_panel);
    layout->setContentsMargins(0, _options.dragHandle ? kHandleArea : 0, 0, 0);
    layout->setSpacing(0);
    _panel->installEventFilter(this);
}

void ModalSheet::setContent(QWidget *content)
{
    _content = content;
    if (_content)
        _panel->layout()->addWidget(_content);
    open();
}

// In a window wider than the panel, the panel ends above the window's edge instead of running into it.
int ModalSheet::bottomGap() const { return width() >= kMaxWidth + 2 * kFloatGap ? kFloatGap : 0; }

// In a host 1000 × 800 the gap is 24, so the default limit is min(800 × 0.85, 800 - 48) = 680 and
// content wanting 300 gets 300. A draggable sheet ignores its content: 800 × 0.65 = 520. Taking
// the gap off twice leaves as much room above the panel as below.
int ModalSheet::panelHeight() const
{
    if (_options.draggableHeight)
        return std::min(int(std::lround(height() * _fraction)), height() - 2 * bottomGap());
    const int width = std::min(this->width(), kMaxWidth);
    double limit = std::min<double>(height() * _options.maxHeightFraction, height() - 2 * bottomGap());
    if (_options.maxHeight)
        limit = std::min(limit, *_options.maxHeight);
    const QLayout *layout = _panel->layout();
    const int wanted = layout->hasHeightForWidth() ? layout->heightForWidth(width) : layout->sizeHint().height();
    return int(std::clamp<double>(wanted, 0, std::max(0.0, limit)));
}

void ModalSheet::place()
{
    const int width = std::min(this->width(), kMaxWidth);
    const int panel = panelHeight();
    const double shown = easeOutCubicCurve().valueForProgress(transition().value());
    const int gap = bottomGap();
    // For a host 800 high, a panel of 300 and a gap of 24, y goes from 800 (just out of sight) to
    // 476; a drag adds to it and pushes the panel down.
    const double y = height() - (panel + gap) * shown + _drag;
    static_cast<SheetPanel *>(_panel)->setFloating(gap > 0);
    _panel->setGeometry((this->width() - width) / 2, int(std::lround(y)), width, panel);
    update();
}

void ModalSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), withAlpha(_options.barrier, _options.barrier.alphaF() * std::clamp(transition().value(), 0.0, 1.0)));
}

void ModalSheet::mousePressEvent(QMouseEvent *event)
{
    if (_options.dismissible && _options.barrierDismissible && !_panel->geometry().contains(event->position().toPoint()))
        close();
}

void ModalSheet::keyPressEvent(QKeyEvent *event)
{
    // Escape is consumed even when the sheet may not be dismissed, so it never reaches the default
    // action or a parent widget.
    if (event->key() == Qt::Key_Escape) {
        if (_options.dismissible)
            close();
        return;
    }
    if (pressDefaultAction(*event))
        return;
    QWidget::keyPressEvent(event);
}

bool ModalSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _panel)
        return ModalOverlay::eventFilter(watched, event);
    // The panel's own area (the handle and any space the content leaves) drags it down.
    switch (event->type()) {
    case QEvent::LayoutRequest:
        // Content that grows or shrinks once it has loaded keeps the sheet as tall as it.
        place();
        return false;
    case QEvent::MouseButtonPress:
        // Without a recorded start the moves below do nothing, so a sheet that is not dismissible
        // cannot be resized by dragging either.
        if (!_options.dismissible)
            return false;
        // Global coordinates, because the panel moves under the pointer and local ones would shift
        // with it.
        _dragFrom = static_cast<QMouseEvent *>(event)->globalPosition().y();
        _fractionAtPress = _fraction;
        return true;
    case QEvent::MouseMove:
        if (_dragFrom) {
            const double moved = static_cast<QMouseEvent *>(event)->globalPosition().y() - *_dragFrom;
            if (const std::optional<SheetHeightRange> &range = _options.draggableHeight; range && height() > 0) {
                // The height follows the drag between the limits; what goes past the lower one moves the panel down.
                const double wanted = _fractionAtPress - moved / height();
                // The range needs min <= max. Pressed at 0.65 in a host 800 high and moved 240
                // down, wanted is 0.35: the share stops at 0.4 and the panel sinks by 0.05 × 800 =
                // 40.
                _fraction = std::clamp(wanted, range->min, range->max);
                _drag = std::max(0.0, (range->min - wanted) * height());
            } else {
                _drag = std::max(0.0, moved);
            }
            place();
        }
        return bool(_dragFrom);
    case QEvent::MouseButtonRelease:
        if (_dragFrom) {
            // Decided before the offset is cleared. A 320 high panel closes past 96; below that it
            // returns to rest, and a draggable sheet keeps the height it was dragged to.
            const bool dismiss = _drag > _panel->height() * kDismissShare;
            _dragFrom.reset();
            _drag = 0;
            if (dismiss)
                close();
            else
                place();
            return true;
        }
        return false;
    default:
        return false;
    }
}

QCoro::Task<std::optional<QVariant>> showModalBottomSheet(QPointer<QWidget> context,
                                                          std::function<QWidget *(ModalSheet &)> builder,
                                                          ModalSheetOptions options)
{
    if (!context || !builder)
        co_return std::nullopt;
    QWidget *host = overlayHostOf(context);
    auto outcome = std::make_shared<ModalSheetOutcome>();
    auto *sheet = new ModalSheet(host, std::move(options), outcome);
    // The builder runs before the sheet opens and receives it, so the content can keep a reference
    // for closing it with a result.
    sheet->setContent(builder(*sheet));
    co_return co_await awaitModalOutcome(outcome);
}

} // namespace lectorio
