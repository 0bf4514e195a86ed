#pragma once

#include <QtGlobal>

#include <optional>

namespace lectorio {

// A value built on demand and kept until invalidated. A build records the
// generation it began in and is kept only when no invalidation came since,
// so that a build overtaken by a change never serves stale data later.
template <typename T> class KeptBuild {
public:
    [[nodiscard]] const std::optional<T> &value() const { return _value; }
    [[nodiscard]] quint64 generation() const { return _generation; }

    void keepIfCurrent(quint64 begunIn, const T &built)
    {
        if (begunIn == _generation)
            _value = built;
    }

    void invalidate()
    {
        ++_generation;
        _value.reset();
    }

private:
    std::optional<T> _value;
    quint64 _generation = 0;
};

} // namespace lectorio
