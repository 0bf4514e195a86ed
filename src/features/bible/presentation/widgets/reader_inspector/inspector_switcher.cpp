/*
 * Cross-fades between two content widgets while the new one slides into place. show() turns the
 * current content into the leaving one and runs _switch from 0 to 1; each step goes through
 * _place(), and reaching 1 releases the leaving widget. The switcher takes over the widgets given
 * to it.
 */
#include "features/bible/presentation/widgets/reader_inspector/inspector_switcher.h"

#include "platform/motion_preference.h"
#include "utils/animation_controller.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>

#include <cmath>

namespace lectorio {
namespace {

void setOpacity(QWidget *widget, double opacity)
{
    if (!widget)
        return;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (opacity >= 1.0) {
        // At full opacity the effect is removed, so settled content paints directly again.
        if (effect)
            widget->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

} // namespace

InspectorSwitcher::InspectorSwitcher(QWidget *parent)
    : QWidget(parent), _switch(new AnimationController(std::chrono::milliseconds(kSwitchMs), this))
{
    // Resting at 1 means no switch is running before the first content arrives.
    _switch->setValue(1.0);
    connect(_switch, &AnimationController::valueChanged, this, [this](double value) {
        _place();
        if (value >= 1.0 && _leaving) {
            _leaving->deleteLater();
            _leaving = nullptr;
        }
    });
}

bool InspectorSwitcher::show(QWidget *content, const QString &key)
{
    // The same key keeps the present content and discards the newcomer, so a caller must not use
    // its widget after false unless it was already the one shown.
    if (key == _key && _content) {
        if (content != _content)
            content->deleteLater();
        return false;
    }
    // A switch during a switch drops the older widget at once: going from A to B to C, A is
    // released and B leaves.
    if (_leaving)
        _leaving->deleteLater();
    _leaving = _content;
    _content = content;
    _key = key;
    content->setParent(this);
    content->show();
    content->raise();
    _switch->setValue(0.0);
    _switch->animateTo(1.0, motionDuration(std::chrono::milliseconds(kSwitchMs)), QEasingCurve::Linear);
    _place();
    if (_switch->value() >= 1.0 && _leaving) {
        _leaving->deleteLater();
        _leaving = nullptr;
    }
    return true;
}

bool InspectorSwitcher::switching() const { return _switch->value() < 1.0; }

void InspectorSwitcher::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _place();
}

void InspectorSwitcher::_place()
{
    const double t = _switch->value();
    // Halfway, at 0.5, the new content has opacity 0.875 and an eighth of its slide left, while
    // the leaving one is also at 1 - 0.125 = 0.875.
    const double in = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
    const double out = QEasingCurve(QEasingCurve::InCubic).valueForProgress(t);
    if (_content) {
        const int slide = int(std::lround((1.0 - in) * kSlideShare * width()));
        _content->setGeometry(slide, 0, width(), height());
        setOpacity(_content, in);
    }
    if (_leaving) {
        _leaving->setGeometry(rect());
        setOpacity(_leaving, 1.0 - out);
    }
}

} // namespace lectorio
