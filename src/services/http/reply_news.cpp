/*
 * Turns a reply's signals and a one-shot timer into a single awaitable wake-up, and measures what
 * is left until a fixed deadline. A waiter isn't told which event woke it.
 */
#include "services/http/reply_news.h"

#include "utils/async.h"

#include <QTimer>

#include <algorithm>

namespace lectorio {

QCoro::Task<> replyNewsWithin(QNetworkReply *reply, std::chrono::milliseconds limit)
{
    detail::Signal wake;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &wake, &detail::Signal::fire);
    QObject::connect(reply, &QNetworkReply::readyRead, &wake, &detail::Signal::fire);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &wake, &detail::Signal::fire);
    QObject::connect(reply, &QNetworkReply::finished, &wake, &detail::Signal::fire);
    // The reply may be gone on resumption, so a caller must check it before touching it.
    QObject::connect(reply, &QObject::destroyed, &wake, &detail::Signal::fire);
    timer.start(limit);
    co_await qCoro(&wake, &detail::Signal::fired);
}

std::chrono::milliseconds timeLeftUntil(std::chrono::steady_clock::time_point due)
{
    // Rounded up, so 0.4 ms left gives 1 ms rather than a zero wait.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

} // namespace lectorio
