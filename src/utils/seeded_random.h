#pragma once

// A seeded pseudo-random generator (SplitMix64) that gives the same numbers
// for the same seed on every run, machine and standard library: layouts,
// daily picks and shuffles that must not change between starts draw from it.

#include <QtGlobal>

namespace lectorio {

class SeededRandom final {
public:
    explicit SeededRandom(quint64 seed) : _state(seed) {}

    // The next 64 random bits.
    [[nodiscard]] quint64 nextUint64();
    // A double in [0, 1) from the top 53 bits of the next draw.
    [[nodiscard]] double nextDouble();
    // An integer in [0, bound) from one draw (0 when bound <= 1).
    [[nodiscard]] qint64 nextBelow(qint64 bound);

private:
    quint64 _state;
};

} // namespace lectorio
