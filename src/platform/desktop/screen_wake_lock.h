#pragma once

#include <QtGlobal>

namespace lectorio {

// Keeps the display awake while enabled: the session's screen saver is
// inhibited over D-Bus, or the thread's execution state is set on Windows.
// Where neither exists it says "unavailable" once and does nothing.
class ScreenWakeLock final {
public:
    [[nodiscard]] static ScreenWakeLock &instance();

    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return _enabled; }

private:
    ScreenWakeLock() = default;
    void inhibit();
    void release();

    bool _enabled = false;
    bool _reportedUnavailable = false;
    quint32 _cookie = 0;
    // Bumped by every change, so that a late answer to an old request is dropped.
    quint64 _generation = 0;
};

} // namespace lectorio
