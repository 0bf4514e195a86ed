#pragma once

// The press of a card surface: a press shows after 100 ms of holding, a
// quicker tap still shows for 110 ms, a drag of more than 18 cancels it, and
// inner content can claim a press so the surface leaves that one alone. The
// two one-shot timers belong to the owner, which starts and stops them when
// asked and reports when one fires.

#include <QPointF>

#include <functional>
#include <optional>

namespace lectorio {

class PressSurfaceState final {
public:
    enum class Timer { press, release };

    static constexpr int kPressDelayMs = 100;
    static constexpr int kTapShowMs = 110;
    static constexpr double kSlop = 18.0;

    struct Hooks {
        std::function<void(Timer, int milliseconds)> start;
        std::function<void(Timer)> cancel;
        std::function<void()> changed;
    };

    explicit PressSurfaceState(Hooks hooks);

    [[nodiscard]] bool pressed() const { return _pressed; }
    [[nodiscard]] bool hovered() const { return _hovered; }
    [[nodiscard]] bool claimed() const { return _claimed; }
    [[nodiscard]] bool pointerActive() const { return _activePointer.has_value(); }

    // Inner content takes the next press.
    void claim();
    void down(int pointer, QPointF position);
    void move(int pointer, QPointF position);
    // Whether this ends a press of the active pointer, so counts as a tap.
    bool up(int pointer);
    // Without a pointer: whatever pointer is active.
    void cancel(std::optional<int> pointer = std::nullopt);
    void hover(bool hovered, bool hoverable);
    void fired(Timer timer);

private:
    void _set(bool pressed);
    void _forgetPointer();

    Hooks _hooks;
    bool _pressed = false;
    bool _hovered = false;
    bool _claimed = false;
    std::optional<int> _activePointer;
    std::optional<QPointF> _downPosition;
    bool _pressTimer = false;
    bool _releaseTimer = false;
};

} // namespace lectorio
