#pragma once

#include "models/catalog/confession_catalog_entry.h"
#include "models/confessions/confession_document.h"
#include "models/library/confession_manifest_entry.h"
#include "services/library/installed_manifest.h"
#include "services/library/installed_shelf.h"
#include "services/library/keyed_installs.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The installed confessions, creeds and catechisms: their manifest
// ("confession_manifest", sorted by title) and their install.
class ConfessionStorageService final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static ConfessionStorageService &instance();

    // Loads, rebases and prunes the manifest (entries whose data file is gone).
    QCoro::Task<> initialize();

    [[nodiscard]] QList<ConfessionManifestEntry> manifest() const { return _manifest.entries(); }
    [[nodiscard]] std::optional<ConfessionManifestEntry> getEntry(const QString &id) const { return _manifest.find(id); }

    // The installed document with its manifest entry laid over its header,
    // read once and kept until the id is installed again or removed. None
    // when the id is not installed or its file cannot be read or decoded.
    QCoro::Task<std::optional<ConfessionDocument>> loadInstalledDocument(QString id);

    // One entry per id, sorted by title; saves, notifies, reports "confession".
    QCoro::Task<> install(ConfessionManifestEntry entry);
    // Removes the document's file, folder and entry; saves, notifies, reports.
    QCoro::Task<> uninstall(QString id);

    // Forgets every entry, saves the empty manifest and
    // notifies once; deleting the files is the caller's part.
    void clearAllInstalled();

    // Fetches the row's document to documents/confessions/<kind>s/<id>/index.json
    // and installs its entry. One install per id at a time.
    QCoro::Task<> downloadAndInstall(ConfessionCatalogEntry entry, std::function<void(double)> onProgress = {});
    // The whole body, unpacked when the address ends ".gz", written as UTF-8
    // text with malformed sequences replaced; then 1.0.
    static QCoro::Task<> _storeFile(QString url, QString path, std::function<void(double)> onProgress);

    void _saveManifest() const { _manifest.save(); }
    void resetForTesting();

Q_SIGNALS:
    void changed();

private:
    ConfessionStorageService();
    static QCoro::Task<> _downloadAndInstall(ConfessionCatalogEntry entry, std::function<void(double)> onProgress);

    // A read that a drop of its id overtook is answered but not kept.
    void forgetDocument(const QString &id);

    InstalledManifest<ConfessionManifestEntry> _manifest;
    QHash<QString, ConfessionDocument> _documents;
    QHash<QString, quint64> _documentDrops;
    InstalledShelf<ConfessionManifestEntry> _shelf;
    KeyedInstalls<void> _installs;
};

} // namespace lectorio
