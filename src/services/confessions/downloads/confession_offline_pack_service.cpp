#include "services/confessions/downloads/confession_offline_pack_service.h"

#include "services/confessions/downloads/confession_audio_download_service.h"
#include "services/confessions/downloads/downloaded_confession_audio_store.h"
#include "services/confessions/confession_library_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "utils/async.h"

#include <QDateTime>
#include <QDebug>

namespace lectorio {

ConfessionOfflinePackService &ConfessionOfflinePackService::instance()
{
    static ConfessionOfflinePackService service;
    return service;
}

bool ConfessionOfflinePackService::isBuiltInText(const QString &documentId)
{
    const ConfessionLibraryEntry *bundled = ConfessionLibraryService::bundledEntryById(documentId);
    return bundled && bundled->hasText;
}

bool ConfessionOfflinePackService::isTextInstalled(const QString &documentId)
{
    return ConfessionStorageService::instance().getEntry(documentId).has_value();
}

bool ConfessionOfflinePackService::isTextOffline(const QString &documentId)
{
    return isBuiltInText(documentId) || isTextInstalled(documentId);
}

bool ConfessionOfflinePackService::isAudioDownloaded(const QString &documentId)
{
    return DownloadedConfessionAudioStore::instance().isDownloaded(documentId);
}

QCoro::Task<ConfessionOfflinePackService::TextInstall>
ConfessionOfflinePackService::installText(QString documentId, std::optional<ConfessionCatalogEntry> entry)
{
    if (isTextOffline(documentId))
        co_return TextInstall::offline;
    try {
        if (!entry)
            entry = co_await ConfessionCatalogService::instance().fetchEntry(documentId);
        if (!entry)
            co_return TextInstall::notOnServer;
        co_await ConfessionStorageService::instance().downloadAndInstall(*entry);
        ConfessionLibraryService::instance().invalidateDocument(documentId);
        co_return TextInstall::offline;
    } catch (const HttpStatusException &status) {
        qWarning().noquote() << QStringLiteral("[ConfessionOffline] text not installed: %1: %2")
                                    .arg(documentId, QString::fromUtf8(status.what()));
        if (status.status() == 404 || status.status() == 410)
            co_return TextInstall::notOnServer;
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[ConfessionOffline] text not installed: %1: %2")
                                    .arg(documentId, describeException(std::current_exception()));
    }
    co_return TextInstall::failed;
}

QCoro::Task<bool> ConfessionOfflinePackService::ensureTextInstalled(QString documentId,
                                                                    std::optional<ConfessionCatalogEntry> entry)
{
    co_return co_await installText(std::move(documentId), std::move(entry)) == TextInstall::offline;
}

QCoro::Task<> ConfessionOfflinePackService::downloadTextOnly(ConfessionCatalogEntry entry)
{
    const QString documentId = entry.id;
    co_await ConfessionStorageService::instance().downloadAndInstall(std::move(entry));
    ConfessionLibraryService::instance().invalidateDocument(documentId);
}

QCoro::Task<bool> ConfessionOfflinePackService::downloadAudioOnly(QString documentId, Progress onProgress,
                                                                  std::optional<ConfessionCatalogEntry> entry)
{
    try {
        QCoro::Task<bool> text = ensureTextInstalled(documentId, std::move(entry));
        if (!co_await std::move(text))
            co_return false;
        ConfessionDocument document = co_await ConfessionLibraryService::instance().loadDocument(documentId);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QCoro::Task<std::optional<DownloadedConfessionAudio>> narration =
            ConfessionAudioDownloadService::instance().download(std::move(document), now, std::move(onProgress));
        const std::optional<DownloadedConfessionAudio> record = co_await std::move(narration);
        co_return record.has_value();
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[ConfessionOffline] narration not downloaded: %1: %2")
                                    .arg(documentId, describeException(std::current_exception()));
    }
    co_return false;
}

QCoro::Task<> ConfessionOfflinePackService::removeText(QString documentId)
{
    if (!isTextInstalled(documentId))
        co_return;
    co_await ConfessionStorageService::instance().uninstall(documentId);
    ConfessionLibraryService::instance().invalidateDocument(documentId);
}

QCoro::Task<> ConfessionOfflinePackService::removeAudio(QString documentId)
{
    co_await ConfessionAudioDownloadService::instance().deleteAudio(std::move(documentId));
}

} // namespace lectorio
