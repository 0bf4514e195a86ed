/*
 * Turns three bundled JSON files into one LibraryHistory and announces it to the views.
 * ensureLoading() starts follow(), which awaits LibraryHistoryService::load(); that shared task
 * joins the three shelf loads and filters the creeds. follow() then stores the result and emits
 * changed().
 */
#include "services/library/history/library_history_service.h"

#include "services/asset_packs/asset_pack_service.h"
#include "utils/async.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <memory>

namespace lectorio {

namespace {

QCoro::Task<QList<HistoryEntry>> loadHistoryShelf(HistoryKind kind, QString path)
{
    QString text;
    try {
        // Read before the first suspension; only the parse goes to a worker. A read that fails
        // here costs this shelf alone, and the other two still load.
        text = AssetPacks::loadBuiltIn(path);
    } catch (const std::exception &) {
        co_return QList<HistoryEntry>{};
    }
    QList<HistoryEntry> entries = co_await QtConcurrent::run(parseHistory, kind, text);
    co_return entries;
}

QCoro::Task<LibraryHistory> loadHistoryShelves()
{
    // QCoro tasks start when called, so all three loads are under way before the first co_await
    // below.
    QCoro::Task<QList<HistoryEntry>> people = loadHistoryShelf(HistoryKind::person, QStringLiteral("assets/history/people.json"));
    QCoro::Task<QList<HistoryEntry>> creeds = loadHistoryShelf(HistoryKind::creed, QStringLiteral("assets/history/creeds.json"));
    QCoro::Task<QList<HistoryEntry>> hymns = loadHistoryShelf(HistoryKind::hymn, QStringLiteral("assets/history/hymns.json"));
    LibraryHistory history;
    history.peopleShelf = co_await std::move(people);
    QList<HistoryEntry> allCreeds = co_await std::move(creeds);
    history.hymnShelf = co_await std::move(hymns);
    for (const HistoryEntry &creed : allCreeds)
        if (!hiddenCreedIds().contains(creed.id))
            history.creedShelf.push_back(creed);
    co_return history;
}

} // namespace

QCoro::Task<LibraryHistory> LibraryHistoryService::load()
{
    static std::shared_ptr<SharedTask<LibraryHistory>> shared;
    if (!shared)
        shared = std::make_shared<SharedTask<LibraryHistory>>(loadHistoryShelves());
    return shared->get();
}

LibraryHistoryProvider &LibraryHistoryProvider::instance()
{
    // Never deleted, so the raw pointer held by follow() stays valid.
    static auto *provider = new LibraryHistoryProvider;
    return *provider;
}

void LibraryHistoryProvider::ensureLoading()
{
    if (_started)
        return;
    _started = true;
    startDetached(follow(this));
}

QCoro::Task<> LibraryHistoryProvider::follow(LibraryHistoryProvider *self)
{
    QCoro::Task<LibraryHistory> load = LibraryHistoryService::load();
    LibraryHistory history = co_await std::move(load);
    // A history set through setForTesting() during the load wins, and no second signal goes out.
    if (self->_value)
        co_return;
    self->_value = std::move(history);
    emit self->changed();
}

void LibraryHistoryProvider::setForTesting(std::optional<LibraryHistory> history)
{
    _value = std::move(history);
    // Keeps a later ensureLoading() from starting the real load.
    _started = true;
    emit changed();
}

} // namespace lectorio
