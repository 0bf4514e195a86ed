#pragma once

// The refresh functions of the stores that sync small collections, run one
// after another when the app returns to the foreground.

#include <QList>
#include <QPair>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class UserRowSyncRefresh final {
public:
    using Refresh = std::function<QCoro::Task<>()>;

    UserRowSyncRefresh() = delete;

    // A name registered again keeps its place and gets the new function.
    static void registerRefresh(const QString &name, Refresh refresh);
    // Awaits each in registration order; a failure is logged and the walk goes on.
    static QCoro::Task<> refreshAll();

    [[nodiscard]] static QStringList names();
    static void clearForTesting();
};

} // namespace lectorio
