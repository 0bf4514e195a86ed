/*
 * Keeps the record of downloaded Bible audio books and maps translation and book ids to folders
 * and files. The manifest member is the shared state: the lookups read it, while install(),
 * uninstall() and clearAllInstalled() change it, save it and then emit changed(). Path lookups go
 * to the disk instead and do not ask the manifest. Fetching is left to BibleAudioCatalogService,
 * which calls install() here when chapters have arrived. initialize() has to run before the
 * lookups can show books from an earlier session.
 */
#include "services/audio/bible_audio_storage_service.h"

#include "services/audio/bible_audio_catalog_service.h"
#include "services/bible/translation_ids.h"
#include "services/library/installed_content_files.h"
#include "services/library/library_sync_service.h"

#include <QFileInfo>

namespace lectorio {
namespace {

QString bibleAudioSortKey(const BibleAudioManifestEntry &entry) { return entry.id; }

} // namespace

BibleAudioStorageService::BibleAudioStorageService()
    : _manifest(QStringLiteral("bible_audio_manifest"), QStringLiteral("bible-audio"))
{
}

BibleAudioStorageService &BibleAudioStorageService::instance()
{
    static BibleAudioStorageService service;
    return service;
}

QString BibleAudioStorageService::idFor(const QString &translation, const QString &bookId)
{
    // Joins the ids unchecked: "kjv" and "john" give "kjv:john". Manifest lookups, library reports
    // and the download table all rely on this form, so changing it would orphan saved entries.
    return translation + QLatin1Char(':') + bookId;
}

QString BibleAudioStorageService::appDocsBibleAudioDir() { return installedContentRoot(QStringLiteral("bible-audio")); }

QString BibleAudioStorageService::bookDir(const QString &translation, const QString &bookId)
{
    // Both ids become folder names, so they are checked before the path is built. Each caller has
    // to expect the throw: the lookups below turn it into an empty result.
    requireSafePathId(translation, "Bible audio translation");
    requireSafePathId(bookId, "Bible audio book id");
    return appDocsBibleAudioDir() + QLatin1Char('/') + translation + QLatin1Char('/') + bookId;
}

QCoro::Task<> BibleAudioStorageService::initialize()
{
    // Leftovers of unfinished installs are cleared before the manifest is loaded, so the file test
    // below sees the folders as they will stay.
    removeUnfinishedInstalls(QStringLiteral("bible-audio"));
    (void)_manifest.load(
        [](const BibleAudioManifestEntry &e) { return QFileInfo::exists(e.dataDir + QStringLiteral("/1.mp3")); });
    co_return;
}

std::optional<BibleAudioManifestEntry> BibleAudioStorageService::getEntry(const QString &translation,
                                                                          const QString &bookId) const
{
    return _manifest.find(idFor(translation, bookId));
}

bool BibleAudioStorageService::isBookInstalled(const QString &translation, const QString &bookId) const
{
    return getEntry(translation, bookId).has_value();
}

bool BibleAudioStorageService::hasAnyInstalled(const QString &translation) const
{
    // The entries are searched by their translation field, since the id also names a book and
    // cannot be looked up by translation alone.
    for (const BibleAudioManifestEntry &entry : _manifest.entries())
        if (entry.translation == translation)
            return true;
    return false;
}

QStringList BibleAudioStorageService::chapterPathsFrom(const QString &translation, const QString &bookId,
                                                      int firstChapter) const
{
    QString folder;
    try {
        folder = bookDir(translation, bookId);
    } catch (const std::exception &) {
        return {};
    }
    QStringList paths;
    // The disk decides where the list ends. With chapters 1, 2 and 4 present, starting at 1 gives
    // two paths, starting at 3 gives none and starting at 4 gives one.
    for (int chapter = firstChapter;; ++chapter) {
        const QString path = folder + QLatin1Char('/') + QString::number(chapter) + QStringLiteral(".mp3");
        if (!QFileInfo::exists(path))
            break;
        paths.push_back(path);
    }
    return paths;
}

QString BibleAudioStorageService::localPathForTiming(const QString &translation, const QString &bookId,
                                                     int chapter) const
{
    try {
        return bookDir(translation, bookId) + QLatin1Char('/') + QString::number(chapter)
               + QStringLiteral(".timing.json");
    } catch (const std::exception &) {
        return {};
    }
}

void BibleAudioStorageService::clearAllInstalled()
{
    _manifest.clearAndSave();
    Q_EMIT changed();
}

QCoro::Task<> BibleAudioStorageService::install(BibleAudioManifestEntry entry)
{
    // Copied first, because the entry is moved into the manifest before the id is reported.
    const QString id = entry.id;
    _manifest.put(std::move(entry), &bibleAudioSortKey);
    _saveManifest();
    // Emitted after the entry is stored and saved, so a listener that reads manifest() already
    // finds the book.
    Q_EMIT changed();
    LibrarySyncService::instance().reportInstall(QStringLiteral("bible_audio"), id);
    co_return;
}

QCoro::Task<> BibleAudioStorageService::uninstall(QString translation, QString bookId)
{
    const auto entry = getEntry(translation, bookId);
    // A book that is not recorded ends here: nothing is deleted, signalled or reported.
    if (!entry)
        co_return;
    // The folder comes from the saved entry, so the root is passed along to bound what may be
    // deleted. Files go before the entry: an exception here leaves the book listed, and the
    // removal can be tried again.
    removeInsideRoot(entry->dataDir, appDocsBibleAudioDir());
    _manifest.remove(entry->id);
    _saveManifest();
    Q_EMIT changed();
    LibrarySyncService::instance().reportUninstall(QStringLiteral("bible_audio"), entry->id);
}

QCoro::Task<int> BibleAudioStorageService::downloadAndInstallBook(BibleAudioCatalogEntry entry, QString bookId,
                                                                  std::function<void(double)> onProgress)
{
    return BibleAudioCatalogService::instance().downloadAndInstallBook(std::move(entry), std::move(bookId),
                                                                       std::move(onProgress));
}

LibrarySyncService &BibleAudioStorageService::librarySync() { return LibrarySyncService::instance(); }

} // namespace lectorio
