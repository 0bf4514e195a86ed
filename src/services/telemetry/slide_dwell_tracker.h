#pragma once

// How long each named slide, screen, panel, step or mode is shown, with a cap
// per key; time counts only while the application is in the foreground.

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

enum class AppLifecycleState;

// Monotonic milliseconds; tests give their own.
using DwellClock = std::function<qint64()>;
[[nodiscard]] DwellClock steadyDwellClock();

class SlideDwellTracker final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultCapMs = 300000;

    // A landing key is shown untimed; none times every key.
    explicit SlideDwellTracker(qint64 capMs = kDefaultCapMs,
                               std::optional<QString> landingKey = QStringLiteral("welcome"),
                               DwellClock clock = steadyDwellClock(), QObject *parent = nullptr);

    [[nodiscard]] const QMap<QString, qint64> &totalsMs() const { return _totalsMs; }
    [[nodiscard]] const std::optional<QString> &currentKey() const { return _currentKey; }
    [[nodiscard]] bool isTiming() const { return _startedAt.has_value(); }

    // Banks the current key, then times key from zero (the landing key stops timing).
    void enter(const QString &key);
    // Banks the current key; then nothing is timed.
    void leave();
    // Clears every total and stops timing.
    void resetAll();
    // Measures on this clock from now; a key being timed starts again from zero.
    void useClock(DwellClock clock);
    // Moves the time counted so far into the current key's total (capped);
    // counting goes on. True when it added time.
    bool _bank();

    // Called when leaving the foreground banked some time.
    std::function<void()> onBanked;

    // Leaving the foreground banks and stops; returning restarts the current key from zero.
    void _onLifecycle(AppLifecycleState state);

private:
    void _observeLifecycle();

    qint64 _capMs;
    std::optional<QString> _landingKey;
    DwellClock _clock;
    QMap<QString, qint64> _totalsMs;
    std::optional<QString> _currentKey;
    // The stopwatch: the clock reading it runs from, none while stopped.
    std::optional<qint64> _startedAt;
    bool _observing = false;
};

} // namespace lectorio
