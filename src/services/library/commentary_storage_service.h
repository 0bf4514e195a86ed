#pragma once

#include "models/commentary/commentary.h"
#include "models/library/commentary_manifest_entry.h"
#include "services/library/installed_manifest.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

// The installed commentaries: their manifest ("commentary_manifest", in
// install order) and their compact indexes, read on a worker once per
// install and shared by every reader. Notifications can be held while a
// batch of changes runs, so that listeners hear of the batch once.
class CommentaryStorageService final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static CommentaryStorageService &instance();

    // Loads and rebases the manifest, drops entries (never built-in ones)
    // whose data file is gone, lists the built-in commentaries, notifying
    // when anything changed; then starts the refresh of catalogue details
    // without waiting for it.
    QCoro::Task<> initialize();

    // Portrait, period, source and source address of every entry from
    // commentary_catalog; saves and notifies when anything changed.
    QCoro::Task<> _hydrateCatalogMeta();
    // Whether anything changed; false without a configured backend, with an
    // empty manifest or on any failure (the manifest then stays as it was).
    QCoro::Task<bool> _mergeCatalogMeta();

    [[nodiscard]] QList<CommentaryManifestEntry> manifest() const { return _manifest.entries(); }
    [[nodiscard]] std::optional<CommentaryManifestEntry> getEntry(const QString &id) const { return _manifest.find(id); }

    // The work's index with the manifest's details laid over it; null when
    // not installed or unreadable (then read again on the next call).
    // Overlapping calls share one read.
    QCoro::Task<std::optional<CommentaryCompactIndex>> loadInstalled(QString id);
    // Every readable index, in manifest order, read one after another.
    QCoro::Task<QList<CommentaryCompactIndex>> loadAllInstalled();
    // The ids whose index is held in memory now, in the order they loaded.
    [[nodiscard]] QStringList loadedIds() const { return _loadedIds; }
    [[nodiscard]] int parsesStarted() const { return _parsesStarted; }

    // Held, in flight (shared) or a new read; a read overtaken by an install
    // or uninstall of the id answers its callers but is not kept.
    QCoro::Task<std::optional<CommentaryCompactIndex>> _loadCommentary(CommentaryManifestEntry entry);
    // The downloaded file or the built-in asset, parsed on a worker; null on
    // any failure.
    static QCoro::Task<std::optional<CommentaryCompactIndex>> _parseInstalled(CommentaryManifestEntry entry);
    // Throws unless the downloaded file at the path reads as an index, as a load would.
    static void requireReadableIndex(const QString &path);

    // A new id is appended and reported to the library sync; a known id is
    // replaced in its place and not reported again. Saves, then notifies.
    QCoro::Task<> install(CommentaryManifestEntry entry);
    // Deletes the data and portrait files unless built in; removes the entry,
    // saves, notifies, reports "commentary".
    QCoro::Task<> uninstall(QString id);

    // Forgets every entry and loaded index, saves a manifest of only the
    // built-in commentaries and notifies once; deleting the files is the caller's part.
    void clearAllInstalled();

    // Runs batch with notifications held; when the outermost hold ends with a
    // notification pending, notifies once. The batch's failure passes on.
    template <typename T> QCoro::Task<T> holdNotifications(std::function<QCoro::Task<T>()> batch);

    // Notifies at once, or only marks a notification pending while held.
    void notifyListeners();
    [[nodiscard]] int holdDepth() const { return _holdDepth; }

    void _saveManifest() const { _manifest.save(); }
    void resetForTesting();

Q_SIGNALS:
    void changed();

private:
    using Load = SharedTask<std::optional<CommentaryCompactIndex>>;
    struct LoadInFlight {
        quint64 ticket = 0;
        std::shared_ptr<Load> load;
    };

    CommentaryStorageService();
    void _forgetAll();
    // Adds the built-in commentaries missing from the manifest, or whose
    // listing changed with this build; saves when it did and answers so.
    bool _listBundled();
    void _endHold();
    // Drops the id's index, loaded mark and load in flight.
    void _forget(const QString &id);
    static QCoro::Task<std::optional<CommentaryCompactIndex>> _readAndKeep(CommentaryStorageService *self,
                                                                           CommentaryManifestEntry entry,
                                                                           quint64 ticket);

    InstalledManifest<CommentaryManifestEntry> _manifest;
    int _holdDepth = 0;
    bool _notificationPending = false;
    QHash<QString, CommentaryCompactIndex> _loadedIndexes;
    QStringList _loadedIds;
    QHash<QString, LoadInFlight> _loadsInFlight;
    quint64 _nextTicket = 0;
    int _parsesStarted = 0;
};

template <typename T>
QCoro::Task<T> CommentaryStorageService::holdNotifications(std::function<QCoro::Task<T>()> batch)
{
    ++_holdDepth;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await batch();
            _endHold();
        } else {
            T result = co_await batch();
            _endHold();
            co_return result;
        }
    } catch (...) {
        _endHold();
        throw;
    }
}

} // namespace lectorio
