#pragma once

// The platform's request to disable animations, read by every animated view
// of the kit: while it is set, views show their end state at once.

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

class MotionPreference final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static MotionPreference &instance();

    [[nodiscard]] bool animationsDisabled() const { return _disabled; }
    // Fed by the system watcher; tests set it directly.
    void setAnimationsDisabled(bool disabled);

Q_SIGNALS:
    void animationsDisabledChanged(bool disabled);

private:
    MotionPreference() = default;
    bool _disabled = false;
};

class AnimationController;

// The duration, or none while animations are disabled: the end state shows at once.
[[nodiscard]] std::chrono::milliseconds motionDuration(std::chrono::milliseconds duration);

// Keeps a controller repeating while animations are allowed and `wanted`
// (always, when empty) holds, and stopped where it is otherwise; follows the
// flag until the controller is gone. The returned call re-decides, for when
// `wanted` changes.
std::function<void()> repeatWhileAnimating(AnimationController &controller, std::function<bool()> wanted = {},
                                           bool reverse = false);

// Whether the desktop's settings turn animations off: GNOME's
// "enable-animations" false, or KDE's animation speed factor 0. Absent
// settings leave animations on.
[[nodiscard]] bool animationsDisabledFromDesktop(std::optional<bool> gnomeEnableAnimations,
                                                 std::optional<double> kdeAnimationDurationFactor);

} // namespace lectorio
