#pragma once

// What the listening features need of the downloaded Bible audio, so that
// they can be tested against a fake: the manifest, installs and removals,
// the book download, the library record and the change signal.

#include "models/catalog/bible_audio_catalog_entry.h"
#include "models/library/bible_audio_manifest_entry.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class LibrarySyncService;

class BibleAudioLibraryPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] virtual QList<BibleAudioManifestEntry> manifest() const = 0;
    virtual QCoro::Task<> install(BibleAudioManifestEntry entry) = 0;
    virtual QCoro::Task<> uninstall(QString translation, QString bookId) = 0;
    // The number of the book's chapters now on disk.
    virtual QCoro::Task<int> downloadAndInstallBook(BibleAudioCatalogEntry entry, QString bookId,
                                                    std::function<void(double)> onProgress) = 0;
    [[nodiscard]] virtual LibrarySyncService &librarySync() = 0;

Q_SIGNALS:
    void changed();
};

} // namespace lectorio
