/*
 * Saves, removes and counts a council's offline documents by handing each one to the letter or the
 * confession service, chosen by which id it carries. A download skips what is already offline,
 * fetches the rest in turn, then counts again and words the result from that fresh count. A
 * failure is logged and turned into a sentence for its document, so the ones after it still get
 * their turn.
 */
#include "features/councils/application/council_offline_pack_service.h"

#include "services/confessions/downloads/confession_offline_pack_service.h"
#include "services/downloads/unavailable_reason.h"
#include "services/letters/downloads/letter_download_service.h"
#include "services/letters/letter_data_service.h"
#include "utils/async.h"

#include <QDateTime>
#include <QDebug>

namespace lectorio {

CouncilOfflinePackService &CouncilOfflinePackService::instance()
{
    static CouncilOfflinePackService service;
    return service;
}

// Unavailable documents answer false before any id is read. A letter id takes precedence over a
// document id, as it does when saving and removing.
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
    // Pending documents are counted apart and never enter the available figure, so offline equals
    // available once all that can be saved is saved.
    status.pending = int(council.pendingDocuments().size());
    return status;
}

// The document is taken by value because the coroutine still reads its ids and title after
// suspending. Failures reach the caller as text, not as exceptions, which lets the download loop
// carry on.
QCoro::Task<QString> CouncilOfflinePackService::_downloadDocument(CouncilDocument document, qint64 nowMs)
{
    const QString what = QStringLiteral("this document");
    QString failure;
    try {
        if (document.letterId) {
            if (!co_await LetterDownloadService::instance().downloadText(*document.letterId, nowMs)) {
                // Not in the library read: the server lacks it, unless its catalogue could not be read.
                const std::exception_ptr unread = LetterDataService::instance().catalogueFailure();
                failure = unread ? failureSentence(unread, what)
                                 : unavailableSentence(UnavailableReason::notOnThisServer, what);
            }
        } else if (document.documentId) {
            const auto outcome = co_await ConfessionOfflinePackService::instance().installText(*document.documentId);
            failure = outcome.sentence(what);
        }
    } catch (...) {
        failure = failureSentence(std::current_exception(), what);
    }
    if (!failure.isEmpty())
        qWarning().noquote() << QStringLiteral("[Councils] %1 not saved: %2").arg(document.title, failure);
    co_return failure;
}

QCoro::Task<CouncilSaveOutcome> CouncilOfflinePackService::download(Council council, Progress onProgress)
{
    const QList<CouncilDocument> documents = council.availableDocuments();
    // With nothing to fetch, progress still reaches 1.0, so a listener sees the work end; the
    // failure text stays empty.
    if (documents.isEmpty()) {
        if (onProgress)
            onProgress(1.0);
        co_return CouncilSaveOutcome{.status = statusFor(council)};
    }
    // Read once, so that all letters saved in this run are given the same time.
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const int count = int(documents.size());
    QString firstFailure;
    for (int i = 0; i < count; ++i) {
        if (!isDocumentOffline(documents[i])) {
            const QString failure = co_await _downloadDocument(documents[i], nowMs);
            // Keeps the first non-empty sentence; later failures are only logged.
            if (firstFailure.isEmpty())
                firstFailure = failure;
        }
        // Skipped and failed documents count as progress too: with 4 documents the calls are 0.25,
        // 0.5, 0.75 and 1.0, whatever came of each.
        if (onProgress)
            onProgress(double(i + 1) / count);
    }
    // The services are asked again instead of tallying successes, so the outcome tells what is
    // really offline. With 3 of 5 there, the text is "3 of 5 documents saved for offline." and the
    // first reason; with 0 there, the reason stands alone.
    CouncilSaveOutcome outcome{.status = statusFor(council)};
    if (outcome.status.offline < outcome.status.available) {
        const QString why = firstFailure.isEmpty() ? QStringLiteral("Couldn't save this document.") : firstFailure;
        outcome.failure = outcome.status.offline == 0
                              ? why
                              : QStringLiteral("%1 of %2 documents saved for offline. %3")
                                    .arg(outcome.status.offline)
                                    .arg(outcome.status.available)
                                    .arg(why);
    }
    co_return outcome;
}

QCoro::Task<> CouncilOfflinePackService::remove(Council council)
{
    for (const CouncilDocument &document : council.availableDocuments()) {
        // The try sits inside the loop so that one failed removal does not keep the remaining
        // documents from being removed.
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
