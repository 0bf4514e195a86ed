/*
 * Hosts a caller-built panel inside a larger frame, whose single effect carries both opacity and
 * scale. showBarrierDialog() creates the dialog, lets the builder make the panel, then setPanel()
 * places and opens it and the coroutine waits for the outcome. place() turns the transition's
 * progress into position, opacity and scale, so it serves animation and layout changes alike.
 */
#include "shared/widgets/sheets/barrier_dialog.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

// The base gets a linear curve because shown() and place() apply the curves from the options
// themselves.
BarrierDialog::BarrierDialog(QWidget *host, BarrierDialogOptions options, std::shared_ptr<ModalSheetOutcome> outcome)
    : ModalOverlay(host, options.transition, QEasingCurve::Linear, std::move(outcome)), _options(std::move(options)),
      _frame(new QWidget(this)), _fade(new SurfaceEffect(_frame))
{
    setObjectName(QStringLiteral("BarrierDialog"));
    setAccessibleName(_options.barrierLabel);
    _frame->setGraphicsEffect(_fade);
}

// The input is clamped but the result is not: a curve that overshoots may return more than 1,
// which is why opacity and barrier tint clamp it again.
double BarrierDialog::shown() const
{
    const double t = std::clamp(transition().value(), 0.0, 1.0);
    const QEasingCurve &curve = closing() ? _options.reverseCurve.value_or(_options.curve) : _options.curve;
    return curve.valueForProgress(t);
}

void BarrierDialog::setPanel(QWidget *panel)
{
    _panel = panel;
    if (_panel) {
        _panel->setParent(_frame);
        // Content that grows once shown (a row it adds) is placed again at its new height.
        _panel->installEventFilter(this);
        // Placed before it shows: shown unsized, it would first be laid out at its size hint.
        setGeometry(parentWidget()->rect());
        place();
        _panel->show();
    }
    open();
}

void BarrierDialog::place()
{
    if (!_panel)
        return;
    QRect box;
    if (_options.place) {
        box = _options.place(size());
    } else {
        // With the default options a host 1000 wide gives 560, and one 500 wide gives 500 - 48 =
        // 452. The outer max keeps a tiny host from giving a negative width.
        const int width = std::max(0, std::min(_options.maxWidth, this->width() - 2 * _options.inset));
        const int wanted = _panel->hasHeightForWidth() ? _panel->heightForWidth(width) : _panel->sizeHint().height();
        const int height = std::clamp(wanted, 0, std::max(0, this->height() - 2 * _options.inset));
        box = QRect((this->width() - width) / 2, (this->height() - height) / 2, width, height);
    }
    const double shown = this->shown();
    const double away = 1.0 - shown;
    // With slideFrom (0, -1), a box 200 high and shown at 0.25, the box moves by -1 × 200 × 0.75 =
    // -150; at 1 it rests in place.
    box.translate(int(std::lround(_options.slideFrom.x() * box.width() * away)),
                  int(std::lround(_options.slideFrom.y() * box.height() * away)));
    _frame->setGeometry(box.adjusted(-kShadowRoom, -kShadowRoom, kShadowRoom, kShadowRoom));
    _panel->setGeometry(kShadowRoom, kShadowRoom, box.width(), box.height());
    _fade->setOpacity(_options.fade ? std::clamp(shown, 0.0, 1.0) : 1.0);
    const double grown = _options.scaleCurve ? _options.scaleCurve->valueForProgress(std::clamp(transition().value(), 0.0, 1.0))
                                             : shown;
    const QSizeF frame(_frame->size());
    // The anchor is given in fractions of the panel but the effect scales the frame, so it is
    // converted: x = 0 on a 560 wide panel becomes 32 / 624, about 0.05.
    const QPointF anchor(frame.width() > 0 ? (kShadowRoom + _options.scaleAnchor.x() * box.width()) / frame.width() : 0.5,
                         frame.height() > 0 ? (kShadowRoom + _options.scaleAnchor.y() * box.height()) / frame.height() : 0.5);
    _fade->setScale(_options.scaleFrom + (1.0 - _options.scaleFrom) * grown, anchor);
    update();
}

void BarrierDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), withAlpha(_options.barrier, _options.barrier.alphaF() * std::clamp(shown(), 0.0, 1.0)));
}

void BarrierDialog::mousePressEvent(QMouseEvent *event)
{
    // The panel's own rectangle counts, not the frame's, so a press in the shadow room is a
    // barrier press.
    const QRect panel = _panel ? QRect(_frame->mapTo(this, _panel->pos()), _panel->size()) : QRect();
    if (_options.dismissible && _options.barrierDismissible && !panel.contains(event->position().toPoint()))
        close();
}

bool BarrierDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _panel && event->type() == QEvent::LayoutRequest) {
        place();
        // Not consumed, so the panel still handles its own layout request.
        return false;
    }
    return ModalOverlay::eventFilter(watched, event);
}

void BarrierDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && _options.dismissible) {
        close();
        return;
    }
    if (pressDefaultAction(*event))
        return;
    QWidget::keyPressEvent(event);
}

QCoro::Task<std::optional<QVariant>> showBarrierDialog(QPointer<QWidget> context,
                                                       std::function<QWidget *(BarrierDialog &)> builder,
                                                       BarrierDialogOptions options)
{
    if (!context || !builder)
        co_return std::nullopt;
    // Held by both dialog and coroutine, so the result stays readable here whatever becomes of the
    // dialog.
    auto outcome = std::make_shared<ModalSheetOutcome>();
    auto *dialog = new BarrierDialog(overlayHostOf(context), std::move(options), outcome);
    dialog->setPanel(builder(*dialog));
    co_return co_await awaitModalOutcome(outcome);
}

} // namespace lectorio
