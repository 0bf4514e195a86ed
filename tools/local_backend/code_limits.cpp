/*
 * Works out which client a request counts against, and counts events per key in fixed windows.
 * Callers ask reached() first and record with count(), since reached() changes nothing.
 */
#include "code_limits.h"

#include <QHostAddress>

namespace lectorio::local {

QString limitedClient(const QString &peerAddress)
{
    const QHostAddress address(peerAddress);
    bool mapped = false;
    const QHostAddress v4(address.toIPv4Address(&mapped));
    return address.isLoopback() || (mapped && v4.isLoopback()) ? QStringLiteral("loopback") : peerAddress;
}

bool WindowCounter::reached(const QString &key, qint64 now, int events) const
{
    const auto it = _windows.constFind(key);
    // A window that has ended counts as zero. With a limit of 5, 4 counted and 1 more is allowed;
    // 5 counted and 1 more is not.
    const int counted = it != _windows.cend() && now - it->start < _window ? it->count : 0;
    return counted + events > _limit;
}

void WindowCounter::makeRoom(qint64 now)
{
    // Ended windows go first; a live one is given up only if that frees no room.
    for (auto it = _windows.begin(); it != _windows.end();)
        it = now - it->start >= _window ? _windows.erase(it) : std::next(it);
    if (_windows.size() < _maxKeys)
        return;
    // The least counted, the oldest of them: forgetting it frees the fewest events.
    auto least = _windows.begin();
    for (auto it = _windows.begin(); it != _windows.end(); ++it)
        if (it->count < least->count || (it->count == least->count && it->start < least->start))
            least = it;
    _windows.erase(least);
}

void WindowCounter::count(const QString &key, qint64 now, int events)
{
    if (!_windows.contains(key) && _windows.size() >= _maxKeys)
        makeRoom(now);
    Window &window = _windows[key];
    // A key just added has start 0, so this opens its first window as well as replacing an ended
    // one.
    if (now - window.start >= _window)
        window = Window{now, 0};
    window.count += events;
}

} // namespace lectorio::local
