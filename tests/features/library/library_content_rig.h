#pragma once

// The Library tab over real content: one commentary, creed, letter
// collection and hymnal installed from the local backend's catalogue tables
// (with more rows left in the catalogues), the sox Psalms recordings as the
// KJV's Bible audio, translation texts in memory, and a screen over them.

#include "services/bible/bible_json_service.h"
#include "services/bible/downloads/bible_audio_download_store.h"
#include "services/bible/downloads/bible_download_store.h"
#include "services/bible/downloads/bible_text_files.h"
#include "features/library/presentation/screens/library_screen.h"
#include "library_pack_rig.h"
#include "shared/navigation/router.h"
#include "services/audio/bible_audio_library_port.h"
#include "services/commentators/commentator_directory.h"
#include "services/commentators/commentator_lookup.h"
#include "services/library/installed_content_env.h"

#include <QSet>
#include <QSize>

#include <memory>

namespace lectorio::test {

// The commentator directory as a start leaves it, not read yet, for the test's
// length; forgotten again after it.
struct UnreadCommentatorDirectory {
    UnreadCommentatorDirectory() { forget(); }
    ~UnreadCommentatorDirectory() { forget(); }
    UnreadCommentatorDirectory(const UnreadCommentatorDirectory &) = delete;
    UnreadCommentatorDirectory &operator=(const UnreadCommentatorDirectory &) = delete;
    static void forget()
    {
        CommentatorLookup::setDirectory({});
        CommentatorDirectory::resetLoadForTesting();
    }
};

// Translation texts in memory: `present` are on the device; a download of
// `heldDownload` stays at 0.4 until `releaseDownload`.
class LibraryTextFiles final : public BibleTextFiles {
public:
    bool isDownloaded(const QString &id) const override { return present.contains(id); }
    QCoro::Task<> download(QString id, std::function<void(double)> onProgress) override;
    void removeDownload(const QString &id) override { present.remove(id); }
    void releaseDownload() { gate.fire(); }

    QSet<QString> present;
    QString heldDownload;
    lectorio::detail::Signal gate;
};

// The program's Bible audio library, whose removals can be held.
class HeldAudioLibrary final : public BibleAudioLibraryPort {
    Q_OBJECT
public:
    HeldAudioLibrary();
    QList<BibleAudioManifestEntry> manifest() const override;
    QCoro::Task<> install(BibleAudioManifestEntry entry) override;
    QCoro::Task<> uninstall(QString translation, QString bookId) override;
    QCoro::Task<int> downloadAndInstallBook(BibleAudioCatalogEntry entry, QString bookId,
                                            std::function<void(double)> onProgress) override;
    LibrarySyncService &librarySync() override;

    bool holdRemovals = false;
    lectorio::detail::Signal release;
};

// Installs and seeds the content named above.
void installLibraryContent(InstalledContentEnv &env);
// The downloadable translation whose text the screens show as downloaded.
[[nodiscard]] QString downloadedTranslationId();
// Every place the Library tab leads to, as empty pages.
[[nodiscard]] std::unique_ptr<Router> libraryRouter();

struct LibraryScreenRig {
    InstalledContentEnv env;
    LibraryTextFiles texts;
    BibleDownloadStore downloads{texts};
    HeldAudioLibrary audioLibrary;
    BibleAudioDownloadStore audio{BibleJsonService::instance(), audioLibrary};
    LibraryPackRig packs;
    std::unique_ptr<Router> router = libraryRouter();
    // What the screen refreshes for the shelf summary's restorable counts; none unless a test brings one.
    LibraryRestoreStore *restore = nullptr;
    std::unique_ptr<LibraryScreen> screen;

    // The screen shown at that size over the catalogue loads given.
    LibraryScreen &open(QSize size, LibraryCatalogLoaders loaders = LibraryCatalogLoaders::program());
};

} // namespace lectorio::test
