/*
 * Shares one byte budget among connections and queues large answers that do not fit yet. A caller
 * asks fit(), then calls hold(), wait() or gives up, and returns held bytes through giveBack().
 * Returned bytes and new waiters start a zero timer, whose settle() admits from the front of the
 * queue and, when the first does not fit, ends slow readers or sets a timer for when one will be
 * slow.
 */
#include "answer_room.h"

#include <algorithm>

namespace lectorio::local {
namespace {

constexpr qint64 kMinPaceCheckMs = 50;

} // namespace

AnswerRoom::AnswerRoom(const HttpLimits &limits) : _limits(limits)
{
    // Settling runs from the event loop, never inside a connection's own call.
    _settleSoon.setSingleShot(true);
    _settleSoon.setInterval(0);
    connect(&_settleSoon, &QTimer::timeout, this, &AnswerRoom::settle);
    _paceCheck.setSingleShot(true);
    connect(&_paceCheck, &QTimer::timeout, this, &AnswerRoom::settle);
}

AnswerRoom::Fit AnswerRoom::fit(qint64 size, const QString &client, bool hasTurn) const
{
    if (size == 0)
        return Fit::now;
    // Large answers cannot use the reserve, so they never crowd small ones out of it.
    const qint64 room = isLarge(size) ? largeRoom() : _limits.answerBudgetBytes;
    const qint64 clientHolds = client.isEmpty() ? 0 : _bytesByClient.value(client);
    // An answer larger than the whole room is refused, since waiting could never make it fit.
    if (size > room || clientHolds + size > _limits.answerShareBytes)
        return Fit::refuse;
    if (!isLarge(size))
        return _bytes + size <= room ? Fit::now : Fit::refuse;
    // A waiter with its turn may pass although others still queue behind it.
    return _bytes + size <= room && (hasTurn || _waiting.isEmpty()) ? Fit::now : Fit::wait;
}

void AnswerRoom::hold(Holder *holder, qint64 size, const QString &client)
{
    _held.insert(holder, Held{size, client});
    _bytes += size;
    if (!client.isEmpty())
        _bytesByClient[client] += size;
    if (isLarge(size))
        _largeHolders.append(holder);
}

void AnswerRoom::giveBack(Holder *holder)
{
    // An unknown holder is ignored, so giving back twice does not subtract twice.
    const auto held = _held.constFind(holder);
    if (held == _held.cend())
        return;
    _bytes -= held->size;
    if (!held->client.isEmpty()) {
        auto byClient = _bytesByClient.find(held->client);
        if (byClient != _bytesByClient.end() && (*byClient -= held->size) <= 0)
            _bytesByClient.erase(byClient);
    }
    // Erased only now, because the size and client above are read through this iterator.
    _held.erase(held);
    _largeHolders.removeOne(holder);
    if (!_waiting.isEmpty())
        _settleSoon.start();
}

void AnswerRoom::wait(Waiter *waiter, qint64 size)
{
    _waiting.append(Waiting{waiter, size});
    _settleSoon.start();
}

void AnswerRoom::stopWaiting(Waiter *waiter)
{
    _waiting.removeIf([waiter](const Waiting &waiting) { return waiting.waiter == waiter; });
}

void AnswerRoom::settle()
{
    while (!_waiting.isEmpty()) {
        if (_bytes + _waiting.first().size > largeRoom()) {
            if (letGoOfASlowReader())
                continue;
            checkWhenOneFallsBehind();
            return;
        }
        // Taken off the queue before the call, so the waiter no longer counts as waiting while it
        // is admitted.
        _waiting.takeFirst().waiter->admit();
    }
    _paceCheck.stop();
}

bool AnswerRoom::letGoOfASlowReader()
{
    for (Holder *holder : std::as_const(_largeHolders)) {
        if (holder->msUntilBehind() == 0) {
            holder->letGo();
            // Returns at once, since giving back changes the list being walked; settle() then
            // measures the room again.
            return true;
        }
    }
    return false;
}

void AnswerRoom::checkWhenOneFallsBehind()
{
    std::optional<qint64> soonest;
    for (const Holder *holder : std::as_const(_largeHolders))
        if (const std::optional<qint64> ms = holder->msUntilBehind())
            soonest = std::min(soonest.value_or(*ms), *ms);
    // A reader just at the rate would otherwise wake the check at every millisecond.
    if (soonest)
        _paceCheck.start(int(std::clamp<qint64>(*soonest, kMinPaceCheckMs, 60000)));
    else
        _paceCheck.stop();
}

} // namespace lectorio::local
