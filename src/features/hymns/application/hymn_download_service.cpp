#include "features/hymns/application/hymn_download_service.h"

#include "features/hymns/application/downloaded_hymns_store.h"
#include "services/bible/translation_ids.h"
#include "services/downloads/catalog_file_store.h"
#include "services/downloads/documents_folder.h"
#include "utils/async.h"

#include <QDebug>
#include <QDir>

#include <stdexcept>

namespace lectorio {

const QString HymnDownloadService::kFolderName = QStringLiteral("hymn_downloads");

HymnDownloadService &HymnDownloadService::instance()
{
    static HymnDownloadService service;
    return service;
}

QCoro::Task<QString> HymnDownloadService::_documentsDir()
{
    const std::optional<QString> documents = currentDocumentsDir();
    if (!documents)
        throw std::runtime_error("No Documents folder on this platform");
    co_return *documents;
}

QCoro::Task<QString> HymnDownloadService::_dirFor(QString hymnId)
{
    requireSafePathId(hymnId, "hymn id");
    const QString documents = co_await _documentsDir();
    const QString folder = documents + QLatin1Char('/') + kFolderName + QLatin1Char('/') + hymnId;
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("cannot create %1").arg(folder).toStdString());
    co_return folder;
}

QCoro::Task<> HymnDownloadService::saveScore(QString hymnId, QString mapJson, QString svg)
{
    DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    co_await store.initialize();
    if (!store.byId(hymnId))
        co_return;
    try {
        const QString folder = co_await _dirFor(hymnId);
        // Read again after the wait: the hymn may have been removed or replaced meanwhile.
        const std::optional<DownloadedHymn> record = store.byId(hymnId);
        if (!record)
            co_return;
        const QByteArray svgBytes = svg.toUtf8();
        const QByteArray mapBytes = mapJson.toUtf8();
        const QString svgPath = folder + QStringLiteral("/score.svg");
        const QString mapPath = folder + QStringLiteral("/score.map.json");
        // No wait from here to the put: two saves of one hymn never interleave.
        writeFileReplacing(svgPath, svgBytes);
        writeFileReplacing(mapPath, mapBytes);
        const bool hadScore = record->scoreSvgPath && record->scoreMapPath;
        const qint64 added = hadScore ? 0 : svgBytes.size() + mapBytes.size();
        co_await store.put(record->withScore(added, mapPath, svgPath));
    } catch (...) {
        qWarning().noquote() << "[HymnDownloads] score not saved:" << describeException(std::current_exception());
    }
}

} // namespace lectorio
