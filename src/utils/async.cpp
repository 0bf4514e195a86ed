#include "utils/async.h"

#include <QDebug>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

namespace lectorio {

QString describeException(std::exception_ptr error)
{
    if (!error)
        return QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (const QString &message) {
        return message;
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void logUncaught(std::exception_ptr error) { logUncaught(describeException(error)); }

void logUncaught(const QString &message) { qWarning().noquote() << "[uncaught] " + message; }

QCoro::Task<> detail::firedOrTimedOut(Signal *signal, std::chrono::milliseconds limit)
{
    Signal wake;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &wake, &Signal::fire);
    QObject::connect(signal, &Signal::fired, &wake, &Signal::fire);
    timer.start(limit);
    co_await qCoro(&wake, &Signal::fired);
}

QCoro::Task<bool> withTimeout(QCoro::Task<> task, std::chrono::milliseconds limit)
{
    auto outcome = std::make_shared<detail::Outcome<void>>();
    detail::settleInto(std::move(task), outcome);
    if (!outcome->settled)
        co_await detail::firedOrTimedOut(&outcome->signal, limit);
    if (!outcome->settled)
        co_return false;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return true;
}

void deferCall(QObject *context, std::function<void()> fn)
{
    QTimer::singleShot(0, context, [fn = std::move(fn)] {
        try {
            fn();
        } catch (...) {
            logUncaught(std::current_exception());
        }
    });
}

QCoro::Task<> nextTurn() { co_await sleepFor(std::chrono::milliseconds(0)); }

QCoro::Task<> sleepFor(std::chrono::milliseconds delay)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
}

} // namespace lectorio
