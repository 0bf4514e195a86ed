#include "shared/widgets/navigation/page_view_controller.h"

#include "platform/motion_preference.h"
#include "utils/animation_controller.h"

#include <QStackedWidget>

#include <cmath>

namespace lectorio {

PageViewController::PageViewController(QObject *parent)
    : QObject(parent), _position(new AnimationController(std::chrono::milliseconds(260), this, AnimationController::Bounds::unbounded))
{
    connect(_position, &AnimationController::valueChanged, this, [this](double value) {
        if (!_view)
            return;
        const int page = int(std::lround(value));
        if (page != _view->currentIndex() && page >= 0 && page < _view->count()) {
            _view->setCurrentIndex(page);
            Q_EMIT pageChanged(page);
        }
    });
}

void PageViewController::attach(QStackedWidget *view)
{
    _view = view;
    if (_view)
        _position->setValue(_view->currentIndex());
}

double PageViewController::page() const { return _position->value(); }

void PageViewController::animateToPage(int page, std::chrono::milliseconds duration, const QEasingCurve &curve)
{
    if (!_view)
        return;
    _position->animateTo(page, motionDuration(duration), curve);
}

} // namespace lectorio
