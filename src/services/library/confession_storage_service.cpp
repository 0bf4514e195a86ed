/*
 * Keeps the installed confession documents: downloads them, lists them in a manifest and reads
 * them back on demand. A download is stored and checked as a document first, and then its entry
 * goes through install to the shelf, which works on the manifest and calls back here to drop a
 * held document or emit changed. Reads are held in memory by id, and a drop counter per id tells a
 * finishing read whether it was overtaken. Installs run through _installs, keyed by id.
 */
#include "services/library/confession_storage_service.h"

#include "services/bible/translation_ids.h"
#include "services/confessions/confession_document_codec.h"
#include "services/confessions/confession_library_meta_overlay.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/catalog_file_store.h"
#include "services/downloads/gunzip_io.h"
#include "services/library/installed_content_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace lectorio {
namespace {

QString confessionSortKey(const ConfessionManifestEntry &entry) { return entry.title; }

// The file as strict UTF-8; throws when it cannot be read or is not UTF-8.
QString readUtf8Document(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot open " + path).toStdString());
    // The decoder replaces malformed bytes and merely sets a flag. The conversion happens when the
    // result becomes a QString, so hasError has to be asked after that assignment.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(file.readAll());
    if (decoder.hasError())
        throw std::runtime_error(("not UTF-8: " + path).toStdString());
    return text;
}

} // namespace

// The manifest, the held documents and the drop counters are declared before _shelf, so they exist
// before it is built and outlive it; the callbacks given here reach into them.
ConfessionStorageService::ConfessionStorageService()
    : _manifest(QStringLiteral("confession_manifest"), QStringLiteral("confessions")),
      _shelf(_manifest, QStringLiteral("confessions"), QStringLiteral("confession"),
             [this](const QString &id) { forgetDocument(id); }, [this] { Q_EMIT changed(); })
{
}

ConfessionStorageService &ConfessionStorageService::instance()
{
    static ConfessionStorageService service;
    return service;
}

QCoro::Task<> ConfessionStorageService::initialize()
{
    _shelf.prune();
    co_return;
}

void ConfessionStorageService::clearAllInstalled()
{
    // Runs before the manifest is cleared, since the ids to forget come from it.
    for (const ConfessionManifestEntry &entry : _manifest.entries())
        forgetDocument(entry.id);
    _manifest.clearAndSave();
    Q_EMIT changed();
}

void ConfessionStorageService::resetForTesting()
{
    _manifest.clear();
    _documents.clear();
    _documentDrops.clear();
}

void ConfessionStorageService::forgetDocument(const QString &id)
{
    // The counter rises even when nothing is held, because a read of the id may be under way.
    _documents.remove(id);
    ++_documentDrops[id];
}

QCoro::Task<std::optional<ConfessionDocument>> ConfessionStorageService::loadInstalledDocument(QString id)
{
    const auto entry = getEntry(id);
    if (!entry)
        co_return std::nullopt;
    if (const auto kept = _documents.constFind(id); kept != _documents.cend())
        co_return ConfessionDocument(*kept);
    // Taken before the wait. If it is 2 here and an overlapping drop makes it 3, the document is
    // returned but not stored. The second getEntry covers a reset, which empties the counters and
    // could make them look equal.
    const quint64 drops = _documentDrops.value(id);
    try {
        const ConfessionDocument read = co_await decodeConfessionDocument(readUtf8Document(entry->dataPath));
        const ConfessionDocument installed = read.copyWith(applyManifestMeta(read.meta, *entry));
        if (_documentDrops.value(id) == drops && getEntry(id))
            _documents.insert(id, installed);
        co_return installed;
    } catch (const std::exception &error) {
        // Nothing is remembered about the failure, so the next call tries the file again.
        qWarning("[ConfessionStorageService] %s unreadable: %s", qPrintable(id), error.what());
        co_return std::nullopt;
    }
}

QCoro::Task<> ConfessionStorageService::install(ConfessionManifestEntry entry)
{
    _shelf.install(std::move(entry), &confessionSortKey);
    co_return;
}

QCoro::Task<> ConfessionStorageService::uninstall(QString id)
{
    // A copy of the entry, so it stays valid while the manifest loses its own.
    const auto entry = getEntry(id);
    if (!entry)
        co_return;
    _shelf.uninstall(*entry);
}

QCoro::Task<> ConfessionStorageService::downloadAndInstall(ConfessionCatalogEntry entry,
                                                           std::function<void(double)> onProgress)
{
    // Both values become folder names, so they are checked before a path is built. A refusal comes
    // back through the returned task, like a failure of the download itself.
    try {
        requireSafePathId(entry.id, "confession id");
        requireSafePathId(entry.kind, "confession kind");
    } catch (...) {
        return failedInstall<void>(std::current_exception());
    }
    const QString key = entry.id;
    return _installs.run(key, [entry, onProgress] { return _downloadAndInstall(entry, onProgress); });
}

QCoro::Task<> ConfessionStorageService::_downloadAndInstall(ConfessionCatalogEntry entry,
                                                            std::function<void(double)> onProgress)
{
    // Kind "creed" with id "nicene" gives confessions/creeds/nicene under the content root.
    const QString folder = installedContentRoot(QStringLiteral("confessions")) + QLatin1Char('/') + entry.kind
                           + QStringLiteral("s/") + entry.id;
    if (!QDir().mkpath(folder))
        throw std::runtime_error(("cannot create " + folder).toStdString());
    const QString dataPath = folder + QStringLiteral("/index.json");
    // Stored before the entry is made: a failed download then leaves no new entry, and the size
    // below is that of the unpacked file on disk.
    co_await _storeFile(entry.dataUrl, dataPath, onProgress);
    // A named record: g++ 12 destroys a braced temporary inside co_await twice.
    const ConfessionManifestEntry installed{
        .id = entry.id,
        .title = entry.title,
        .abbreviation = entry.abbreviation,
        .kind = entry.kind,
        .tradition = entry.tradition,
        .period = entry.period,
        .source = entry.source,
        .sourceUrl = entry.sourceUrl,
        .description = entry.description,
        .dataPath = dataPath,
        .installedAt = QDateTime::currentMSecsSinceEpoch(),
        .version = entry.version,
        .fileSizeBytes = QFileInfo(dataPath).size(),
    };
    co_await instance().install(installed);
}

QCoro::Task<> ConfessionStorageService::_storeFile(QString url, QString path, std::function<void(double)> onProgress)
{
    ReplyPtr reply = co_await BinaryDownloadClient::openResponse(url);
    const qint64 expected = BinaryDownloadClient::expectedLength(*reply);
    QByteArray body;
    co_await BinaryDownloadClient::boundedBody(reply.get(), [&](const QByteArray &chunk) {
        // Tested before appending, so the body does not pass the cap; a body of exactly the cap is
        // accepted.
        if (body.size() + chunk.size() > kJsonContentCap)
            throw DownloadTooLarge(kJsonContentCap);
        body.append(chunk);
        // 250 of 1000 expected bytes reports 0.25. Without a positive expected length the sole
        // report is the final 1.0.
        if (onProgress && expected > 0)
            onProgress(double(body.size()) / double(expected));
    });
    if (isGzipAddress(url))
        body = gunzip(body);
    // Bad bytes are replaced; what still does not read as a document is refused.
    const QString text = QString::fromUtf8(body);
    (void)co_await decodeConfessionDocument(text);
    // Written after the decode, so a body that does not read as a document leaves a file already
    // at the path untouched.
    writeFileReplacing(path, text.toUtf8());
    if (onProgress)
        onProgress(1.0);
}

} // namespace lectorio
