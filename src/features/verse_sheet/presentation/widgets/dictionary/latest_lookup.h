#pragma once

// The lookup a view draws: each start supersedes the one before, and only
// the latest outcome is kept. The previous outcome stays until the next one
// completes, so a card can stay in place while a new word loads. A lookup
// that throws counts as one that found nothing.

#include "utils/async.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

namespace lectorio {

template <typename T>
class LatestLookup final {
public:
    // onDone runs once the lookup completes, while owner (which holds this) lives.
    void start(QObject *owner, QCoro::Task<std::optional<T>> lookup, std::function<void()> onDone)
    {
        const int generation = ++_generation;
        _completed = false;
        startDetached(_run(QPointer<QObject>(owner), this, generation, std::move(lookup), std::move(onDone)));
    }

    [[nodiscard]] bool completed() const { return _completed; }
    [[nodiscard]] const std::optional<T> &value() const { return _value; }

private:
    static QCoro::Task<> _run(QPointer<QObject> owner, LatestLookup *self, int generation,
                              QCoro::Task<std::optional<T>> lookup, std::function<void()> onDone)
    {
        std::optional<T> value;
        try {
            value = co_await std::move(lookup);
        } catch (const std::exception &) {
            value.reset();
        }
        if (!owner || self->_generation != generation)
            co_return;
        self->_value = std::move(value);
        self->_completed = true;
        onDone();
    }

    int _generation = 0;
    bool _completed = false;
    std::optional<T> _value;
};

} // namespace lectorio
