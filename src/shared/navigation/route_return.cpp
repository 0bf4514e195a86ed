/*
 * Suspends a coroutine on a router's change signal until the stack is shallow enough, without
 * suspending at all when it already is.
 */
#include "shared/navigation/route_return.h"

#include "shared/navigation/router.h"

#include <QTimer>

#include <coroutine>
#include <memory>

namespace lectorio {
namespace {

struct RouteDepthAwaiter {
    QPointer<Router> router;
    qsizetype depth;

    // A router that is gone counts as reached, so no coroutine waits on it for good.
    [[nodiscard]] bool reached() const { return !router || router->matches().size() <= depth; }
    [[nodiscard]] bool await_ready() const { return reached(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        // One connection for the stack and one for the router's end; whichever comes first resumes.
        auto connections = std::make_shared<std::pair<QMetaObject::Connection, QMetaObject::Connection>>();
        // The pair is shared because this lambda is copied into both connections before their
        // handles are known.
        auto resume = [connections, handle] {
            // Both are cut before the resume is queued, since a handle must not be resumed twice.
            QObject::disconnect(connections->first);
            QObject::disconnect(connections->second);
            // Queued, as the coroutine would otherwise run in the middle of the router's signal or
            // destruction.
            QTimer::singleShot(0, [handle] { handle.resume(); });
        };
        connections->first = QObject::connect(router.data(), &Router::changed, router.data(),
                                              [this, resume] {
                                                  if (reached())
                                                      resume();
                                              });
        connections->second = QObject::connect(router.data(), &QObject::destroyed, resume);
    }
    void await_resume() const {}
};

} // namespace

QCoro::Task<> untilRouteDepthAtMost(QPointer<Router> router, qsizetype depth)
{
    // Named: a temporary in the co_await would be destroyed twice (GCC 12).
    RouteDepthAwaiter awaiter{router, depth};
    co_await awaiter;
}

} // namespace lectorio
