/*
 * Turns the router's result callback into something a coroutine can await: both sides share one
 * outcome, which keeps the value until the coroutine reads it.
 */
#include "shared/navigation/router_result.h"

#include "shared/navigation/router.h"
#include "utils/async.h"

#include <qcoro/qcorosignal.h>

#include <memory>

namespace lectorio {

QCoro::Task<std::optional<QVariant>> pushAwaitingResult(QPointer<Router> router, QString location)
{
    if (!router)
        co_return std::nullopt;
    auto outcome = std::make_shared<detail::Outcome<std::optional<QVariant>>>();
    router->pushForResult(location, [outcome](std::optional<QVariant> value) {
        outcome->value.emplace(std::move(value));
        outcome->settled = true;
        outcome->signal.fire();
    });
    // A callback that already ran inside pushForResult has fired its signal, so waiting for it now
    // would never end.
    if (!outcome->settled)
        co_await qCoro(&outcome->signal, &detail::Signal::fired);
    co_return std::optional<QVariant>(outcome->value.value_or(std::nullopt));
}

} // namespace lectorio
