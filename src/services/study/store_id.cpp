/*
 * Mints ids from a prefix and a millisecond clock, adding a counter when the clock gives the same
 * reading as for the previous id.
 */
#include "services/study/store_id.h"

#include <QDateTime>

#include <optional>

namespace lectorio {
namespace {

struct MintState {
    std::optional<qint64> lastMillisecond;
    int counter = 1;
    std::function<qint64()> clock;
};

MintState &mintState()
{
    static MintState state;
    return state;
}

} // namespace

QString mintId(const QString &prefix)
{
    MintState &state = mintState();
    const qint64 now = state.clock ? state.clock() : QDateTime::currentMSecsSinceEpoch();
    const QString stem = prefix + QLatin1Char('-') + QString::number(now);
    // The counter rests at 1, so three calls at 5000 with prefix "a" give a-5000, a-5000-2 and
    // a-5000-3.
    if (state.lastMillisecond == now)
        return stem + QLatin1Char('-') + QString::number(++state.counter);
    state.lastMillisecond = now;
    state.counter = 1;
    return stem;
}

void setMintIdClockForTesting(std::function<qint64()> clock) { mintState().clock = std::move(clock); }

} // namespace lectorio
