#include "utils/seeded_random.h"

namespace lectorio {

quint64 SeededRandom::nextUint64()
{
    _state += 0x9E3779B97F4A7C15ULL;
    quint64 z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SeededRandom::nextDouble()
{
    return double(nextUint64() >> 11) * 0x1.0p-53;
}

qint64 SeededRandom::nextBelow(qint64 bound)
{
    if (bound <= 1) {
        (void)nextUint64();
        return 0;
    }
    // The high half of the 128-bit product: no modulo bias worth a second draw at these sizes.
    return qint64((unsigned __int128)nextUint64() * quint64(bound) >> 64);
}

} // namespace lectorio
