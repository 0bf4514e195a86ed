/*
 * Answers whether a document's text and narration can be had offline, and installs or removes
 * them. It keeps no state of its own: installed text, the catalogue, loaded documents and
 * recordings belong to the services it calls. Text comes before narration, since the sections to
 * narrate are read from the loaded document. Each change to installed text is followed by
 * invalidateDocument(), because the library keeps loaded documents for the run. installText() and
 * downloadAudio() turn exceptions into a PartDownload, while downloadTextOnly() and the two
 * removals let them through.
 */
#include "services/confessions/downloads/confession_offline_pack_service.h"

#include "services/confessions/confession_library_service.h"
#include "services/confessions/downloads/confession_audio_download_service.h"
#include "services/confessions/downloads/downloaded_confession_audio_store.h"
#include "services/downloads/binary_download_client.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "services/session/supabase_config.h"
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
    // A document can be listed as built in without carrying its text; it then has to be installed
    // like one from the catalogue.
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

namespace {

using PartDownload = ConfessionOfflinePackService::PartDownload;

PartDownload notHad(UnavailableReason reason)
{
    return {.reason = reason};
}

// The reason may stay empty when the error fits none of the known ones; the cause is filled in
// either way, so sentence() still has something to show.
PartDownload failedWith(std::exception_ptr error)
{
    return {.reason = unavailableReasonOf(error), .cause = describeException(error)};
}

// The catalogue's row of the document as last read: none when not read yet,
// an empty row (no id) when the catalogue lacks it.
std::optional<ConfessionCatalogEntry> catalogueRow(const QString &documentId)
{
    const std::optional<QList<ConfessionCatalogEntry>> rows = ConfessionCatalogService::instance().cached();
    if (!rows)
        return std::nullopt;
    for (const ConfessionCatalogEntry &row : *rows)
        if (row.id == documentId)
            return row;
    return ConfessionCatalogEntry{};
}

} // namespace

QString ConfessionOfflinePackService::PartDownload::sentence(const QString &what) const
{
    if (done)
        return {};
    // A known reason wins over the cause. Without one, "this text" and the cause "disk full" give
    // "Couldn't download this text: disk full". The two-argument arg() fills both places in one
    // pass, so a percent sign inside either text is left alone.
    return reason ? unavailableSentence(*reason, what) : QStringLiteral("Couldn't download %1: %2").arg(what, cause);
}

std::optional<UnavailableReason> ConfessionOfflinePackService::textUnavailable(const QString &documentId)
{
    // Text already on the device is settled first, so neither a missing server nor an unread
    // catalogue can make it count as unavailable.
    if (isTextOffline(documentId))
        return std::nullopt;
    if (!SupabaseConfig::isConfigured())
        return UnavailableReason::noAccountServer;
    const std::optional<ConfessionCatalogEntry> row = catalogueRow(documentId);
    // An empty id means the catalogue was read and lacks the document, while no row at all means
    // there is no catalogue to judge by. The two lead to different reasons.
    if (row && row->id.isEmpty())
        return UnavailableReason::notOnThisServer;
    // A catalogue that could not be read says why no text can come from it now.
    if (!row)
        return requestFailureReason(ConfessionCatalogService::instance().readFailure());
    return std::nullopt;
}

std::optional<UnavailableReason> ConfessionOfflinePackService::narrationUnavailable(const ConfessionDocument &document)
{
    const QString &id = document.meta.id;
    // Narration already downloaded needs neither server nor catalogue, so it is answered before
    // the text is considered.
    if (isAudioDownloaded(id))
        return std::nullopt;
    if (const std::optional<UnavailableReason> text = textUnavailable(id))
        return text;
    // Reached without a server only when the text is offline: for a built-in text
    // textUnavailable() gives none, and the recordings would still have to come from the server.
    if (!SupabaseConfig::isConfigured())
        return UnavailableReason::noAccountServer;
    // A text on the device with no sections has nothing to narrate.
    if (isTextOffline(id) && document.sections().isEmpty())
        return UnavailableReason::notOnThisServer;
    return std::nullopt;
}

// Does nothing for text that is already offline, so it can be called ahead of any step that needs
// the text. A caller holding the catalogue row passes it to spare the lookup.
QCoro::Task<PartDownload> ConfessionOfflinePackService::installText(QString documentId,
                                                                    std::optional<ConfessionCatalogEntry> entry)
{
    if (isTextOffline(documentId))
        co_return PartDownload{.done = true};
    if (!SupabaseConfig::isConfigured())
        co_return notHad(UnavailableReason::noAccountServer);
    try {
        if (!entry)
            entry = co_await ConfessionCatalogService::instance().fetchEntry(documentId);
        if (!entry)
            co_return notHad(UnavailableReason::notOnThisServer);
        co_await ConfessionStorageService::instance().downloadAndInstall(*entry);
        // Must follow the install: a copy loaded earlier in the run would otherwise still be
        // served in place of the new text.
        ConfessionLibraryService::instance().invalidateDocument(documentId);
        co_return PartDownload{.done = true};
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[ConfessionOffline] text not installed: %1: %2")
                                    .arg(documentId, describeException(std::current_exception()));
        co_return failedWith(std::current_exception());
    }
}

QCoro::Task<bool> ConfessionOfflinePackService::ensureTextInstalled(QString documentId,
                                                                    std::optional<ConfessionCatalogEntry> entry)
{
    const PartDownload text = co_await installText(std::move(documentId), std::move(entry));
    co_return text.done;
}

// Unlike installText(), this does not stop when the text is already there, so it also serves to
// replace an installed text. If the install throws, the loaded document is not invalidated.
QCoro::Task<> ConfessionOfflinePackService::downloadTextOnly(ConfessionCatalogEntry entry)
{
    // The id is copied out first because the entry is moved into the install call.
    const QString documentId = entry.id;
    co_await ConfessionStorageService::instance().downloadAndInstall(std::move(entry));
    ConfessionLibraryService::instance().invalidateDocument(documentId);
}

// Runs in a fixed order: text, server check, loading the document, recordings. The first step that
// fails decides the result, so a missing text is reported with the text's own reason.
QCoro::Task<PartDownload> ConfessionOfflinePackService::downloadAudio(QString documentId, Progress onProgress,
                                                                      std::optional<ConfessionCatalogEntry> entry)
{
    try {
        QCoro::Task<PartDownload> installing = installText(documentId, std::move(entry));
        const PartDownload text = co_await std::move(installing);
        if (!text.done)
            co_return text;
        // installText() succeeds without a server when the text is already offline, so the server
        // has to be checked again before fetching recordings.
        if (!SupabaseConfig::isConfigured())
            co_return notHad(UnavailableReason::noAccountServer);
        ConfessionDocument document = co_await ConfessionLibraryService::instance().loadDocument(documentId);
        if (document.sections().isEmpty())
            co_return notHad(UnavailableReason::notOnThisServer);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QCoro::Task<std::optional<DownloadedConfessionAudio>> narration =
            ConfessionAudioDownloadService::instance().download(std::move(document), now, std::move(onProgress));
        const std::optional<DownloadedConfessionAudio> record = co_await std::move(narration);
        if (record)
            co_return PartDownload{.done = true};
        // A missing record does not say why, so the failure kept for this document is asked for:
        // the error of the first recording that did not come.
        if (const std::exception_ptr failure = ConfessionAudioDownloadService::instance().lastFailure(documentId))
            co_return failedWith(failure);
        // With a server and sections present and no fetch failure kept, what remains is an id
        // unfit for a file name or a folder that could not be found or made.
        co_return PartDownload{.cause = QStringLiteral("the narration could not be kept on this device")};
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[ConfessionOffline] narration not downloaded: %1: %2")
                                    .arg(documentId, describeException(std::current_exception()));
        co_return failedWith(std::current_exception());
    }
}

QCoro::Task<bool> ConfessionOfflinePackService::downloadAudioOnly(QString documentId, Progress onProgress,
                                                                  std::optional<ConfessionCatalogEntry> entry)
{
    const PartDownload narration =
        co_await downloadAudio(std::move(documentId), std::move(onProgress), std::move(entry));
    co_return narration.done;
}

QCoro::Task<> ConfessionOfflinePackService::removeText(QString documentId)
{
    // Built-in text with no installed copy stops here, so there is nothing to uninstall or reload.
    // Downloaded narration is not touched by removing the text.
    if (!isTextInstalled(documentId))
        co_return;
    co_await ConfessionStorageService::instance().uninstall(documentId);
    // Drops the loaded copy of the removed text, so the next load has to look the document up
    // again.
    ConfessionLibraryService::instance().invalidateDocument(documentId);
}

// Deletes recordings and their record only; the text stays offline, and a later downloadAudio()
// can start from it.
QCoro::Task<> ConfessionOfflinePackService::removeAudio(QString documentId)
{
    co_await ConfessionAudioDownloadService::instance().deleteAudio(std::move(documentId));
}

} // namespace lectorio
