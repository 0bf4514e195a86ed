#pragma once

// The result a dialog or sheet closed with, as the type its content puts
// there; none when it was dismissed.

#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

template <typename T>
[[nodiscard]] QCoro::Task<std::optional<T>> closedWith(QCoro::Task<std::optional<QVariant>> showing)
{
    const std::optional<QVariant> result = co_await std::move(showing);
    if (!result)
        co_return std::nullopt;
    co_return result->value<T>();
}

} // namespace lectorio
