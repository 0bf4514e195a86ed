#include "services/daily/daily_verse_shuffle.h"

#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace lectorio {
namespace {

constexpr qint64 kSeedModulus = 2147483646;
constexpr std::uint64_t kLehmerModulus = 2147483647; // 2^31 − 1
constexpr std::uint64_t kLehmerMultiplier = 48271;

// Always 0 … divisor − 1, also for a negative value.
qint64 shuffleMod(qint64 value, qint64 divisor)
{
    const qint64 r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// c × 2654435761 + t × 40503 in 64-bit two's complement, as the seed is
// defined; wrapping through unsigned keeps huge salts well defined.
qint64 wrappedSeedSum(qint64 cycle, qint64 salt)
{
    const std::uint64_t sum = std::uint64_t(cycle) * 2654435761ULL + std::uint64_t(salt) * 40503ULL;
    return qint64(sum);
}

// (x × 48271) mod (2^31 − 1) without a division: 2^31 ≡ 1, so the high
// and low 31 bits of the product add up to the remainder (one subtraction).
std::uint64_t nextLehmer(std::uint64_t x)
{
    const std::uint64_t product = x * kLehmerMultiplier;
    std::uint64_t r = (product & kLehmerModulus) + (product >> 31);
    if (r >= kLehmerModulus)
        r -= kLehmerModulus;
    return r;
}

} // namespace

int shuffledIndexForStep(qint64 step, qint64 salt, qint64 count, qint64 positionOffset)
{
    if (count <= 1)
        return 0;
    const qint64 position = shuffleMod(step, count);
    const qint64 cycle = (step - position) / count;
    std::uint64_t x = std::uint64_t(shuffleMod(wrappedSeedSum(cycle, salt), kSeedModulus) + 1);

    std::vector<qint64> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), qint64(0));
    for (qint64 i = count - 1; i >= 1; --i) {
        x = nextLehmer(x);
        // x < 2^31 and a list this long fits in memory, so 32 bits divide exactly.
        const auto j = std::size_t(std::uint32_t(x) % std::uint32_t(i + 1));
        std::swap(order[std::size_t(i)], order[j]);
    }
    return int(order[std::size_t(shuffleMod(position + shuffleMod(positionOffset, count), count))]);
}

qint64 dailyRotationDayIndex(const QDate &date) { return QDate(2020, 1, 1).daysTo(date); }

int shuffledVerseIndex(const QDate &date, qint64 salt, qint64 count, qint64 offset)
{
    return shuffledIndexForStep(dailyRotationDayIndex(date), salt, count, offset);
}

} // namespace lectorio
