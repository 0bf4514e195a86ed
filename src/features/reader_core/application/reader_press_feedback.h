#pragma once

// The reader's press highlights: a pressed verse or word lights only after a
// short delay, never while the text scrolls or a pinch is under way; presses
// within the delay share one timer and light together. A scroll start clears
// a pressed verse and a short-pressed word; a long-pressed word keeps its
// highlight. The one-shot timer belongs to the owner, which starts and stops
// it when asked and reports when it fires.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

class ReaderPressFeedback final {
public:
    static constexpr int kDelayMs = 110;

    struct Hooks {
        std::function<void(int milliseconds)> startTimer;
        std::function<void()> cancelTimer;
        std::function<bool()> scrolling;
        std::function<bool()> pinching;
        // The pressed verse or word changed.
        std::function<void()> changed;
    };

    explicit ReaderPressFeedback(Hooks hooks);

    [[nodiscard]] const std::optional<QString> &pressedVerse() const { return _pressedVerse; }
    [[nodiscard]] const std::optional<QString> &pressedWord() const { return _pressedWord; }
    [[nodiscard]] bool pressedWordLongPress() const { return _longPress; }
    [[nodiscard]] bool timerRunning() const { return _timer; }

    // The highlight that `show` puts up waits for the delay; dropped while scrolling or pinching.
    void schedule(std::function<void()> show);
    // Press highlights a delay has run out for: the verse or the word the press is on.
    void pressVerse(const QString &verseId);
    void pressWord(const QString &wordId, bool longPress);
    // The owner's timer fired.
    void fired();
    void cancel();
    void dropForPinch();
    void dropForScroll();
    // The press ended.
    void release();

private:
    [[nodiscard]] bool _gestureUnderway() const;
    void _clear(bool words);

    Hooks _hooks;
    QList<std::function<void()>> _queue;
    bool _timer = false;
    std::optional<QString> _pressedVerse;
    std::optional<QString> _pressedWord;
    bool _longPress = false;
};

} // namespace lectorio
