#pragma once

// Waiting for a pushed page to come back: completes once the router's stack
// is no deeper than a depth (or the router is gone).

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

class Router;

// Resumes on the turn after the change, whatever else that change set off;
// a burst of changes resumes it once.
QCoro::Task<> untilRouteDepthAtMost(QPointer<Router> router, qsizetype depth);

} // namespace lectorio
