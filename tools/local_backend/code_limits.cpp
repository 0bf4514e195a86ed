#include "code_limits.h"

namespace lectorio::local {

void WindowCounter::dropEnded(qint64 now)
{
    for (auto it = _windows.begin(); it != _windows.end();)
        it = now - it->start >= _window ? _windows.erase(it) : std::next(it);
}

bool WindowCounter::reached(const QString &key, qint64 now)
{
    const auto it = _windows.constFind(key);
    if (it != _windows.cend())
        return now - it->start < _window && it->count >= _limit;
    if (_windows.size() < _maxKeys)
        return false;
    dropEnded(now);
    return _windows.size() >= _maxKeys;
}

bool WindowCounter::count(const QString &key, qint64 now)
{
    if (reached(key, now))
        return false;
    Window &window = _windows[key];
    if (now - window.start >= _window)
        window = Window{now, 0};
    ++window.count;
    return true;
}

} // namespace lectorio::local
