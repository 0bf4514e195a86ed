/*
 * Clears the downloaded library in three stages: the known folders on disk, the stores that
 * registered a clear function, and the manifests of the storage services. Stores and storages are
 * cleared through tryStep(), which logs an exception and lets the next step run. Stores are kept
 * in a list shared by the whole process, and have to be registered before wipeAll() runs to be
 * included.
 */
#include "services/library/local_library_wiper.h"

#include "services/audio/bible_audio_storage_service.h"
#include "services/downloads/documents_folder.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/installed_content_files.h"
#include "services/library/letter_storage_service.h"

#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStringList>

namespace lectorio {
namespace {

// Built on first use, so a store can register at any time, even while other static objects are
// still being set up.
QList<QPair<QString, std::function<void()>>> &downloadStores()
{
    static QList<QPair<QString, std::function<void()>>> stores;
    return stores;
}

void deleteLibraryFolders()
{
    // Without a documents folder there is nothing to delete here, but the wipe still goes on to
    // the stores and storages.
    const auto documents = currentDocumentsDir();
    if (!documents)
        return;
    for (const QString &name : LocalLibraryWiper::folderNames()) {
        const QString path = *documents + QLatin1Char('/') + name;
        const QFileInfo folder(path);
        // isDir() follows links and is false for a link whose target is gone. Asking isSymLink()
        // as well lets such a broken link be removed too.
        if (!folder.isSymLink() && !folder.isDir())
            continue;
        if (!removeInsideRoot(path, *documents))
            qWarning("[LibraryWipe] %s not deleted", qPrintable(path));
    }
}

void tryStep(const QString &name, const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &error) {
        qWarning("[LibraryWipe] %s not cleared: %s", qPrintable(name), error.what());
    }
}

void clearDownloadStores()
{
    // A copy: a clear may register or replace a store.
    const auto stores = downloadStores();
    for (const auto &[name, clear] : stores)
        tryStep(name, clear);
}

// The storages hear of it at once, and so does everything that reads them
// (the library, the hymn and letter data, every feature), not after a restart.
void emptyStorages()
{
    tryStep(QStringLiteral("commentaries"), [] { CommentaryStorageService::instance().clearAllInstalled(); });
    tryStep(QStringLiteral("letter collections"), [] { LetterStorageService::instance().clearAllInstalled(); });
    tryStep(QStringLiteral("hymnals"), [] { HymnStorageService::instance().clearAllInstalled(); });
    tryStep(QStringLiteral("confessions"), [] { ConfessionStorageService::instance().clearAllInstalled(); });
    tryStep(QStringLiteral("Bible audio"), [] { BibleAudioStorageService::instance().clearAllInstalled(); });
}

} // namespace

const QStringList &LocalLibraryWiper::folderNames()
{
    static const QStringList names{
        QStringLiteral("letters"),
        QStringLiteral("letter_audio_downloads"),
        QStringLiteral("hymnals"),
        QStringLiteral("hymn_downloads"),
        QStringLiteral("hymn_scores"),
        QStringLiteral("confessions"),
        QStringLiteral("confession_audio_downloads"),
        QStringLiteral("commentaries"),
        QStringLiteral("bible-audio"),
    };
    return names;
}

void LocalLibraryWiper::registerDownloadStore(const QString &name, std::function<void()> clear)
{
    auto &stores = downloadStores();
    for (auto &store : stores) {
        if (store.first == name) {
            // A replaced store keeps its place in the clearing order, while a new name goes to the
            // end.
            store.second = std::move(clear);
            return;
        }
    }
    stores.push_back({name, std::move(clear)});
}

void LocalLibraryWiper::resetForTesting()
{
    downloadStores().clear();
}

QCoro::Task<> LocalLibraryWiper::wipeAll()
{
    // The files go before the manifests, so listeners that reload on a storage's notification do
    // so after the deletion was attempted. Nothing is awaited, so the three stages run without a
    // pause between them.
    deleteLibraryFolders();
    clearDownloadStores();
    emptyStorages();
    co_return;
}

} // namespace lectorio
