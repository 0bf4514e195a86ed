#pragma once

#include "models/library/commentary_manifest_entry.h"
#include "services/library/installed_manifest.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The installed commentaries: their manifest ("commentary_manifest", in
// install order). Notifications can be held while a batch of changes runs,
// so that listeners hear of the batch once.
class CommentaryStorageService final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static CommentaryStorageService &instance();

    // Loads and rebases the manifest, then drops entries (never built-in
    // ones) whose data file is gone, notifying when any went; then starts
    // the refresh of catalogue details without waiting for it.
    QCoro::Task<> initialize();

    // Portrait, period, source and source address of every entry from
    // commentary_catalog; saves and notifies when anything changed.
    QCoro::Task<> _hydrateCatalogMeta();
    // Whether anything changed; false without a configured backend, with an
    // empty manifest or on any failure (the manifest then stays as it was).
    QCoro::Task<bool> _mergeCatalogMeta();

    [[nodiscard]] QList<CommentaryManifestEntry> manifest() const { return _manifest.entries(); }
    [[nodiscard]] std::optional<CommentaryManifestEntry> getEntry(const QString &id) const { return _manifest.find(id); }

    // A new id is appended and reported to the library sync; a known id is
    // replaced in its place and not reported again. Saves, then notifies.
    QCoro::Task<> install(CommentaryManifestEntry entry);
    // Deletes the data and portrait files unless built in; removes the entry,
    // saves, notifies, reports "commentary".
    QCoro::Task<> uninstall(QString id);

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
    CommentaryStorageService();
    void _endHold();

    InstalledManifest<CommentaryManifestEntry> _manifest;
    int _holdDepth = 0;
    bool _notificationPending = false;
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
