/*
 * Keeps the reader's bookmarks and recently read sections as lists of encoded references, newest
 * first when added here. Each change updates the list in memory, saves it under the user's key and
 * then emits the signal. Bookmarks are also synced as rows, while recent sections stay in the
 * preferences. A load raises the generation number, which lets a sync started earlier see that it
 * is out of date.
 */
#include "features/confessions/application/confession_reader_store.h"

#include "features/confessions/application/confession_ref_sync.h"
#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "services/sync/user_row_sync_refresh.h"
#include "utils/async.h"

#include <QDateTime>
#include <QPointer>

namespace lectorio {
namespace {

// Does nothing when the store was destroyed before the refresh ran.
QCoro::Task<> syncBookmarksIfAlive(QPointer<ConfessionReaderStore> store)
{
    if (store)
        co_await store->syncFromRemote();
}

} // namespace

ConfessionReaderStore::ConfessionReaderStore(PreferenceStore *prefs, QObject *parent)
    : QObject(parent), _prefsOrNull(prefs)
{
}

// Uses the store given to the constructor, or the shared one when that was null.
PreferenceStore &ConfessionReaderStore::_prefs() const
{
    return _prefsOrNull ? *_prefsOrNull : PreferenceStore::instance();
}

QCoro::Task<> ConfessionReaderStore::initialize()
{
    if (_loaded)
        co_return;
    const PreferenceStore &prefs = _prefs();
    _bookmarks = sanitizeConfessionRefs(prefs.getStringList(UserSession::key(kBookmarksKey)).value_or(QStringList()));
    // Only the recent list is read with a limit; bookmarks are passed without one.
    _recent = sanitizeConfessionRefs(prefs.getStringList(UserSession::key(kRecentKey)).value_or(QStringList()), kMaxRecent);
    _loaded = true;
    // Must come before the sync below starts, because the sync remembers this number and compares
    // against it later.
    ++_loadGeneration;
    Q_EMIT changed();
    UserRowSyncRefresh::registerRefresh(kBookmarksCollection,
                                        [self = QPointer(this)] { return syncBookmarksIfAlive(self); });
    startDetached(syncFromRemote());
}

QCoro::Task<> ConfessionReaderStore::reload()
{
    // Makes initialize read the lists again instead of returning early.
    _loaded = false;
    co_await initialize();
}

QCoro::Task<> ConfessionReaderStore::syncFromRemote()
{
    const QPointer self(this);
    const int generation = _loadGeneration;
    ConfessionRefListSync sync;
    sync.collection = kBookmarksCollection;
    // Fails when the store is gone, unloaded, or loaded anew, so that a merge for the earlier list
    // can be recognised.
    sync.stillCurrent = [self, generation] { return self && self->_loaded && self->_loadGeneration == generation; };
    sync.readLocal = [self] { return self ? self->_bookmarks : QStringList(); };
    sync.applyMerged = [self](QStringList merged) {
        if (!self)
            return;
        self->_bookmarks = std::move(merged);
        // Saves the merged list without going through toggleBookmark, so this step queues no row
        // changes of its own.
        self->_persist(kBookmarksKey, self->_bookmarks);
        Q_EMIT self->changed();
    };
    co_await syncConfessionRefList(std::move(sync));
}

bool ConfessionReaderStore::isBookmarked(const QString &documentId, const QString &sectionId) const
{
    return _bookmarks.contains(encodeConfessionRef(documentId, sectionId));
}

bool ConfessionReaderStore::isDocumentBookmarked(const QString &documentId) const
{
    return isBookmarked(documentId, kWholeDocumentSection);
}

QList<ConfessionBookmarkRef> ConfessionReaderStore::sectionBookmarks() const
{
    QList<ConfessionBookmarkRef> out;
    // References that cannot be parsed are skipped, as are bookmarks on a whole document, which
    // use a reserved section id in the same list.
    for (const QString &ref : _bookmarks)
        if (auto parsed = parseConfessionRef(ref); parsed && parsed->sectionId != kWholeDocumentSection)
            out.append(std::move(*parsed));
    return out;
}

QStringList ConfessionReaderStore::recentSectionIdsForDocument(const QString &documentId) const
{
    return confessionSectionIdsForDocument(_recent, documentId);
}

QCoro::Task<> ConfessionReaderStore::toggleBookmark(QString documentId, QString sectionId)
{
    const QString ref = encodeConfessionRef(documentId, sectionId);
    QStringList next = _bookmarks;
    // The removal itself tells which way the toggle goes. From [a, b], toggling b leaves [a] and
    // sends a tombstone; toggling c gives [c, a, b] and sends an upsert.
    const bool removed = next.removeAll(ref) > 0;
    if (!removed)
        next.prepend(ref);
    _bookmarks = sanitizeConfessionRefs(next);
    _persist(kBookmarksKey, _bookmarks);
    Q_EMIT changed();
    // The row change runs detached after the local save, so the returned task finishes without
    // waiting for it and its outcome does not undo the toggle.
    if (removed)
        startDetached(UserRowSync::tombstone(kBookmarksCollection, ref));
    else
        startDetached(UserRowSync::upsert(kBookmarksCollection, Json::object(), ref, QDateTime::currentDateTime()));
    co_return;
}

QCoro::Task<> ConfessionReaderStore::toggleDocumentBookmark(QString documentId)
{
    return toggleBookmark(std::move(documentId), kWholeDocumentSection);
}

QCoro::Task<> ConfessionReaderStore::recordRecent(QString documentId, QString sectionId)
{
    const QString ref = encodeConfessionRef(documentId, sectionId);
    QStringList next = _recent;
    // Removing the reference first moves a section read again to the front instead of listing it
    // twice.
    next.removeAll(ref);
    next.prepend(ref);
    _recent = sanitizeConfessionRefs(next, kMaxRecent);
    _persist(kRecentKey, _recent);
    Q_EMIT changed();
    co_return;
}

// The user's key is formed at the time of writing, so callers pass the base key.
void ConfessionReaderStore::_persist(const QString &baseKey, const QStringList &list)
{
    _prefs().setStringList(UserSession::key(baseKey), list);
}

} // namespace lectorio
