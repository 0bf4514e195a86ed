#pragma once

#include "models/library/hymnal_manifest_entry.h"
#include "services/library/installed_documents.h"
#include "services/library/installed_manifest.h"
#include "services/library/installed_shelf.h"
#include "utils/json.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The installed hymnals: their manifest ("hymnal_manifest", sorted by name)
// and the hymnal documents read so far.
class HymnStorageService final : public QObject {
    Q_OBJECT
public:
    // Removes the cached sheet music of hymns; the hymns feature supplies it.
    using ScoreRemoval = std::function<QCoro::Task<>(QStringList hymnIds)>;

    [[nodiscard]] static HymnStorageService &instance();

    // Loads, rebases and prunes the manifest (entries whose data file is gone).
    QCoro::Task<> initialize();

    [[nodiscard]] QList<HymnalManifestEntry> manifest() const { return _manifest.entries(); }
    [[nodiscard]] std::optional<HymnalManifestEntry> getEntry(const QString &id) const { return _manifest.find(id); }

    // Puts the entry in the manifest (one per id, sorted by name), saves,
    // notifies and reports the install to the library sync.
    QCoro::Task<> install(HymnalManifestEntry entry);
    // Removes the hymnal's scores, files and entry; saves, notifies, reports.
    QCoro::Task<> uninstall(QString id);

    // The hymnal document, or none when not installed or unreadable (then
    // tried again on the next call). Concurrent calls share one read.
    QCoro::Task<InstalledDocument> loadInstalledHymnal(QString id);

    // The "id" of every object in the document's "hymns" whose id is text.
    [[nodiscard]] static QStringList hymnIdsOf(const Json &document);

    // Forgets every entry and loaded document, saves the empty manifest and
    // notifies once; deleting the files is the caller's part.
    void clearAllInstalled();

    static void setScoreRemoval(ScoreRemoval removal);
    void _saveManifest() const { _manifest.save(); }
    // Forgets the manifest and documents, for tests that start over.
    void resetForTesting();

Q_SIGNALS:
    void changed();

private:
    HymnStorageService();
    void _forgetAll();

    InstalledManifest<HymnalManifestEntry> _manifest;
    InstalledDocuments _documents;
    InstalledShelf<HymnalManifestEntry> _shelf;
};

} // namespace lectorio
