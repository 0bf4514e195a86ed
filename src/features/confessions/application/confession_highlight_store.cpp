/*
 * Keeps the user's highlighted sections as a list of encoded references, read from the preferences
 * and then merged with the synced collection. Loading publishes the local list first and starts
 * the sync detached, so nobody waits for the network. Each load raises a generation number, by
 * which a running sync can tell that the list it began with has been replaced.
 */
#include "features/confessions/application/confession_highlight_store.h"

#include "features/confessions/application/confession_ref_sync.h"
#include "features/confessions/application/confession_refs.h"
#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync_refresh.h"
#include "utils/async.h"

#include <QPointer>

namespace lectorio {
namespace {

// The refresh callback may run after the store is destroyed; the guarded pointer then makes this a
// no-op.
QCoro::Task<> syncHighlightsIfAlive(QPointer<ConfessionHighlightStore> store)
{
    if (store)
        co_await store->syncFromRemote();
}

} // namespace

ConfessionHighlightStore &ConfessionHighlightStore::instance()
{
    static ConfessionHighlightStore store;
    return store;
}

ConfessionHighlightStore::ConfessionHighlightStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> ConfessionHighlightStore::initialize()
{
    if (_loaded)
        co_return;
    _highlights = sanitizeConfessionRefs(
        PreferenceStore::instance().getStringList(UserSession::key(kHighlightsKey)).value_or(QStringList()));
    _loaded = true;
    // Both the flag and the number must be set before syncFromRemote starts below: it captures the
    // generation, and its stillCurrent test needs _loaded.
    ++_loadGeneration;
    Q_EMIT changed();
    UserRowSyncRefresh::registerRefresh(kHighlightsCollection,
                                        [self = QPointer(this)] { return syncHighlightsIfAlive(self); });
    startDetached(syncFromRemote());
}

QCoro::Task<> ConfessionHighlightStore::reload()
{
    // Without this reset initialize would return at once and keep the old list.
    _loaded = false;
    co_await initialize();
}

QCoro::Task<> ConfessionHighlightStore::syncFromRemote()
{
    const QPointer self(this);
    const int generation = _loadGeneration;
    ConfessionRefListSync sync;
    sync.collection = kHighlightsCollection;
    // False once the store is gone, is being reloaded, or has loaded again since this sync began.
    sync.stillCurrent = [self, generation] { return self && self->_loaded && self->_loadGeneration == generation; };
    sync.readLocal = [self] { return self ? self->_highlights : QStringList(); };
    sync.applyMerged = [self](QStringList merged) {
        if (!self)
            return;
        self->_highlights = std::move(merged);
        PreferenceStore::instance().setStringList(UserSession::key(kHighlightsKey), self->_highlights);
        Q_EMIT self->changed();
    };
    co_await syncConfessionRefList(std::move(sync));
}

bool ConfessionHighlightStore::isHighlighted(const QString &documentId, const QString &sectionId) const
{
    return _highlights.contains(encodeConfessionRef(documentId, sectionId));
}

} // namespace lectorio
