#pragma once

// The speed of a pointer at its release, in pixels per second, measured over
// the moves of the last 100 ms.

#include <QList>
#include <QPointF>
#include <QtGlobal>

#include <utility>

namespace lectorio {

class PointerVelocity final {
public:
    static constexpr qint64 windowMs = 100;

    void clear() { _moves.clear(); }
    void record(QPointF at, qint64 timestampMs)
    {
        _moves.append({timestampMs, at});
        while (_moves.size() > 2 && timestampMs - _moves.constFirst().first > windowMs)
            _moves.removeFirst();
    }
    [[nodiscard]] QPointF velocity() const
    {
        if (_moves.size() < 2)
            return {};
        const auto &last = _moves.constLast();
        auto first = _moves.constFirst();
        for (const auto &move : _moves) {
            if (last.first - move.first <= windowMs) {
                first = move;
                break;
            }
        }
        const double seconds = double(last.first - first.first) / 1000.0;
        if (seconds <= 0)
            return {};
        return (last.second - first.second) / seconds;
    }

private:
    QList<std::pair<qint64, QPointF>> _moves;
};

} // namespace lectorio
