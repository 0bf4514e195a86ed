/*
 * Runs each boot step as a coroutine under the smaller of its own limit and what is left of the
 * shared budget. A step that throws, runs out of time or finds no budget becomes an entry in the
 * diagnostics and a false result, so the caller can go on to the next step. One deadline and one
 * diagnostics object are passed by reference through all steps of a run and must outlive each
 * awaited step.
 */
#include "bootstrap/boot_guard.h"

#include "utils/async.h"

#include <QDebug>

#include <algorithm>

namespace lectorio {

namespace {
constexpr BootDuration kSlowStep(500);
}

BootFailure::BootFailure(QString step, BootFailureKind kind, bool critical, std::exception_ptr error)
    : _step(std::move(step)), _kind(kind), _critical(critical), _error(std::move(error))
{
}

QString BootFailure::describe() const
{
    switch (_kind) {
    case BootFailureKind::threw:
        return _step + QStringLiteral(" failed: ") + describeException(_error);
    case BootFailureKind::timedOut:
        return _step + QStringLiteral(" timed out");
    case BootFailureKind::skipped:
        return _step + QStringLiteral(" skipped (boot budget spent)");
    }
    return _step;
}

void BootDiagnostics::record(BootFailure failure)
{
    // The line is built before the failure is moved into the list, because its text cannot be read
    // from the moved-from object.
    const QString line = QStringLiteral("[boot] ") + (failure.critical() ? QStringLiteral("CRITICAL ") : QString())
        + failure.describe();
    _failures.append(std::move(failure));
    qWarning().noquote() << line;
}

void BootDiagnostics::recordTiming(const QString &step, BootDuration duration)
{
    // A second run under the same step name replaces the earlier duration.
    _timings.insert(step, duration);
    if (duration >= kSlowStep)
        qInfo().noquote() << QStringLiteral("[boot] %1 took %2ms").arg(step).arg(static_cast<qint64>(duration.count()));
}

bool BootDiagnostics::hasCriticalFailure() const
{
    return std::any_of(_failures.begin(), _failures.end(), [](const BootFailure &f) { return f.critical(); });
}

QString BootDiagnostics::summary() const
{
    QStringList lines;
    for (const BootFailure &failure : _failures)
        lines.append(failure.describe());
    return lines.join(QLatin1Char('\n'));
}

BootDeadline::BootDeadline(std::chrono::milliseconds budget) : _budget(budget) { _clock.start(); }

std::chrono::milliseconds BootDeadline::remaining() const
{
    // The clock runs on after the budget is spent, so the difference can go negative: a budget of
    // 1000 ms after 1200 ms gives -200, which is returned as 0.
    const auto left = _budget - std::chrono::milliseconds(_clock.elapsed());
    return std::max(left, std::chrono::milliseconds(0));
}

QCoro::Task<bool> bootStep(QString name, BootAction action, BootDeadline &deadline, BootDiagnostics &diagnostics,
                           BootStepOptions options)
{
    const auto remaining = deadline.remaining();
    if (remaining <= std::chrono::milliseconds(0)) {
        diagnostics.record(BootFailure(name, BootFailureKind::skipped, options.critical));
        co_return false;
    }
    // With a limit of 5 s and 1.2 s of budget left the step gets 1.2 s, so one step cannot outrun
    // the shared deadline.
    const auto limit = std::min(options.limit, remaining);

    QElapsedTimer clock;
    clock.start();
    try {
        // Calling the action may already throw; that counts as the step throwing.
        QCoro::Task<> started = action();
        // The function and its captures are released here while the task may still run, which is
        // why an action must hand its data over as coroutine arguments.
        action = nullptr;
        const bool inTime = co_await withTimeout(std::move(started), limit);
        if (!inTime) {
            diagnostics.record(BootFailure(name, BootFailureKind::timedOut, options.critical));
            co_return false;
        }
    } catch (...) {
        diagnostics.record(BootFailure(name, BootFailureKind::threw, options.critical, std::current_exception()));
        co_return false;
    }
    // Nanoseconds divided by 1e6 keep the fraction: 1,500,000 ns is stored as 1.5 ms.
    diagnostics.recordTiming(name, BootDuration(static_cast<double>(clock.nsecsElapsed()) / 1e6));
    co_return true;
}

} // namespace lectorio
