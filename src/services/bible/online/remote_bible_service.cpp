/*
 * Serves the JSON files of a translation from its folder on the device when they are there and
 * from public storage when they are not, and fills that folder on request. The fetch methods share
 * one path: a kept file is read first, and what comes over the network is returned without being
 * stored. A download writes the books, then the tagged files, then the index, whose presence alone
 * marks a translation as downloaded. Translation ids are lower-cased, and ids are checked before
 * they become part of a path.
 */
#include "services/bible/online/remote_bible_service.h"

#include "config/app_paths.h"
#include "platform/file_replacement.h"
#include "platform/regular_file.h"
#include "services/bible/bible_file_bound.h"
#include "services/bible/translation_ids.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/unavailable_reason.h"
#include "services/session/supabase_config.h"
#include "utils/json.h"
#include "utils/state_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <chrono>

namespace lectorio {
namespace {

// Bounds the request for one file, not a whole download, which may take many times as long.
constexpr std::chrono::seconds kFetchLimit{20};

QString fetchFailure(int status, const QString &id, const QString &path)
{
    return QStringLiteral("bible pack fetch failed (%1) %2/%3").arg(status).arg(id, path);
}

StateError unreadable(const QString &id, const QString &path, const std::exception &error)
{
    return StateError(QStringLiteral("bible pack %1/%2 cannot be read: %3").arg(id, path, QString::fromUtf8(error.what())));
}

// Decodes first, so a document that does not parse is refused, then writes
// through a temporary file moved onto the target.
void writeValidatedJson(const QString &target, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    (void)json::parse(bytes);
    QString error;
    if (!replaceFileContents(target, bytes, &error))
        throw NetworkFailure(QStringLiteral("cannot write ") + target + QStringLiteral(": ") + error);
}

// A failed book gives its error as its result, so that every book is tried.
struct FileOutcome {
    // Null means the file is there or, for tagged text, that its failure was let pass.
    std::exception_ptr error;
};

// Parameters are taken by value because the coroutine can outlive the call that starts it, and
// references could dangle after a suspension. The counter is shared by the book tasks of one
// download.
QCoro::Task<FileOutcome> fetchBookTask(RemoteBibleService *service, QString id, QString bookId,
                                              QString localPath, std::shared_ptr<int> done, int total,
                                              std::function<void(double)> onProgress)
{
    try {
        // A book left by an earlier try is not fetched again but still counts as progress.
        if (!QFile::exists(localPath))
            writeValidatedJson(localPath, co_await service->fetchBookJson(id, bookId));
    } catch (...) {
        co_return FileOutcome{std::current_exception()};
    }
    ++*done;
    // Dividing by total + 1 keeps a share for the index: with 66 books the last one reports 66/67,
    // about 0.985, and download() reports 1.0 once the index is written.
    if (onProgress)
        onProgress(double(*done) / double(total + 1));
    co_return FileOutcome{};
}

QCoro::Task<FileOutcome> fetchTaggedTask(RemoteBibleService *service, QString id, QString bookId,
                                                QString localPath)
{
    // Timeouts and write errors are let pass here as well, so a finished download can lack tagged
    // files; fetchTaggedJson() then asks public storage for them.
    try {
        if (!QFile::exists(localPath))
            writeValidatedJson(localPath, co_await service->fetchTaggedJson(id, bookId));
    } catch (...) {
        // Most translations have no tagged text.
    }
    co_return FileOutcome{};
}

const QString kIndex = QStringLiteral("index.json");

QStringList readBookIds(const QString &indexText)
{
    const Json index = json::parseObject(indexText);
    QStringList ids;
    for (const Json &book : json::requireArray(index, "books")) {
        json::requireObject(book, "book");
        const QString id = json::requireString(book, "id");
        // The id becomes a file name on the device and in storage, so one unacceptable id refuses
        // the whole index before a book is fetched.
        requireSafePathId(id, "book id");
        ids.push_back(id);
    }
    return ids;
}

// The index's books; an index that does not read fails naming it.
QStringList bookIdsOf(const QString &id, const QString &indexText)
{
    try {
        return readBookIds(indexText);
    } catch (const std::exception &error) {
        throw unreadable(id, kIndex, error);
    }
}

} // namespace

RemoteBibleService &RemoteBibleService::instance()
{
    static RemoteBibleService service;
    return service;
}

QString RemoteBibleService::remoteUri(const QString &translationId, const QString &relativePath)
{
    QString base = SupabaseConfig::url().toString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/storage/v1/object/public/bibles/translations/") + translationId.toLower()
           + QLatin1Char('/') + relativePath;
}

QString RemoteBibleService::localDir(const QString &translationId)
{
    requireSafePathId(translationId, "translation id");
    return QDir(appDataDir()).filePath(QStringLiteral("bibles/") + translationId.toLower());
}

QString RemoteBibleService::taggedDir(const QString &translationId)
{
    return localDir(translationId) + QStringLiteral("/tagged");
}

QCoro::Task<QString> RemoteBibleService::fetch(QString translationId, QString relativePath)
{
    const QString id = translationId.toLower();
    const QString local = localDir(id) + QLatin1Char('/') + relativePath;
    // What is kept but is no book-sized regular file is fetched anew, as a missing one is.
    const RegularFileRead kept = readRegularFileOrWhyNot(local, kMaxBibleFileBytes);
    if (kept.bytes)
        co_return QString::fromUtf8(*kept.bytes);
    // A file that is simply missing is the normal case before a download and is not logged.
    if (!kept.absent)
        qWarning("[RemoteBible] not reading the kept file: %s", qPrintable(kept.problem));
    std::optional<QByteArray> body;
    try {
        // withTimeout gives an empty result when the limit passes, which becomes a failure below.
        // Exceptions other than the two caught here reach the caller unchanged.
        body = co_await withTimeout(BinaryDownloadClient::readJson(remoteUri(id, relativePath), kMaxBibleFileBytes), kFetchLimit);
    } catch (const HttpStatusException &error) {
        // A proxy's refusal stays one: it is not the server's word that the text is missing.
        throw HttpStatusException(error.status(), fetchFailure(error.status(), id, relativePath), error.byProxy());
    } catch (const DownloadTooLarge &error) {
        throw unreadable(id, relativePath, error);
    }
    if (!body)
        throw NetworkFailure(QStringLiteral("bible pack fetch timed out ") + id + QLatin1Char('/') + relativePath);
    co_return QString::fromUtf8(*body);
}

QCoro::Task<QString> RemoteBibleService::fetchIndexJson(QString translationId)
{
    // The index is parsed only for its checks: the caller gets the text itself, and an index that
    // does not read throws instead.
    const QString text = co_await fetch(translationId, kIndex);
    (void)bookIdsOf(translationId.toLower(), text);
    co_return text;
}

QCoro::Task<QString> RemoteBibleService::fetchBookJson(QString translationId, QString bookId)
{
    requireSafePathId(bookId, "book id");
    co_return co_await fetch(translationId, QStringLiteral("books/") + bookId + QStringLiteral(".json"));
}

QCoro::Task<QString> RemoteBibleService::fetchParagraphsJson(QString translationId)
{
    co_return co_await fetch(translationId, QStringLiteral("paragraphs.json"));
}

QCoro::Task<QString> RemoteBibleService::fetchTaggedJson(QString translationId, QString bookId)
{
    requireSafePathId(bookId, "book id");
    co_return co_await fetch(translationId, QStringLiteral("tagged/") + bookId + QStringLiteral(".json"));
}

bool RemoteBibleService::isDownloaded(const QString &translationId) const
{
    // The id is tested first, so an unacceptable one gives false instead of reaching the check in
    // localDir().
    return isSafePathId(translationId) && QFile::exists(localDir(translationId) + QStringLiteral("/index.json"));
}

void RemoteBibleService::removeDownload(const QString &translationId)
{
    // For ".../bibles/kjv" the parent's name is "bibles", so the folder goes; a folder whose
    // parent has another name is left alone.
    QDir folder(localDir(translationId));
    // Only ever a folder directly inside "bibles".
    if (folder.exists() && QFileInfo(folder.absolutePath()).dir().dirName() == QLatin1String("bibles"))
        folder.removeRecursively();
}

// Must not run beside a download: until its index is written, a running download's folder looks
// like an unfinished one and would be deleted.
void RemoteBibleService::removeUnfinishedDownloads()
{
    const QDir bibles(QDir(appDataDir()).filePath(QStringLiteral("bibles")));
    for (const QString &id : bibles.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!isSafePathId(id) || QFile::exists(bibles.filePath(id) + QStringLiteral("/index.json")))
            continue;
        qInfo("[RemoteBible] removing the unfinished download of %s", qPrintable(id));
        QDir(bibles.filePath(id)).removeRecursively();
    }
}

QCoro::Task<> RemoteBibleService::download(QString translationId, std::function<void(double)> onProgress)
{
    const QString id = translationId.toLower();
    const QString folder = localDir(id);
    // An index already on the device is used as it is, since fetch() reads kept files first.
    const QString indexText = co_await fetch(id, kIndex);
    const QStringList bookIds = bookIdsOf(id, indexText);
    if (!QDir().mkpath(folder + QStringLiteral("/books")))
        throw NetworkFailure(QStringLiteral("cannot create ") + folder + QStringLiteral("/books"));

    auto done = std::make_shared<int>(0);
    const int total = int(bookIds.size());
    // The tasks are stored as functions, so nothing starts until the pool calls one. Each closure
    // passes its captures on by value and need not outlive that call.
    QList<std::function<QCoro::Task<FileOutcome>()>> bookTasks;
    for (const QString &bookId : bookIds) {
        const QString path = folder + QStringLiteral("/books/") + bookId + QStringLiteral(".json");
        bookTasks.push_back([this, id, bookId, path, done, total, onProgress] {
            return fetchBookTask(this, id, bookId, path, done, total, onProgress);
        });
    }
    const QList<FileOutcome> outcomes = co_await BinaryDownloadClient::runPooled(bookTasks);
    // The books that came are kept whole for the next try; the failure says how many they are.
    int arrived = 0;
    // The first error in the list stands for the rest: with 66 books and 2 failures, 64 of 66 is
    // reported with that error as the cause.
    std::exception_ptr first;
    for (const FileOutcome &outcome : outcomes) {
        if (!outcome.error)
            ++arrived;
        else if (!first)
            first = outcome.error;
    }
    // Thrown before the index is written, so the folder does not count as downloaded.
    if (first)
        throw DownloadShortfall(QStringLiteral("translation"), QStringLiteral("books"), arrived, total, first);

    QDir().mkpath(folder + QStringLiteral("/tagged"));
    QList<std::function<QCoro::Task<FileOutcome>()>> taggedTasks;
    for (const QString &bookId : bookIds) {
        const QString path = folder + QStringLiteral("/tagged/") + bookId + QStringLiteral(".json");
        taggedTasks.push_back([this, id, bookId, path] { return fetchTaggedTask(this, id, bookId, path); });
    }
    co_await BinaryDownloadClient::runPooled(taggedTasks);

    // Must stay the last write: isDownloaded() and removeUnfinishedDownloads() take this file as
    // the sign that the books are complete.
    writeValidatedJson(folder + QLatin1Char('/') + kIndex, indexText);
    if (onProgress)
        onProgress(1.0);
}

} // namespace lectorio
