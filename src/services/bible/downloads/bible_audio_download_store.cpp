/*
 * Runs whole-translation audio downloads one book at a time and answers what is running, stopping
 * or failed. downloadTranslation opens a progress entry, lets _downloadBooks walk the book list
 * through the library, then turns the outcome into a stored error text or none. The progress entry
 * doubles as the lock on a translation: a second download, cancel and _publish all look at it
 * first. A stop is a mark in _stopRequests that the loop reads between books. Coroutines here can
 * outlive the store, so after an await they test a QPointer before touching members.
 */
#include "services/bible/downloads/bible_audio_download_store.h"

#include "services/audio/bible_audio_library_port.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/bible_json_service.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace lectorio {
namespace {

const QString kNoBooksError = QStringLiteral("No books found for this translation.");
const QString kNothingStoredError = QStringLiteral("No audio was available to download yet.");
const QString kDownloadFailedError = QStringLiteral("Download failed — check your connection.");

QString booksMissingError(int failed, int total)
{
    return QStringLiteral("%1 of %2 books could not be downloaded — check your connection.").arg(failed).arg(total);
}

// The ids whose text index gives the book list, in the order they are tried.
QStringList bookListSources(const QString &translation) { return {translation, QStringLiteral("kjv")}; }

// Empty optional means the index is not loaded, which differs from a loaded index without books;
// _booksFor moves on to the next source in both cases.
std::optional<QList<BibleBookMeta>> canonicalBooksOf(const BibleJsonService &text, const QString &id)
{
    if (!text.isBibleLoaded(id))
        return std::nullopt;
    // A copy, so that the sort leaves the service's own index as it was.
    QList<BibleBookMeta> books = text.getBibleIndex(id).books;
    std::stable_sort(books.begin(), books.end(),
                     [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
    return books;
}

void logFailure(const QString &what, const QString &failure)
{
    qWarning().noquote() << QStringLiteral("Bible audio ") + what + QStringLiteral(" failed: ") + failure;
}

} // namespace

BibleAudioDownloadStore::BibleAudioDownloadStore(BibleJsonService &text, QObject *parent)
    : BibleAudioDownloadStore(text, BibleAudioStorageService::instance(), parent)
{
}

BibleAudioDownloadStore::BibleAudioDownloadStore(BibleJsonService &text, BibleAudioLibraryPort &library,
                                                 QObject *parent)
    : QObject(parent), _text(text), _library(library)
{
    // Passes the library's signal on, so a listener of this store also hears of installs and
    // removals made through other users of the library.
    connect(&_library, &BibleAudioLibraryPort::changed, this, &BibleAudioDownloadStore::changed);
}

std::optional<BibleAudioDownloadProgress> BibleAudioDownloadStore::progressFor(const QString &translation) const
{
    const auto it = _progress.constFind(translation);
    if (it == _progress.constEnd())
        return std::nullopt;
    return *it;
}

bool BibleAudioDownloadStore::isStopping(const QString &translation) const
{
    return _stopRequests.contains(translation);
}

std::optional<QString> BibleAudioDownloadStore::errorFor(const QString &translation) const
{
    const auto it = _errors.constFind(translation);
    if (it == _errors.constEnd())
        return std::nullopt;
    return *it;
}

void BibleAudioDownloadStore::clearError(const QString &translation)
{
    // Signals only when an error was really there, so clearing twice causes no second refresh.
    if (_errors.remove(translation) > 0)
        Q_EMIT changed();
}

int BibleAudioDownloadStore::installedBookCount(const QString &translation) const
{
    // Counts manifest entries afresh on each call; nothing is cached that could drift from what is
    // installed.
    const QList<BibleAudioManifestEntry> entries = _library.manifest();
    return int(std::count_if(entries.cbegin(), entries.cend(),
                             [&](const BibleAudioManifestEntry &entry) { return entry.translation == translation; }));
}

std::optional<int> BibleAudioDownloadStore::knownBookCount(const QString &translation) const
{
    if (!_text.isBibleLoaded(translation))
        return std::nullopt;
    return int(_text.getBibleIndex(translation).books.size());
}

void BibleAudioDownloadStore::cancel(const QString &translation)
{
    // A stop without a running download is dropped here, so no mark is left behind. The mark of a
    // running one is erased when downloadTranslation ends.
    if (!_progress.contains(translation))
        return;
    _stopRequests.insert(translation);
    Q_EMIT changed();
}

QCoro::Task<QList<BibleBookMeta>> BibleAudioDownloadStore::_booksFor(BibleJsonService &text, QString translation)
{
    try {
        co_await text.loadBibleData(translation);
    } catch (const std::exception &) {
        // The KJV's book list serves a text that is not on the device.
    }
    // Only the translation's own load is requested above. The fallback counts just when its index
    // is loaded by now; an index with no books is passed over like a missing one.
    for (const QString &id : bookListSources(translation)) {
        std::optional<QList<BibleBookMeta>> books = canonicalBooksOf(text, id);
        if (books && !books->isEmpty())
            co_return *books;
    }
    co_return {};
}

// Book 3 of 66 at half its chapters gives (3 + 0.5) / 66, about 0.053. The total is never zero
// here, because _downloadBooks returns before its loop on an empty list.
void BibleAudioDownloadStore::_publish(const QString &translation, int index, int total, const QString &bookName,
                                       double bookShare)
{
    // Updates an existing entry and never creates one: a late report after the end would otherwise
    // make the translation look busy and block its next download.
    const auto it = _progress.find(translation);
    if (it == _progress.end())
        return;
    *it = BibleAudioDownloadProgress{
        .fraction = (double(index) + bookShare) / double(total),
        .booksDone = index,
        .bookTotal = total,
        .bookName = bookName,
    };
    Q_EMIT changed();
}

QCoro::Task<> BibleAudioDownloadStore::downloadTranslation(BibleAudioCatalogEntry entry)
{
    const QString translation = entry.translation;
    // The check and the insert below have no await between them, so two calls in a row cannot both
    // start.
    if (_progress.contains(translation) || (_busyElsewhere && _busyElsewhere(translation)))
        co_return;
    _errors.remove(translation);
    // A leftover stop mark would end the new run before its first book.
    _stopRequests.remove(translation);
    _progress.insert(translation, BibleAudioDownloadProgress{});
    Q_EMIT changed();
    // Taken before the await; the store may be destroyed while books download, and members may be
    // touched afterwards only if this is still set.
    QPointer<BibleAudioDownloadStore> self(this);
    std::optional<QString> error;
    try {
        // Nothing may escape from here: an exception would skip the cleanup below and leave the
        // translation locked as running.
        error = co_await _downloadBooks(std::move(entry));
    } catch (const std::exception &failure) {
        logFailure(translation, QString::fromUtf8(failure.what()));
        error = kDownloadFailedError;
    } catch (...) {
        logFailure(translation, QStringLiteral("unknown error"));
        error = kDownloadFailedError;
    }
    if (!self)
        co_return;
    if (error)
        _errors.insert(translation, *error);
    // Both marks go before the signal, so a listener that asks during it sees the finished state
    // and may start a new download.
    _progress.remove(translation);
    _stopRequests.remove(translation);
    Q_EMIT changed();
}

QCoro::Task<std::optional<QString>> BibleAudioDownloadStore::_downloadBooks(BibleAudioCatalogEntry entry)
{
    const QString translation = entry.translation;
    QPointer<BibleAudioDownloadStore> self(this);
    const QList<BibleBookMeta> books = co_await _booksFor(_text, translation);
    if (!self)
        co_return std::nullopt;
    if (books.isEmpty())
        co_return kNoBooksError;
    const int total = int(books.size());
    int stored = 0;
    int failed = 0;
    for (int index = 0; index < total; ++index) {
        // Read once per book, which is why a stop lets the running book finish and keeps the books
        // already installed.
        if (_stopRequests.contains(translation))
            break;
        const BibleBookMeta &book = books.at(index);
        _publish(translation, index, total, book.name, 0.0);
        // Captures copies and the guarded pointer, since the library may call it when the store is
        // gone.
        std::function<void(double)> onProgress = [self, translation, index, total, name = book.name](double share) {
            if (self)
                self->_publish(translation, index, total, name, share);
        };
        try {
            // Zero chapters counts as a failed book although nothing was thrown. A std::exception
            // costs just this book and the loop goes on; any other exception leaves the loop and
            // ends the run in downloadTranslation.
            const int chapters = co_await _library.downloadAndInstallBook(entry, book.id, std::move(onProgress));
            if (chapters > 0)
                ++stored;
            else
                ++failed;
        } catch (const std::exception &failure) {
            logFailure(translation + QLatin1Char('/') + book.id, QString::fromUtf8(failure.what()));
            ++failed;
        }
        if (!self)
            co_return std::nullopt;
    }
    // A stop outranks the failure counts: cancelling after 10 of 66 books, 2 of them failed,
    // leaves no error text.
    if (_stopRequests.contains(translation))
        co_return std::nullopt;
    // Tested before the partial message, so a run that stored nothing gets its own text. With 64
    // of 66 books stored, the next test reports 2 of 66.
    if (stored == 0)
        co_return kNothingStoredError;
    // A book left out is reported, so that the list never reads complete with books missing.
    if (failed > 0)
        co_return booksMissingError(failed, total);
    co_return std::nullopt;
}

QCoro::Task<> BibleAudioDownloadStore::removeTranslation(QString translation)
{
    QPointer<BibleAudioDownloadStore> self(this);
    // Held as a local so that the loop can finish even if the store is destroyed meanwhile; the
    // library itself must outlive the loop.
    BibleAudioLibraryPort *library = &_library;
    // A snapshot: uninstalling changes the manifest, which must not disturb the iteration.
    const QList<BibleAudioManifestEntry> entries = library->manifest();
    for (const BibleAudioManifestEntry &entry : entries) {
        if (entry.translation != translation)
            continue;
        // Caught per book, so one failed removal does not keep the others installed; it is logged
        // and sets no error text.
        try {
            co_await library->uninstall(translation, entry.bookId);
        } catch (const std::exception &failure) {
            logFailure(translation + QLatin1Char('/') + entry.bookId + QStringLiteral(" removal"),
                       QString::fromUtf8(failure.what()));
        }
    }
    if (self)
        Q_EMIT self->changed();
}

} // namespace lectorio
