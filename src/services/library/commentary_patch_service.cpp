#include "services/library/commentary_patch_service.h"

#include "services/downloads/binary_download_client.h"
#include "services/downloads/catalog_file_store.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/session/supabase_config.h"
#include "utils/async.h"
#include "utils/worker_outcome.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace lectorio {
namespace {

WorkerOutcome<std::optional<qint64>> applyPatchesCaught(const CommentaryDiskPatch &patch)
{
    return caughtOnWorker([&patch] { return CommentaryPatchService::_applyPatchesOnDisk(patch); });
}

QCoro::Task<std::optional<qint64>> applyPatchesOnWorker(CommentaryDiskPatch patch)
{
    const WorkerOutcome<std::optional<qint64>> outcome = co_await QtConcurrent::run(applyPatchesCaught, patch);
    if (!outcome.value)
        throw std::runtime_error(outcome.error);
    co_return *outcome.value;
}

QCoro::Task<QList<CatalogEntry>> fetchCommentaryCatalog()
{
    co_return co_await CommentaryCatalogService::instance().fetchCatalog();
}

CommentaryPatchService::Operations withDefaults(CommentaryPatchService::Operations operations)
{
    if (!operations.fetchCatalog)
        operations.fetchCatalog = fetchCommentaryCatalog;
    if (!operations.fetchJson)
        operations.fetchJson = CommentaryPatchService::_fetchJson;
    if (!operations.isConfigured)
        operations.isConfigured = [] { return SupabaseConfig::isConfigured(); };
    if (!operations.applyOnDisk)
        operations.applyOnDisk = applyPatchesOnWorker;
    return operations;
}

} // namespace

CommentaryPatchService::CommentaryPatchService() : _operations(withDefaults({})) {}

CommentaryPatchService &CommentaryPatchService::instance()
{
    static CommentaryPatchService service;
    return service;
}

void CommentaryPatchService::setOperationsForTesting(Operations operations)
{
    _operations = withDefaults(std::move(operations));
}

QString CommentaryPatchService::patchAddress(const QString &dataUrl, int version)
{
    const qsizetype slash = dataUrl.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        throw std::invalid_argument("commentary data address without a folder: " + dataUrl.toStdString());
    return dataUrl.left(slash) + QStringLiteral("/patches/v") + QString::number(version) + QStringLiteral(".json");
}

QCoro::Task<QStringList> CommentaryPatchService::refreshOutdatedInstalls()
{
    QStringList patched;
    try {
        if (!_operations.isConfigured())
            co_return patched;
        QList<CommentaryManifestEntry> candidates;
        for (const CommentaryManifestEntry &entry : CommentaryStorageService::instance().manifest())
            if (!entry.isBundled)
                candidates.push_back(entry);
        if (candidates.isEmpty())
            co_return patched;
        QHash<QString, CatalogEntry> rows;
        try {
            const QList<CatalogEntry> catalogue = co_await _operations.fetchCatalog();
            for (const CatalogEntry &row : catalogue)
                rows.insert(row.id, row);
        } catch (const std::exception &error) {
            qWarning("CommentaryPatchService.refreshOutdatedInstalls: catalogue failed: %s", error.what());
            co_return patched;
        }
        for (const CommentaryManifestEntry &entry : candidates) {
            const auto row = rows.constFind(entry.id);
            if (row == rows.constEnd() || entry.version >= row->version)
                continue;
            try {
                if (co_await _patchInstall(entry, *row))
                    patched.push_back(entry.id);
            } catch (const std::exception &error) {
                qWarning("CommentaryPatchService: %s not patched: %s", qPrintable(entry.id), error.what());
            }
        }
    } catch (const std::exception &error) {
        qWarning("CommentaryPatchService.refreshOutdatedInstalls failed: %s", error.what());
    }
    co_return patched;
}

QCoro::Task<bool> CommentaryPatchService::_patchInstall(CommentaryManifestEntry entry, CatalogEntry row)
{
    CommentaryDiskPatch disk{.dataPath = entry.dataPath, .patches = {}};
    int changes = 0;
    for (int version = entry.version + 1; version <= row.version; ++version) {
        const Json document = co_await _operations.fetchJson(patchAddress(row.dataUrl, version));
        CommentaryPatch patch = CommentaryPatch::fromJson(document);
        // The chain must be complete and this work's, step by step.
        if (patch.id != entry.id || patch.from != version - 1 || patch.to != version)
            co_return false;
        changes += int(patch.changes.size());
        disk.patches.push_back(std::move(patch));
    }
    const std::optional<std::optional<qint64>> size =
        co_await withTimeout(_operations.applyOnDisk(disk), std::chrono::milliseconds(kApplyLimit));
    if (!size || !*size)
        co_return false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    CommentaryManifestEntry patched = entry;
    patched.isBundled = false;
    patched.installedAt = now;
    patched.fileSizeBytes = **size;
    patched.version = row.version;
    patched.patchedAt = now;
    patched.patchedParagraphs = changes;
    co_await CommentaryStorageService::instance().install(patched);
    co_return true;
}

QCoro::Task<Json> CommentaryPatchService::_fetchJson(QString url)
{
    const QByteArray bytes = co_await BinaryDownloadClient::readBytes(url);
    // nlohmann refuses malformed UTF-8 in the document.
    co_return json::parseObjectWithin(bytes, kJsonContentValueCap);
}

std::optional<qint64> CommentaryPatchService::_applyPatchesOnDisk(const CommentaryDiskPatch &patch)
{
    QFile file(patch.dataPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("cannot read %1: %2").arg(patch.dataPath, file.errorString()).toStdString());
    Json document = json::parseObjectWithin(file.readAll(), kJsonContentValueCap);
    file.close();
    for (const CommentaryPatch &step : patch.patches)
        if (!step.applyTo(document))
            return std::nullopt;
    // Kept only as an index the next load still reads.
    if (json::countValues(document) > kJsonContentValueCap)
        throw JsonError(QStringLiteral("the patched %1 would hold more than %2 values")
                            .arg(patch.dataPath)
                            .arg(kJsonContentValueCap));
    const QByteArray encoded = json::dumpUtf8(document);
    writeFileReplacing(patch.dataPath, encoded);
    return qint64(encoded.size());
}

} // namespace lectorio
