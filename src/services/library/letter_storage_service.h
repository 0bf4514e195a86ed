#pragma once

#include "models/catalog/letter_collection_catalog_entry.h"
#include "models/library/letter_collection_manifest_entry.h"
#include "services/library/installed_documents.h"
#include "services/library/installed_manifest.h"
#include "services/library/installed_shelf.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The installed letter collections: their manifest
// ("letter_collection_manifest", sorted by author).
class LetterStorageService final : public QObject {
    Q_OBJECT
public:
    // Removes the downloaded narration of a collection's letters, given its
    // data file; the letters feature supplies it.
    using NarrationRemoval = std::function<QCoro::Task<>(QString dataPath)>;

    [[nodiscard]] static LetterStorageService &instance();

    // Loads, rebases and prunes the manifest (entries whose data file is gone).
    QCoro::Task<> initialize();

    [[nodiscard]] QList<LetterCollectionManifestEntry> manifest() const { return _manifest.entries(); }
    [[nodiscard]] std::optional<LetterCollectionManifestEntry> getEntry(const QString &id) const
    {
        return _manifest.find(id);
    }

    // One entry per id, sorted by author; saves, notifies, reports "letter".
    QCoro::Task<> install(LetterCollectionManifestEntry entry);
    // Removes the narration, files and entry; saves, notifies, reports.
    QCoro::Task<> uninstall(QString id);

    // The collection document, or none when not installed or unreadable (then
    // read again on the next call). Concurrent calls share one read; a read
    // overtaken by an install or uninstall of the id is not kept.
    QCoro::Task<InstalledDocument> loadInstalledCollection(QString id);
    // Gives the catalogue's portrait address to every entry without a portrait
    // path; saves, then notifies, when any entry changed.
    QCoro::Task<> adoptCatalogPortraits(QList<LetterCollectionCatalogEntry> rows);
    // Forgets every entry, saves the empty manifest and
    // notifies once; deleting the files is the caller's part.
    void clearAllInstalled();

    static void setNarrationRemoval(NarrationRemoval removal);
    void _saveManifest() const { _manifest.save(); }
    void resetForTesting();

Q_SIGNALS:
    void changed();

private:
    LetterStorageService();
    QCoro::Task<InstalledDocument> _loadInstalledCollectionUncached(QString id);

    InstalledManifest<LetterCollectionManifestEntry> _manifest;
    InstalledDocuments _documents;
    InstalledShelf<LetterCollectionManifestEntry> _shelf;
};

} // namespace lectorio
