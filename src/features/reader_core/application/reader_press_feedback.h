#pragma once

// The reader's press highlights: a pressed verse or word lights only after a
// short delay, never while the text scrolls or a pinch is under way; presses
// within the delay share one timer and light together. What is pressed is the
// word layer's state; this only times the highlights. The one-shot timer
// belongs to the owner, which starts and stops it when asked and reports when
// it fires.

#include <QList>

#include <functional>

namespace lectorio {

class ReaderPressFeedback final {
public:
    static constexpr int kDelayMs = 110;

    struct Hooks {
        std::function<void(int milliseconds)> startTimer;
        std::function<void()> cancelTimer;
        std::function<bool()> scrolling;
        std::function<bool()> pinching;
    };

    explicit ReaderPressFeedback(Hooks hooks);

    [[nodiscard]] bool timerRunning() const { return _timer; }

    // The highlight that `show` puts up waits for the delay; dropped while scrolling or pinching.
    void schedule(std::function<void()> show);
    // The owner's timer fired.
    void fired();
    void cancel();

private:
    [[nodiscard]] bool _gestureUnderway() const;

    Hooks _hooks;
    QList<std::function<void()>> _queue;
    bool _timer = false;
};

} // namespace lectorio
