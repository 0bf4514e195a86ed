#pragma once

// The part the user's hymn and letter link stores share: the list read once
// from the user's key, saved on each change, synced as the store's collection,
// and `changed` after each load, merge and change. A store names its `kKey`,
// `kCollection` and `kLogTag`.

#include "services/study/personal_links/personal_links_storage.h"
#include "services/study/personal_links/personal_links_sync.h"
#include "services/sync/user_row_sync.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// Only the signal: a template cannot declare one.
class PersonalLinksNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

template <typename Store, typename Ref> class PersonalLinksStore : public PersonalLinksNotifier {
public:
    using PersonalLinksNotifier::PersonalLinksNotifier;

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] const QList<Ref> &refs() const { return _refs; }
    // The links whose range covers the verse (same book id), in list order.
    [[nodiscard]] QList<Ref> forVerse(const QString &bookId, int chapter, int verse) const
    {
        return personalLinksCovering(_refs, bookId, chapter, verse);
    }

    // Loads once (until reload), then notifies and starts a sync.
    QCoro::Task<> initialize()
    {
        if (_loaded)
            co_return;
        _refs = readPersonalRecordsAs<Ref>(Store::kKey, Store::kLogTag);
        _loaded = true;
        Q_EMIT this->changed();
        startPersonalLinksSync(static_cast<Store *>(this));
    }
    // Forgets the loaded mark and loads again from the current user's key.
    QCoro::Task<> reload()
    {
        _loaded = false;
        co_await initialize();
    }
    // Merges with the synced rows; nothing when signed out or on failure.
    QCoro::Task<> syncFromRemote() { return syncPersonalLinksFromRemote<Store, Ref>(static_cast<Store *>(this)); }
    // Assigns the synced list, saves it and notifies.
    QCoro::Task<> _applyMerged(QList<Ref> merged)
    {
        _refs = std::move(merged);
        co_await _persist();
        Q_EMIT this->changed();
    }

protected:
    // Adds the link, saves, notifies, then sends its row.
    QCoro::Task<> _append(Ref ref)
    {
        QList<Ref> next = _refs;
        next.push_back(ref);
        _refs = std::move(next);
        co_await _persist();
        Q_EMIT this->changed();
        startDetached(UserRowSync::upsert(Store::kCollection, ref.toJson(), ref.id, ref.createdAt));
    }
    QCoro::Task<> _persist()
    {
        writePersonalRecordsOf(Store::kKey, _refs);
        co_return;
    }

    QList<Ref> _refs;
    bool _loaded = false;
};

} // namespace lectorio
