#include "services/library/hymn_storage_service.h"

#include "services/library/installed_content_files.h"
#include "services/library/library_sync_service.h"

#include <QFileInfo>

namespace lectorio {
namespace {

HymnStorageService::ScoreRemoval g_scoreRemoval;

QCoro::Task<InstalledDocument> noHymnal() { co_return InstalledDocument(); }

QString hymnalSortKey(const HymnalManifestEntry &entry) { return entry.name; }

} // namespace

QStringList HymnStorageService::hymnIdsOf(const Json &document)
{
    QStringList ids;
    const auto hymns = document.find("hymns");
    if (hymns == document.end() || !hymns->is_array())
        return ids;
    for (const Json &hymn : *hymns)
        if (hymn.is_object() && hymn.contains("id") && hymn["id"].is_string())
            ids.push_back(json::toQString(hymn["id"]));
    return ids;
}

HymnStorageService::HymnStorageService()
    : _manifest(QStringLiteral("hymnal_manifest"), QStringLiteral("hymnals"))
{
}

HymnStorageService &HymnStorageService::instance()
{
    static HymnStorageService service;
    return service;
}

void HymnStorageService::setScoreRemoval(ScoreRemoval removal) { g_scoreRemoval = std::move(removal); }

void HymnStorageService::resetForTesting() { _forgetAll(); }

void HymnStorageService::_forgetAll()
{
    _manifest.clear();
    _documents.clear();
}

void HymnStorageService::clearAllInstalled()
{
    _forgetAll();
    _manifest.clearAndSave();
    Q_EMIT changed();
}

QCoro::Task<> HymnStorageService::initialize()
{
    removeUnfinishedInstalls(QStringLiteral("hymnals"));
    const auto gone = _manifest.load([](const HymnalManifestEntry &e) { return QFileInfo::exists(e.dataPath); });
    for (const HymnalManifestEntry &entry : gone)
        _documents.drop(entry.id);
    co_return;
}

QCoro::Task<> HymnStorageService::install(HymnalManifestEntry entry)
{
    const QString id = entry.id;
    _manifest.put(std::move(entry), &hymnalSortKey);
    _documents.drop(id);
    _saveManifest();
    Q_EMIT changed();
    LibrarySyncService::instance().reportInstall(QStringLiteral("hymn"), id);
    co_return;
}

QCoro::Task<> HymnStorageService::uninstall(QString id)
{
    const auto entry = getEntry(id);
    if (!entry)
        co_return;
    const QPointer<HymnStorageService> self(this);
    const auto document = co_await loadInstalledHymnal(id);
    if (document && g_scoreRemoval) {
        try {
            co_await g_scoreRemoval(hymnIdsOf(*document));
        } catch (const std::exception &error) {
            qWarning("[HymnStorage] scores of %s not removed: %s", qPrintable(id), error.what());
        }
    }
    if (!self)
        co_return;
    const QString root = installedContentRoot(QStringLiteral("hymnals"));
    removeInsideRoot(entry->dataPath, root);
    removeInsideRoot(QFileInfo(entry->dataPath).absolutePath(), root);
    _manifest.remove(id);
    _documents.drop(id);
    _saveManifest();
    Q_EMIT changed();
    LibrarySyncService::instance().reportUninstall(QStringLiteral("hymn"), id);
}

QCoro::Task<InstalledDocument> HymnStorageService::loadInstalledHymnal(QString id)
{
    const auto entry = getEntry(id);
    if (!entry)
        return noHymnal();
    return _documents.load(id, [path = entry->dataPath] { return InstalledDocuments::readJsonFile(path); });
}

} // namespace lectorio
