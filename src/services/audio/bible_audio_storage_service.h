#pragma once

#include "services/audio/bible_audio_library_port.h"
#include "services/library/installed_manifest.h"

#include <QStringList>

#include <optional>

namespace lectorio {

// The downloaded Bible audio books: their manifest ("bible_audio_manifest",
// sorted by id) and their folders documents/bible-audio/<translation>/<book>.
class BibleAudioStorageService final : public BibleAudioLibraryPort {
    Q_OBJECT
public:
    [[nodiscard]] static BibleAudioStorageService &instance();

    // Loads and rebases the manifest; drops books whose "1.mp3" is gone.
    QCoro::Task<> initialize();

    [[nodiscard]] QList<BibleAudioManifestEntry> manifest() const override { return _manifest.entries(); }
    [[nodiscard]] std::optional<BibleAudioManifestEntry> getEntry(const QString &translation,
                                                                  const QString &bookId) const;
    [[nodiscard]] bool isBookInstalled(const QString &translation, const QString &bookId) const;
    [[nodiscard]] bool hasAnyInstalled(const QString &translation) const;
    // The MP3 files of consecutive chapters from `firstChapter` on, up to the
    // first one missing; empty for ids that are not safe path segments.
    [[nodiscard]] QStringList chapterPathsFrom(const QString &translation, const QString &bookId,
                                               int firstChapter) const;
    // Where the chapter's timing lies when downloaded, whether or not it is
    // there; empty for ids that are not safe path segments.
    [[nodiscard]] QString localPathForTiming(const QString &translation, const QString &bookId, int chapter) const;

    // One entry per id, sorted by id; saves, notifies, reports "bible_audio".
    QCoro::Task<> install(BibleAudioManifestEntry entry) override;
    // Deletes the book folder and its entry; saves, notifies, reports.
    QCoro::Task<> uninstall(QString translation, QString bookId) override;
    // Forgets every entry, saves the empty manifest and
    // notifies once; deleting the files is the caller's part.
    void clearAllInstalled();

    QCoro::Task<int> downloadAndInstallBook(BibleAudioCatalogEntry entry, QString bookId,
                                            std::function<void(double)> onProgress) override;
    [[nodiscard]] LibrarySyncService &librarySync() override;

    [[nodiscard]] static QString idFor(const QString &translation, const QString &bookId);
    // documents + "/bible-audio"; throws when there is no documents folder.
    [[nodiscard]] static QString appDocsBibleAudioDir();
    // Throws std::invalid_argument when either id is not a safe path segment.
    [[nodiscard]] static QString bookDir(const QString &translation, const QString &bookId);

    void _saveManifest() const { _manifest.save(); }
    void resetForTesting() { _manifest.clear(); }

private:
    BibleAudioStorageService();
    InstalledManifest<BibleAudioManifestEntry> _manifest;
};

} // namespace lectorio
