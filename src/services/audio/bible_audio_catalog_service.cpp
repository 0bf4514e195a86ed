/*
 * Reads the catalogue of recorded Bible books and downloads a book chapter by chapter.
 * downloadAndInstallBook() keys each book's run, _downloadBook() finds the chapter count and pools
 * one task per chapter, and _downloadChapter() fetches the audio with its timing beside it. Each
 * chapter ends as a number: a size of 0 or more, -1 for no usable audio, or kChapterUnreachable.
 * The chapters share a BookRun for progress and the first failure, and a book with at least one
 * chapter is then recorded in BibleAudioStorageService.
 */
#include "services/audio/bible_audio_catalog_service.h"

#include "services/audio/bible_audio_storage_service.h"
#include "services/audio/mp3_answer.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_http.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/translation_ids.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/unavailable_reason.h"
#include "services/library/catalogue_rows.h"
#include "services/library/keyed_installs.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>
#include <stdexcept>

namespace lectorio {
namespace {

// One table for the whole process, keyed by translation and book, so runs of the same book meet
// whichever caller started them.
KeyedInstalls<int> &bookDownloads()
{
    static KeyedInstalls<int> downloads;
    return downloads;
}

std::optional<BibleBookMeta> bookIn(const BibleJsonService &text, const QString &bookId, const QString &translation)
{
    // Looks only at text already loaded and starts no load, so none can mean either that the
    // translation is not in memory or that it lacks the book.
    if (!text.isBibleLoaded(translation))
        return std::nullopt;
    return text.getBookMeta(bookId, translation);
}

// The ids are taken by value because the coroutine may suspend while loading; the text service is
// a reference and must outlive the task.
QCoro::Task<std::optional<BibleBookMeta>> findBook(BibleJsonService &text, QString bookId, QString translation)
{
    if (auto book = bookIn(text, bookId, translation))
        co_return book;
    // The catalogue may offer a recording whose text is not loaded, so the chapter count then
    // comes from this translation, which is loaded on demand. A failed load gives none, which the
    // caller treats as a book without chapters.
    const QString fallback = QStringLiteral("kjv");
    if (!text.isBibleLoaded(fallback)) {
        try {
            co_await text.loadBibleData(fallback);
        } catch (const std::exception &error) {
            qWarning("[BibleAudio] no book index for %s: %s", qPrintable(bookId), error.what());
            co_return std::nullopt;
        }
    }
    co_return bookIn(text, bookId, fallback);
}

// What the chapters of one book download share: how many ended, and why the
// first one the server did not answer failed.
struct BookRun {
    int done = 0;
    std::exception_ptr unreachable;
};

QCoro::Task<qint64> chapterTask(BibleAudioCatalogEntry entry, QString bookId, int chapter, QString folder,
                                std::shared_ptr<BookRun> run, int total, std::function<void(double)> onProgress)
{
    // Stands unless the download returns, so a chapter that throws is counted as unreachable.
    qint64 size = BibleAudioCatalogService::kChapterUnreachable;
    try {
        size = co_await BibleAudioCatalogService::_downloadChapter(entry, bookId, chapter, folder);
    } catch (...) {
        // Only the first failure is kept, since one reason is enough for the whole book. The
        // exception stops here, so one chapter does not end the pool's run for the others.
        if (!run->unreachable)
            run->unreachable = std::current_exception();
    }
    int *done = &run->done;
    // Failed chapters count as ended too, so progress still reaches 1. With 50 chapters the fifth
    // to end, whichever it is, reports 5 / 50 = 0.1.
    ++*done;
    if (onProgress)
        onProgress(double(*done) / double(total));
    co_return size;
}

// Not a coroutine, so that the lambda's copies are its own.
std::function<QCoro::Task<qint64>()> chapterStarter(const BibleAudioCatalogEntry &entry, const QString &bookId,
                                                    int chapter, const QString &folder, std::shared_ptr<BookRun> run,
                                                    int total, const std::function<void(double)> &onProgress)
{
    // Nothing is fetched when the starter is made; the chapter begins when the starter is called,
    // which lets the pool limit how many run at once.
    return [=] { return chapterTask(entry, bookId, chapter, folder, run, total, onProgress); };
}

} // namespace

BibleAudioCatalogService &BibleAudioCatalogService::instance()
{
    static BibleAudioCatalogService service(BibleJsonService::instance());
    return service;
}

QCoro::Task<QList<BibleAudioCatalogEntry>> BibleAudioCatalogService::fetchCatalog()
{
    std::optional<QList<BibleAudioCatalogEntry>> entries = co_await tryFetchCatalog();
    // A list that was not read and a list with no rows both come out empty here; tryFetchCatalog()
    // keeps them apart.
    co_return entries.value_or(QList<BibleAudioCatalogEntry>());
}

QCoro::Task<QList<BibleAudioCatalogEntry>> BibleAudioCatalogService::readCatalog()
{
    // Tested before client() is used, and tested here as well as in tryFetchCatalog() because
    // callers may come straight to this method.
    if (!SupabaseConfig::isConfigured() || !SupabaseService::instance().isInitialized())
        throw BackendHttp::noServer();
    const Json rows = co_await SupabaseService::instance()
                          .client()
                          .from(QStringLiteral("bible_audio_catalog"))
                          .select()
                          .order(QStringLiteral("sort_order"), false, NullsOrder::Last)
                          .execute();
    if (!rows.is_array())
        throw JsonError(std::string("bible_audio_catalog: expected an array of rows"));
    co_return catalogueEntries<BibleAudioCatalogEntry>(rows);
}

QCoro::Task<std::optional<QList<BibleAudioCatalogEntry>>> BibleAudioCatalogService::tryFetchCatalog()
{
    // An unconfigured backend is an expected state, so it gives none without the warning logged
    // below.
    if (!SupabaseConfig::isConfigured() || !SupabaseService::instance().isInitialized())
        co_return std::nullopt;
    try {
        // The await has to stand inside the try for the query's failure to be caught and logged
        // here.
        co_return co_await readCatalog();
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("BibleAudioCatalogService.fetchCatalog failed: ")
                                    + QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

std::optional<BibleAudioCatalogEntry> BibleAudioCatalogService::entryFor(const QList<BibleAudioCatalogEntry> &entries,
                                                                       const QString &translation)
{
    // The whole list is searched by translation before any id is looked at. Asked for "kjv", a
    // later row with translation "kjv" wins over an earlier row whose id is "kjv" but whose
    // translation differs.
    for (const BibleAudioCatalogEntry &entry : entries)
        if (entry.translation == translation)
            return entry;
    for (const BibleAudioCatalogEntry &entry : entries)
        if (entry.id == translation)
            return entry;
    return std::nullopt;
}

QCoro::Task<int> BibleAudioCatalogService::downloadAndInstallBook(BibleAudioCatalogEntry entry, QString bookId,
                                                                  std::function<void(double)> onProgress)
{
    // Refused before any folder is made.
    try {
        (void)BibleAudioStorageService::bookDir(entry.translation, bookId);
    } catch (...) {
        // This method is not a coroutine, so a plain throw would leave at the call. The failure
        // goes into the returned task and reaches the caller at the await, as later failures do.
        return failedInstall<int>(std::current_exception());
    }
    const QString key = BibleAudioStorageService::idFor(entry.translation, bookId);
    // The starter copies the entry, id and callback, because the run goes on after this method has
    // returned. It takes the text service by address and does not capture this object.
    return bookDownloads().run(
        key, [text = &_text, entry, bookId, onProgress] { return _downloadBook(*text, entry, bookId, onProgress); });
}

QCoro::Task<int> BibleAudioCatalogService::_downloadBook(BibleJsonService &text, BibleAudioCatalogEntry entry,
                                                         QString bookId, std::function<void(double)> onProgress)
{
    const auto book = co_await findBook(text, bookId, entry.translation);
    const int chapterCount = book ? book->chapterCount : 0;
    // Without a chapter count there is nothing to ask for: the result is 0 and no entry is
    // recorded.
    if (chapterCount <= 0)
        co_return 0;
    const QString folder = BibleAudioStorageService::bookDir(entry.translation, bookId);
    auto run = std::make_shared<BookRun>();
    QList<std::function<QCoro::Task<qint64>()>> tasks;
    for (int chapter = 1; chapter <= chapterCount; ++chapter)
        tasks.push_back(chapterStarter(entry, bookId, chapter, folder, run, chapterCount, onProgress));
    // The run waits for all chapters before anything is recorded, so the entry's total covers
    // every chapter that came.
    const QList<qint64> results = co_await BinaryDownloadClient::runPooled(std::move(tasks));
    int present = 0;
    int unreachable = 0;
    qint64 totalBytes = 0;
    // Results of 4000000, -1 and -2 give one chapter present, one unreachable and 4000000 bytes. A
    // size of 0 counts as present and adds nothing to the total.
    for (const qint64 size : results) {
        if (size >= 0)
            ++present;
        if (size == kChapterUnreachable)
            ++unreachable;
        if (size > 0)
            totalBytes += size;
    }
    // No server to ask is no sign that the book has no audio: the first chapter unanswered says why.
    if (present == 0 && unreachable > 0)
        std::rethrow_exception(
            run->unreachable ? run->unreachable
                             : std::make_exception_ptr(NetworkFailure(QStringLiteral("the server can't be reached"))));
    // A partly fetched book is recorded too. Its chapterCount is the full count of the book, not
    // the number present, while fileSizeBytes covers only the files found or fetched. Calling
    // again keeps the good files and asks for the missing ones.
    if (present > 0) {
        // A named record: g++ 12 destroys a braced temporary inside co_await twice.
        const BibleAudioManifestEntry installed{
            .id = BibleAudioStorageService::idFor(entry.translation, bookId),
            .translation = entry.translation,
            .bookId = bookId,
            .bookName = book->name.isEmpty() ? bookId : book->name,
            .chapterCount = chapterCount,
            .dataDir = folder,
            .installedAt = QDateTime::currentMSecsSinceEpoch(),
            .version = entry.version,
            .fileSizeBytes = totalBytes,
        };
        co_await BibleAudioStorageService::instance().install(installed);
    }
    co_return present;
}

QCoro::Task<qint64> BibleAudioCatalogService::_downloadChapter(BibleAudioCatalogEntry entry, QString bookId,
                                                               int chapter, QString bookFolder)
{
    const QString number = QString::number(chapter);
    const QString audioPath = bookFolder + QLatin1Char('/') + number + QStringLiteral(".mp3");
    const QString timingPath = bookFolder + QLatin1Char('/') + number + QStringLiteral(".timing.json");
    // Held in a variable so that the timing can go on beside the audio and be awaited once the
    // audio has ended, whether that worked or not.
    const SharedTask<void> timing(_tryDownloadTiming(entry, bookId, chapter, timingPath));
    qint64 size = -1;
    // Keeps the failure past the handler, since co_await is not allowed inside a catch block and
    // the timing still has to be awaited.
    std::exception_ptr unanswered;
    try {
        const QFileInfo existing(audioPath);
        // A chapter kept before its answer was checked is fetched again.
        if (existing.exists() && !fileLooksLikeMp3(audioPath))
            QFile::remove(audioPath);
        // Asked afresh, because the file may just have been removed. A file that is still there is
        // not downloaded again, and its size is the result.
        if (QFileInfo::exists(audioPath)) {
            size = existing.size();
        } else {
            const QString url = entry.chapterUrl(bookId, chapter);
            size = co_await BinaryDownloadClient::download(url, audioPath, partBound(entry.fileSizeBytes, kRecordingCap), 1,
                                                            requireMp3Answer);
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("Bible audio %1/%2 ch%3 failed: %4")
                                    .arg(entry.translation, bookId, number, QString::fromUtf8(error.what()));
        size = -1;
        // Only the server's own "none" means the chapter has no audio; a refusal on the way does not.
        const std::optional<UnavailableReason> reason = unavailableReasonOf(std::current_exception());
        // Three outcomes: a transient failure is kept, and so is a stated reason other than
        // notOnThisServer. Anything else, notOnThisServer included, leaves size at -1, so it
        // counts as neither present nor unreachable.
        if (isTransientFailure(std::current_exception()) || (reason && *reason != UnavailableReason::notOnThisServer))
            unanswered = std::current_exception();
    }
    // Awaited before either way out, so no timing download is still writing into the book folder
    // when the chapter is reported as ended.
    co_await timing.get();
    // Unanswered, the chapter's failure goes on to say why.
    if (unanswered)
        std::rethrow_exception(unanswered);
    co_return size;
}

QCoro::Task<> BibleAudioCatalogService::_tryDownloadTiming(BibleAudioCatalogEntry entry, QString bookId, int chapter,
                                                           QString timingPath)
{
    // A timing file already on disk is kept as it is, even when the audio beside it is fetched
    // again.
    if (QFileInfo::exists(timingPath))
        co_return;
    try {
        (void)co_await BinaryDownloadClient::download(entry.timingUrl(bookId, chapter), timingPath, kVerseTimingCap, 0);
    } catch (const std::exception &) {
    }
}

} // namespace lectorio
