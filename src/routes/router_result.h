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

} // namespace lectorio
