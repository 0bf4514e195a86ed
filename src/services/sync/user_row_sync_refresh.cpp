#include "services/sync/user_row_sync_refresh.h"

#include "utils/async.h"

#include <QDebug>

namespace lectorio {
namespace {

struct RegisteredRefresh {
    QString name;
    UserRowSyncRefresh::Refresh refresh;
    QStringList collections;
};

QList<RegisteredRefresh> &registry()
{
    static QList<RegisteredRefresh> entries;
    return entries;
}

QCoro::Task<> runRefreshes(QList<RegisteredRefresh> entries)
{
    for (const RegisteredRefresh &entry : entries) {
        try {
            co_await entry.refresh();
        } catch (...) {
            qWarning().noquote() << "[RowSync] refresh " + entry.name + " failed: " + describeException(std::current_exception());
        }
    }
}

} // namespace

void UserRowSyncRefresh::registerRefresh(const QString &name, Refresh refresh, QStringList collections)
{
    if (collections.isEmpty())
        collections = {name};
    for (RegisteredRefresh &entry : registry()) {
        if (entry.name == name) {
            entry.refresh = std::move(refresh);
            entry.collections = std::move(collections);
            return;
        }
    }
    registry().append({name, std::move(refresh), std::move(collections)});
}

// Copies: a refresh may register again while the walk runs.
QCoro::Task<> UserRowSyncRefresh::refreshAll() { return runRefreshes(registry()); }

QCoro::Task<> UserRowSyncRefresh::refreshCollection(QString collection)
{
    QList<RegisteredRefresh> pulling;
    for (const RegisteredRefresh &entry : registry())
        if (entry.collections.contains(collection))
            pulling.append(entry);
    return runRefreshes(std::move(pulling));
}

QStringList UserRowSyncRefresh::names()
{
    QStringList out;
    for (const RegisteredRefresh &entry : registry())
        out.append(entry.name);
    return out;
}

void UserRowSyncRefresh::clearForTesting() { registry().clear(); }

} // namespace lectorio
