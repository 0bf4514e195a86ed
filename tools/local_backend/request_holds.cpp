/*
 * Parks answers on promises, one list per held key; a key's presence in _held, even with an empty
 * list, is what makes it held.
 */
#include "request_holds.h"

namespace lectorio::local {

void RequestHolds::hold(const QString &key)
{
    if (!_held.contains(key))
        _held.insert(key, {});
}

void RequestHolds::release(const QString &key)
{
    // take() removes the key before any promise finishes, so a request arriving from then on is
    // answered at once.
    for (const std::shared_ptr<QPromise<void>> &request : _held.take(key))
        request->finish();
}

int RequestHolds::waiting(const QString &key) const { return int(_held.value(key).size()); }

HttpResponse RequestHolds::answer(const QString &key, std::function<HttpResponse()> answer)
{
    const auto held = _held.find(key);
    if (held == _held.end())
        return answer();
    auto waiting = std::make_shared<QPromise<void>>();
    waiting->start();
    held->append(waiting);
    return HttpResponse::later(waiting->future(), std::move(answer));
}

} // namespace lectorio::local
