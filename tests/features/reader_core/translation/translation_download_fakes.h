/*
 * Each download fake does its work in memory and, when a test names an id to hold, waits on a gate
 * until the test opens it. The audio library announces each change with changed(), which is how a
 * store or control built on it learns of new state. The two helpers at the end look up what a
 * window currently shows, so tests can poll them.
 */
#pragma once

// Test doubles for the translation download controls: an in-memory Bible
// audio library whose book downloads can be held at one book, files whose
// checks and removals can fail, and the dialog and snack bar of a window.

#include "services/bible/downloads/bible_text_files.h"
#include "services/downloads/binary_download_client.h"
#include "services/audio/bible_audio_library_port.h"
#include "services/library/library_sync_service.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"

#include <QCoreApplication>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace lectorio::test {

// Wraps a signal that a coroutine can wait for. An opening is not remembered: it wakes only those
// already waiting, and a later wait blocks again.
class AudioBookGate final : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

class FakeAudioLibrary final : public BibleAudioLibraryPort {
    Q_OBJECT
public:
    QList<BibleAudioManifestEntry> manifest() const override { return entries; }
    QCoro::Task<> install(BibleAudioManifestEntry entry) override
    {
        // Appends without looking for an existing entry, so installing a book twice lists it
        // twice; uninstall() removes all matches.
        entries.append(entry);
        Q_EMIT changed();
        co_return;
    }
    QCoro::Task<> uninstall(QString translation, QString bookId) override
    {
        entries.removeIf([&](const BibleAudioManifestEntry &e) { return e.translation == translation && e.bookId == bookId; });
        Q_EMIT changed();
        co_return;
    }
    QCoro::Task<int> downloadAndInstallBook(BibleAudioCatalogEntry entry, QString bookId,
                                            std::function<void(double)>) override
    {
        // Noted before the hold, so a held book is already in this list while the manifest does
        // not have it yet. The progress callback is ignored.
        downloadedBooks.append(bookId);
        if (bookId == heldBook)
            co_await qCoro(&gate, &AudioBookGate::opened);
        const BibleAudioManifestEntry installed = book(entry.translation, bookId);
        co_await install(installed);
        co_return 1;
    }
    LibrarySyncService &librarySync() override { return LibrarySyncService::instance(); }

    static BibleAudioManifestEntry book(const QString &translation, const QString &bookId)
    {
        return BibleAudioManifestEntry{.id = translation + QLatin1Char(':') + bookId, .translation = translation,
                                       .bookId = bookId, .bookName = bookId, .chapterCount = 1};
    }
    void installBooks(const QString &translation, const QStringList &bookIds)
    {
        for (const QString &bookId : bookIds)
            entries.append(book(translation, bookId));
        // Sent once for the whole batch, even an empty one. This path skips
        // downloadAndInstallBook(), so downloadedBooks stays untouched.
        Q_EMIT changed();
    }

    QList<BibleAudioManifestEntry> entries;
    QStringList downloadedBooks;
    QString heldBook;
    AudioBookGate gate;
};

// Files kept in memory: ids in `present` are downloaded; a check of an id in
// `failingChecks` throws, and removals throw while `removalFails` is set.
class FakeTextFiles final : public BibleTextFiles {
public:
    bool isDownloaded(const QString &id) const override
    {
        // Counted before a possible throw, so failed checks are included. The counter is mutable
        // because this method is const.
        ++checks;
        if (failingChecks.contains(id))
            throw std::runtime_error("cannot read the folder of " + id.toStdString());
        return present.contains(id);
    }
    QCoro::Task<> download(QString id, std::function<void(double)> onProgress) override
    {
        // The hold comes before the failure test, so one id can do both: report 0.4, wait at the
        // gate, then fail. The id becomes present only on success.
        if (id == heldDownload) {
            // A caller may pass no callback, and calling an empty std::function throws.
            if (onProgress)
                onProgress(0.4);
            co_await qCoro(&gate, &AudioBookGate::opened);
        }
        if (failingDownloads.contains(id))
            throw HttpStatusException(500);
        if (onProgress)
            onProgress(1.0);
        present.insert(id);
    }
    void removeDownload(const QString &id) override
    {
        // Throws before touching the set, so the id still counts as downloaded after a failed
        // removal.
        if (removalFails)
            throw std::runtime_error("permission denied");
        present.remove(id);
    }

    QSet<QString> present;
    QSet<QString> failingChecks;
    QSet<QString> failingDownloads;
    QString heldDownload;
    AudioBookGate gate;
    bool removalFails = false;
    mutable int checks = 0;
};

inline AlertDialogPanel *shownAlert(QWidget *context)
{
    // Lets pending events run first, so that a dialog about to open or close is seen in its new
    // state. Hidden panels that still exist are skipped below.
    QCoreApplication::processEvents();
    for (AlertDialogPanel *panel : context->window()->findChildren<AlertDialogPanel *>())
        if (panel->isVisible())
            return panel;
    return nullptr;
}

inline QString snackText(QWidget *context)
{
    // No bar gives an empty string, so a test can poll the text without checking for null.
    const SnackBar *bar = SnackBar::shownOver(context);
    return bar ? bar->message() : QString();
}

} // namespace lectorio::test
