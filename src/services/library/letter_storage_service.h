#pragma once

#include "models/library/letter_collection_manifest_entry.h"
#include "services/library/installed_manifest.h"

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

    // Forgets every entry, saves the empty manifest and
    // notifies once; deleting the files is the caller's part.
    void clearAllInstalled();

    static void setNarrationRemoval(NarrationRemoval removal);
    void _saveManifest() const { _manifest.save(); }
    void resetForTesting() { _manifest.clear(); }

Q_SIGNALS:
    void changed();

private:
    LetterStorageService();
    InstalledManifest<LetterCollectionManifestEntry> _manifest;
};

} // namespace lectorio
