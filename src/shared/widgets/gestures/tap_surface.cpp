#include "shared/widgets/gestures/tap_surface.h"

#include "shared/widgets/gestures/pointer_tracker.h"

namespace lectorio {

TapSurface::TapSurface(std::function<void()> onTap, QWidget *parent) : QWidget(parent), _onTap(std::move(onTap))
{
    setTappable(true);
    PointerCallbacks callbacks;
    callbacks.enabled = [this] { return isTappable(); };
    callbacks.down = [this] {
        _pressed = true;
        update();
        pressChanged(true);
    };
    callbacks.up = callbacks.cancel = [this] {
        _pressed = false;
        update();
        pressChanged(false);
    };
    callbacks.tap = [this] {
        if (isTappable())
            _onTap();
    };
    new PointerTracker(this, std::move(callbacks));
}

void TapSurface::setTappable(bool tappable)
{
    _tappable = tappable;
    if (isTappable())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

} // namespace lectorio
