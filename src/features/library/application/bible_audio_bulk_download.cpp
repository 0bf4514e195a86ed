/*
 * Works through a recording's absent books in one coroutine, awaiting each book from the library
 * port before starting the next. Run state sits in three containers: _progress and _cancelRequests
 * keyed by translation, _bookProgress by book key. An entry in _progress is what makes a
 * translation count as running, so run() publishes 0.0 before its first download and removes the
 * entry at the end. cancel() merely records a request, which the loop reads before each book. The
 * object can be destroyed while a download is awaited, so run() watches itself through a QPointer.
 */
#include "features/library/application/bible_audio_bulk_download.h"

#include "services/audio/bible_audio_library_port.h"
#include "services/audio/bible_audio_storage_service.h"
#include "utils/async.h"

#include <QPointer>

namespace lectorio {

namespace {

QString bulkBookCount(int books)
{
    return books == 1 ? QStringLiteral("1 book") : QString::number(books) + QStringLiteral(" books");
}

} // namespace

BibleAudioBulkDownload::BibleAudioBulkDownload(BibleAudioLibraryPort &library, ChaptersOnDisk chaptersOnDisk,
                                               QObject *parent)
    : QObject(parent), _library(library), _chaptersOnDisk(std::move(chaptersOnDisk))
{
    // Calling an empty std::function throws, so missing() relies on a counter being set here.
    if (!_chaptersOnDisk)
        _chaptersOnDisk = [](const QString &translation, const QString &bookId) {
            return int(BibleAudioStorageService::instance().chapterPathsFrom(translation, bookId, 1).size());
        };
}

QList<BibleBookMeta> BibleAudioBulkDownload::missing(const QString &translation,
                                                     const QList<BibleBookMeta> &books) const
{
    QSet<QString> installed;
    for (const BibleAudioManifestEntry &entry : _library.manifest())
        if (entry.translation == translation)
            installed.insert(entry.bookId);
    QList<BibleBookMeta> result;
    // The disk is counted only for books the manifest records. A recorded book of 50 chapters with
    // 49 files is listed again.
    for (const BibleBookMeta &book : books)
        if (!installed.contains(book.id) || _chaptersOnDisk(translation, book.id) < book.chapterCount)
            result.push_back(book);
    return result;
}

std::optional<double> BibleAudioBulkDownload::progress(const QString &translation) const
{
    const auto it = _progress.constFind(translation);
    // No entry differs from 0.0, which means a run that has just begun.
    return it == _progress.constEnd() ? std::nullopt : std::optional<double>(*it);
}

std::optional<double> BibleAudioBulkDownload::bookProgress(const QString &bookKey) const
{
    const auto it = _bookProgress.constFind(bookKey);
    return it == _bookProgress.constEnd() ? std::nullopt : std::optional<double>(*it);
}

void BibleAudioBulkDownload::cancel(const QString &translation)
{
    // Without this test a request for an idle translation would stay in the set and isStopping()
    // would report it.
    if (!_progress.contains(translation))
        return;
    _cancelRequests.insert(translation);
    Q_EMIT changed();
}

void BibleAudioBulkDownload::_publish(const QString &translation, double fraction,
                                      const std::function<void()> &onChanged)
{
    // Stored before the callback and the signal, so that listeners asking progress() read the new
    // fraction.
    _progress.insert(translation, fraction);
    if (onChanged)
        onChanged();
    Q_EMIT changed();
}

// Books, entry and callbacks come by value because the coroutine frame must keep them across each
// await, after the caller's own may be gone.
QCoro::Task<BibleAudioBulkResult> BibleAudioBulkDownload::run(QList<BibleBookMeta> books, BibleAudioCatalogEntry entry,
                                                              BookProgress onBookProgress,
                                                              std::function<void()> onChanged)
{
    const QString translation = entry.translation;
    const QList<BibleBookMeta> todo = missing(translation, books);
    if (todo.isEmpty() || isRunning(translation) || (_busyElsewhere && _busyElsewhere(translation)))
        co_return BibleAudioBulkResult{};
    QPointer<BibleAudioBulkDownload> self(this);
    BibleAudioLibraryPort *library = &_library;
    const double total = double(todo.size());
    _cancelRequests.remove(translation);
    _publish(translation, 0.0, onChanged);
    BibleAudioBulkResult result;
    for (const BibleBookMeta &book : todo) {
        if (!self || self->_cancelRequests.contains(translation))
            break;
        const QString key = BibleAudioStorageService::idFor(translation, book.id);
        // Fixed for this book's callback: with 2 of 4 books done and the third half way, the run
        // stands at (2 + 0.5) / 4 = 0.625.
        const int done = result.books;
        self->_bookProgress.insert(key, 0.0);
        std::function<void(double)> onProgress = [self, translation, key, bookId = book.id, done, total, onBookProgress,
                                                  onChanged](double fraction) {
            if (!self)
                return;
            // A complete book loses its entry at once, while the translation's own entry stays
            // until the run ends.
            if (fraction >= 1.0)
                self->_bookProgress.remove(key);
            else
                self->_bookProgress.insert(key, fraction);
            if (onBookProgress)
                onBookProgress(bookId, fraction);
            self->_publish(translation, (done + fraction) / total, onChanged);
        };
        int stored = 0;
        // One failing book does not end the run: the first error is kept, stored stays 0 and the
        // loop goes on.
        try {
            stored = co_await library->downloadAndInstallBook(entry, book.id, std::move(onProgress));
        } catch (...) {
            if (!result.error)
                result.error = describeException(std::current_exception());
            result.shortfall = true;
        }
        result.chapters += stored;
        if (stored > 0)
            ++result.downloaded;
        // A book that stored 27 of 28 chapters counts as downloaded and still marks a shortfall.
        if (stored < book.chapterCount)
            result.shortfall = true;
        ++result.books;
        // The await may have outlived the object, so no member is touched before this check.
        if (!self)
            co_return result;
        self->_bookProgress.remove(key);
        self->_publish(translation, result.books / total, onChanged);
    }
    if (!self)
        co_return result;
    // remove() tells whether a request was there, so the stop is read and cleared in one step.
    result.cancelled = self->_cancelRequests.remove(translation);
    self->_progress.remove(translation);
    if (onChanged)
        onChanged();
    Q_EMIT self->changed();
    co_return result;
}

QString BibleAudioBulkDownload::outcomeMessage(const BibleAudioBulkResult &result)
{
    // A stopped run reports the books attempted; the other two sentences count those that stored
    // chapters.
    if (result.cancelled)
        return QStringLiteral("Stopped after ") + bulkBookCount(result.books) + QStringLiteral(".");
    if (!result.shortfall)
        return QStringLiteral("Downloaded ") + bulkBookCount(result.downloaded) + QStringLiteral(".");
    return QStringLiteral("Downloaded ") + bulkBookCount(result.downloaded) +
           QStringLiteral("; some audio was unavailable.");
}

} // namespace lectorio
