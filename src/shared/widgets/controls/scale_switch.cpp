/*
 * Shows one view at a time and animates the change with two snapshots, not with live widgets.
 * setView() grabs the old and the new view, hides the new one and starts the run; paintEvent()
 * draws both pictures until the run reaches 1, when _finish() drops them and shows the real view.
 */
#include "shared/widgets/controls/scale_switch.h"

#include "platform/motion_preference.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QPainter>

namespace lectorio {

ScaleSwitch::ScaleSwitch(QWidget *parent) : QWidget(parent), _run(new AnimationController(kDuration, this))
{
    connect(_run, &AnimationController::valueChanged, this, [this](double value) {
        update();
        if (value >= 1.0)
            _finish();
    });
}

bool ScaleSwitch::isSwitching() const { return _run->isAnimating(); }

// Takes over a view, which must not be null, and becomes its parent. It animates only when an
// earlier view exists, the key differs, the switch is visible and animations are on.
void ScaleSwitch::setView(QWidget *view, const QString &key)
{
    const bool animate = _view && key != _key && isVisible() && !MotionPreference::instance().animationsDisabled();
    // The old view must be grabbed before it is released below.
    if (animate)
        _leaving = _view->grab();
    if (_view && _view != view)
        _view->deleteLater();
    _view = view;
    _key = key;
    view->setParent(this);
    view->setGeometry(rect());
    updateGeometry();
    if (!animate) {
        _run->setValue(1);
        // Called directly as well, in case the value was already 1 and setting it signals nothing.
        // Running _finish() twice does no harm.
        _finish();
        return;
    }
    // The picture is taken at the view's preferred size, limited to the switch: a hint of 300 x 80
    // in a switch of 200 x 100 gives 200 x 80.
    view->resize(view->sizeHint().expandedTo(QSize(1, 1)).boundedTo(size().isEmpty() ? view->sizeHint() : size()));
    _coming = view->grab();
    view->hide();
    _run->setValue(0);
    _run->animateTo(1, motionDuration(kDuration), QEasingCurve::Linear);
}

void ScaleSwitch::_finish()
{
    _leaving = {};
    _coming = {};
    if (_view) {
        _view->setGeometry(rect());
        _view->show();
    }
    update();
}

QSize ScaleSwitch::sizeHint() const { return _view ? _view->sizeHint() : QSize(0, 0); }
QSize ScaleSwitch::minimumSizeHint() const { return _view ? _view->minimumSizeHint() : QSize(0, 0); }

// Without a layout of its own nothing passes a change of the view's size on:
// the layout holding the switch would keep the size the view first asked for.
bool ScaleSwitch::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

void ScaleSwitch::resizeEvent(QResizeEvent *)
{
    if (_view)
        _view->setGeometry(rect());
}

void ScaleSwitch::paintEvent(QPaintEvent *)
{
    if (!_run->isAnimating())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double t = _run->value();
    const auto draw = [&](const QPixmap &pixmap, double scale) {
        if (pixmap.isNull() || scale <= 0)
            return;
        // Logical size, so a 400 x 200 pixmap at device ratio 2 is drawn 200 x 100. The source
        // rectangle stays in pixmap pixels.
        const QSizeF size = QSizeF(pixmap.deviceIndependentSize()) * scale;
        const QPointF centre = QRectF(rect()).center();
        // The ease-out-back curve overshoots 1, which is wanted for the size but is no valid
        // opacity.
        painter.setOpacity(std::clamp(scale, 0.0, 1.0));
        painter.drawPixmap(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), pixmap,
                           QRectF(pixmap.rect()));
    };
    draw(_leaving, 1.0 - easeInCurve().valueForProgress(t));
    draw(_coming, easeOutBackCurve().valueForProgress(t));
}

} // namespace lectorio
