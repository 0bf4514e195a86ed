/*
 * Holds the process-wide flag and the helpers that apply it. A change is emitted as a signal,
 * which the repeating controllers follow, while motionDuration reads the flag at the moment of the
 * call.
 */
#include "platform/motion_preference.h"

#include "utils/animation_controller.h"

#include <QPointer>

namespace lectorio {

MotionPreference &MotionPreference::instance()
{
    static MotionPreference preference;
    return preference;
}

void MotionPreference::setAnimationsDisabled(bool disabled)
{
    if (disabled == _disabled)
        return;
    _disabled = disabled;
    Q_EMIT animationsDisabledChanged(disabled);
}

std::chrono::milliseconds motionDuration(std::chrono::milliseconds duration)
{
    return MotionPreference::instance().animationsDisabled() ? std::chrono::milliseconds(0) : duration;
}

std::function<void()> repeatWhileAnimating(AnimationController &controller, std::function<bool()> wanted, bool reverse)
{
    // The returned call may outlive the controller, so it holds a guarded pointer and then does
    // nothing.
    auto sync = [guard = QPointer<AnimationController>(&controller), wanted = std::move(wanted), reverse] {
        if (!guard)
            return;
        if (MotionPreference::instance().animationsDisabled() || (wanted && !wanted())) {
            guard->stop();
            return;
        }
        // A controller already repeating is left alone, so deciding again does not restart its
        // cycle.
        if (!guard->isRepeating())
            guard->repeat(reverse);
    };
    // With the controller as context, the connection goes when it does.
    QObject::connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, &controller, sync);
    sync();
    return sync;
}

bool animationsDisabledFromDesktop(std::optional<bool> gnomeEnableAnimations,
                                   std::optional<double> kdeAnimationDurationFactor)
{
    if (gnomeEnableAnimations && !*gnomeEnableAnimations)
        return true;
    // Either desktop's refusal is enough: GNOME true with a KDE factor of 0 still disables, while
    // a factor of 0.5 does not.
    return kdeAnimationDurationFactor && *kdeAnimationDurationFactor <= 0.0;
}

} // namespace lectorio
