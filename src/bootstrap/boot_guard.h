#pragma once

// The boot's step runner: every start-up step runs under its own time limit
// inside one shared deadline, and a step that fails, times out or finds the
// budget spent is recorded instead of stopping the start.

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>

namespace lectorio {

enum class BootFailureKind { threw, timedOut, skipped };

// One failed step.
class BootFailure final {
public:
    BootFailure(QString step, BootFailureKind kind, bool critical, std::exception_ptr error = {});

    [[nodiscard]] const QString &step() const { return _step; }
    [[nodiscard]] BootFailureKind kind() const { return _kind; }
    [[nodiscard]] bool critical() const { return _critical; }
    // Only set for threw.
    [[nodiscard]] std::exception_ptr error() const { return _error; }
    // "<step> failed: <error>", "<step> timed out" or "<step> skipped (boot budget spent)".
    [[nodiscard]] QString describe() const;

private:
    QString _step;
    BootFailureKind _kind;
    bool _critical;
    std::exception_ptr _error;
};

using BootDuration = std::chrono::duration<double, std::milli>;

// What one boot run recorded: its failures in order and the durations of the
// steps that finished in time.
class BootDiagnostics final {
public:
    // Appends and prints "[boot] " ("CRITICAL ") + the failure's line.
    void record(BootFailure failure);
    // Keeps the duration; prints "[boot] <step> took <ms>ms" from 500 ms on.
    void recordTiming(const QString &step, BootDuration duration);

    [[nodiscard]] const QList<BootFailure> &failures() const { return _failures; }
    [[nodiscard]] const QHash<QString, BootDuration> &timings() const { return _timings; }
    [[nodiscard]] bool hasCriticalFailure() const;
    // The failures' lines joined by line feeds.
    [[nodiscard]] QString summary() const;

private:
    QList<BootFailure> _failures;
    QHash<QString, BootDuration> _timings;
};

// A budget measured on a monotonic clock from construction.
class BootDeadline final {
public:
    explicit BootDeadline(std::chrono::milliseconds budget);

    [[nodiscard]] std::chrono::milliseconds remaining() const;

private:
    std::chrono::milliseconds _budget;
    QElapsedTimer _clock;
};

// The action of a step. It must not be a coroutine lambda with captures: the
// step keeps the function only until the action has started.
using BootAction = std::function<QCoro::Task<>()>;

// An action that calls fn with args. Built outside the coroutine that awaits
// the step: lambdas with captures written inside a coroutine are miscompiled
// by g++ 12 (their captures are destroyed twice).
template <typename... Args> BootAction bootAction(QCoro::Task<> (*fn)(Args...), Args... args)
{
    return [fn, args...] { return fn(args...); };
}

struct BootStepOptions {
    bool critical = false;
    std::chrono::milliseconds limit = std::chrono::seconds(5);
};

// Runs one step; true when the action finished within its limit. A step that
// timed out is not cancelled: it runs on and its outcome is dropped. deadline
// and diagnostics are only touched until this returns.
QCoro::Task<bool> bootStep(QString name, BootAction action, BootDeadline &deadline,
                           BootDiagnostics &diagnostics, BootStepOptions options = {});

} // namespace lectorio
