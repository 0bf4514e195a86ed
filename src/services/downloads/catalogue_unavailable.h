#pragma once

// Why nothing of a library's catalogue can be had here, read from the
// catalogue itself, for an empty library to say at once.

#include "services/downloads/unavailable_reason.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace lectorio {

// The one reason: no account server, a read the network or a proxy kept from
// the server, or a server that offers none; none when it offers some, or when
// the read failed otherwise (the catalogue itself says how).
template <class Entry>
QCoro::Task<std::optional<UnavailableReason>> catalogueUnavailable(QCoro::Task<QList<Entry>> fetching)
{
    std::exception_ptr failure;
    bool offersNone = false;
    try {
        const QList<Entry> rows = co_await std::move(fetching);
        offersNone = rows.isEmpty();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return unavailableReasonOf(failure);
    co_return offersNone ? std::optional(UnavailableReason::notOnThisServer) : std::nullopt;
}

} // namespace lectorio
