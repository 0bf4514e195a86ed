#pragma once

// One pending read shared by every caller, kept once it succeeds and
// forgotten once it fails, so that the next caller reads again. The read
// gives none for a failure (having said why); callers then get the empty T.

#include "utils/async.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

template <typename T> class ForgettingLoad final {
public:
    using Read = QCoro::Task<std::optional<T>> (*)();

    explicit ForgettingLoad(Read read) : _read(read) {}

    // Lives as long as the process: a static of the loader that owns it.
    QCoro::Task<T> get()
    {
        if (!_pending) {
            _pending.emplace(_read());
            ++_generation;
        }
        const SharedTask<std::optional<T>> pending = *_pending;
        const int generation = _generation;
        std::optional<T> value = co_await pending.get();
        if (value)
            co_return std::move(*value);
        if (generation == _generation)
            _pending.reset();
        co_return T{};
    }

    void reset() { _pending.reset(); }

private:
    Read _read;
    std::optional<SharedTask<std::optional<T>>> _pending;
    int _generation = 0;
};

} // namespace lectorio
