/*
 * Plays the audio library port in memory. The test fills the script and chapter counts by book id,
 * and a download looks its ending up there, waits on the shared release signal if held, then
 * throws or records the book. Manifest entries and disk counts share one key made from translation
 * and book, and changes to the manifest are announced through the port's changed signal.
 */
#pragma once

// A Bible audio library whose book downloads end as the test says: a number
// of chapters stored, a throw, or a hold (at a fraction) until released.

#include "services/audio/bible_audio_library_port.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/library/library_sync_service.h"
#include "utils/async.h"

#include <QHash>
#include <QStringList>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace lectorio::test {

class ScriptedAudioLibrary final : public BibleAudioLibraryPort {
public:
    struct Outcome {
        int chapters = -1; // -1: the book's whole count
        bool fail = false;
        bool hold = false;
        double heldAt = 0;
    };

    QList<BibleAudioManifestEntry> manifest() const override { return entries; }
    QCoro::Task<> install(BibleAudioManifestEntry entry) override
    {
        // This adds the manifest entry alone, so chaptersOnDisk still answers 0 for a book that
        // came in this way.
        entries.push_back(entry);
        Q_EMIT changed();
        co_return;
    }
    QCoro::Task<> uninstall(QString translation, QString bookId) override
    {
        const QString key = BibleAudioStorageService::idFor(translation, bookId);
        entries.removeIf([&](const BibleAudioManifestEntry &entry) { return entry.id == key; });
        onDisk.remove(key);
        Q_EMIT changed();
        co_return;
    }
    QCoro::Task<int> downloadAndInstallBook(BibleAudioCatalogEntry entry, QString bookId,
                                            std::function<void(double)> onProgress) override
    {
        asked.push_back(bookId);
        // A book without a script gets the default Outcome: no hold, no failure, and the count
        // from chapterCounts, or 0 if that has none either.
        const Outcome outcome = script.value(bookId);
        if (outcome.hold) {
            if (onProgress)
                onProgress(outcome.heldAt);
            // The wait hears only a later emission, so a test must let the download get here
            // before it fires release. One firing resumes all the downloads held at that moment.
            co_await qCoro(&release, &lectorio::detail::Signal::fired);
        }
        // Checked after the hold, so a script with both set reports heldAt, waits, and then throws
        // with nothing stored.
        if (outcome.fail)
            throw std::runtime_error("chapter server down");
        const int stored = outcome.chapters < 0 ? chapterCounts.value(bookId) : outcome.chapters;
        // A count of 0 adds no entry but still ends with progress 1.0 and returns 0.
        if (stored > 0)
            storeBook(entry.translation, bookId, stored);
        if (onProgress)
            onProgress(1.0);
        co_return stored;
    }
    LibrarySyncService &librarySync() override { return LibrarySyncService::instance(); }

    void storeBook(const QString &translation, const QString &bookId, int chapters)
    {
        const QString key = BibleAudioStorageService::idFor(translation, bookId);
        // A repeated download must not add a second manifest entry for the same key; it only
        // replaces the count on disk.
        if (!onDisk.contains(key))
            entries.push_back({.id = key, .translation = translation, .bookId = bookId, .chapterCount = chapters});
        onDisk.insert(key, chapters);
        Q_EMIT changed();
    }
    [[nodiscard]] int chaptersOnDisk(const QString &translation, const QString &bookId) const
    {
        return onDisk.value(BibleAudioStorageService::idFor(translation, bookId));
    }

    QHash<QString, Outcome> script;
    QHash<QString, int> chapterCounts;
    QList<BibleAudioManifestEntry> entries;
    QHash<QString, int> onDisk;
    QStringList asked;
    lectorio::detail::Signal release;
};

} // namespace lectorio::test
