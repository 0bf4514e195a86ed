#include "features/councils/application/council_offline_pack_service.h"

#include "services/confessions/downloads/confession_offline_pack_service.h"
#include "services/letters/downloads/letter_download_service.h"
#include "utils/async.h"

#include <QDateTime>
#include <QDebug>

namespace lectorio {

CouncilOfflinePackService &CouncilOfflinePackService::instance()
{
    static CouncilOfflinePackService service;
    return service;
}

bool CouncilOfflinePackService::isDocumentOffline(const CouncilDocument &document) const
{
    if (!document.isAvailable())
        return false;
    if (document.letterId)
        return LetterDownloadService::instance().isTextDownloaded(*document.letterId);
    return ConfessionOfflinePackService::isTextOffline(*document.documentId);
}

CouncilOfflineStatus CouncilOfflinePackService::statusFor(const Council &council) const
{
    CouncilOfflineStatus status;
    for (const CouncilDocument &document : council.availableDocuments()) {
        ++status.available;
        if (isDocumentOffline(document))
            ++status.offline;
    }
    status.pending = int(council.pendingDocuments().size());
    return status;
}

QCoro::Task<> CouncilOfflinePackService::_downloadDocument(CouncilDocument document, qint64 nowMs)
{
    try {
        if (document.letterId)
            (void)co_await LetterDownloadService::instance().downloadText(*document.letterId, nowMs);
        else if (document.documentId)
            (void)co_await ConfessionOfflinePackService::instance().ensureTextInstalled(*document.documentId);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[Councils] %1 not saved: %2")
                                    .arg(document.title, describeException(std::current_exception()));
    }
}

QCoro::Task<CouncilOfflineStatus> CouncilOfflinePackService::download(Council council, Progress onProgress)
{
    const QList<CouncilDocument> documents = council.availableDocuments();
    if (documents.isEmpty()) {
        if (onProgress)
            onProgress(1.0);
        co_return statusFor(council);
    }
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const int count = int(documents.size());
    for (int i = 0; i < count; ++i) {
        if (!isDocumentOffline(documents[i]))
            co_await _downloadDocument(documents[i], nowMs);
        if (onProgress)
            onProgress(double(i + 1) / count);
    }
    co_return statusFor(council);
}

QCoro::Task<> CouncilOfflinePackService::remove(Council council)
{
    for (const CouncilDocument &document : council.availableDocuments()) {
        try {
            if (document.letterId)
                co_await LetterDownloadService::instance().deleteText(*document.letterId);
            else
                co_await ConfessionOfflinePackService::instance().removeText(*document.documentId);
        } catch (...) {
            qWarning().noquote() << QStringLiteral("[Councils] %1 not removed: %2")
                                        .arg(document.title, describeException(std::current_exception()));
        }
    }
}

} // namespace lectorio
