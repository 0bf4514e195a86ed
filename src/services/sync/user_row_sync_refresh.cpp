#include "services/sync/user_row_sync_refresh.h"

#include "utils/async.h"

#include <QDebug>

namespace lectorio {
namespace {

QList<QPair<QString, UserRowSyncRefresh::Refresh>> &registry()
{
    static QList<QPair<QString, UserRowSyncRefresh::Refresh>> entries;
    return entries;
}

} // namespace

void UserRowSyncRefresh::registerRefresh(const QString &name, Refresh refresh)
{
    for (auto &entry : registry()) {
        if (entry.first == name) {
            entry.second = std::move(refresh);
            return;
        }
    }
    registry().append(qMakePair(name, std::move(refresh)));
}

QCoro::Task<> UserRowSyncRefresh::refreshAll()
{
    // A copy: a refresh may register again while the walk runs.
    const auto entries = registry();
    for (const auto &[name, refresh] : entries) {
        try {
            co_await refresh();
        } catch (...) {
            qWarning().noquote() << "[RowSync] refresh " + name + " failed: " + describeException(std::current_exception());
        }
    }
}

QStringList UserRowSyncRefresh::names()
{
    QStringList out;
    for (const auto &entry : registry())
        out.append(entry.first);
    return out;
}

void UserRowSyncRefresh::clearForTesting() { registry().clear(); }

} // namespace lectorio
