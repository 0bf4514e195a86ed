#pragma once

// The refresh functions of the stores that sync small collections, run one
// after another when the app returns to the foreground.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class UserRowSyncRefresh final {
public:
    using Refresh = std::function<QCoro::Task<>()>;

    UserRowSyncRefresh() = delete;

    // A name registered again keeps its place and gets the new function.
    // `collections` are the synced collections it pulls (the name when none).
    static void registerRefresh(const QString &name, Refresh refresh, QStringList collections = {});
    // Awaits each in registration order; a failure is logged and the walk goes on.
    static QCoro::Task<> refreshAll();
    // Awaits the refreshes that pull the collection, as refreshAll does.
    static QCoro::Task<> refreshCollection(QString collection);

    [[nodiscard]] static QStringList names();
    static void clearForTesting();
};

} // namespace lectorio
