#pragma once

// A seeded pseudo-random generator (SplitMix64) that gives the same numbers
// for the same seed on every run, machine and standard library: layouts,
// daily picks and shuffles that must not change between starts draw from it.

#include <QList>
#include <QtGlobal>

#include <utility>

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

// Fisher–Yates from the last place down, one draw per place: the same order
// for the same generator state everywhere (std::shuffle differs between
// standard libraries).
template <typename T> void seededShuffle(QList<T> &items, SeededRandom &random)
{
    for (qsizetype i = items.size() - 1; i >= 1; --i)
        std::swap(items[i], items[qsizetype(random.nextBelow(i + 1))]);
}

} // namespace lectorio
