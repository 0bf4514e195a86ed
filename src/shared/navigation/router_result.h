#pragma once

// Awaiting a pushed page's result: the value it pops with, or none when the
// user leaves it any other way.

#include <QPointer>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class Router;

[[nodiscard]] QCoro::Task<std::optional<QVariant>> pushAwaitingResult(QPointer<Router> router, QString location);

// The same, read as a T: none as well when the value is of another type.
template <typename T>
[[nodiscard]] QCoro::Task<std::optional<T>> pushAwaitingValue(QPointer<Router> router, QString location)
{
    QCoro::Task<std::optional<QVariant>> picking = pushAwaitingResult(router, std::move(location));
    const std::optional<QVariant> result = co_await std::move(picking);
    if (!result || !result->canConvert<T>())
        co_return std::nullopt;
    co_return result->value<T>();
}

} // namespace lectorio
