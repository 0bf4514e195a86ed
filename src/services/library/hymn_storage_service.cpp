#include "services/library/hymn_storage_service.h"

#include "services/library/installed_content_files.h"
#include "services/library/library_sync_service.h"
#include "utils/json_parse.h"

#include <QFile>
#include <QFileInfo>

namespace lectorio {
namespace {

HymnStorageService::ScoreRemoval g_scoreRemoval;

QCoro::Task<std::optional<Json>> settledHymnal(std::optional<Json> document) { co_return document; }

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
    _loaded.clear();
    _inFlight.clear();
}

void HymnStorageService::clearAllInstalled()
{
    _forgetAll();
    _manifest.clearAndSave();
    Q_EMIT changed();
}

QCoro::Task<> HymnStorageService::initialize()
{
    const auto gone = _manifest.load([](const HymnalManifestEntry &e) { return QFileInfo::exists(e.dataPath); });
    for (const HymnalManifestEntry &entry : gone)
        _loaded.remove(entry.id);
    co_return;
}

QCoro::Task<> HymnStorageService::install(HymnalManifestEntry entry)
{
    const QString id = entry.id;
    _manifest.put(std::move(entry), &hymnalSortKey);
    _loaded.remove(id);
    _inFlight.remove(id);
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
    _loaded.remove(id);
    _inFlight.remove(id);
    _saveManifest();
    Q_EMIT changed();
    LibrarySyncService::instance().reportUninstall(QStringLiteral("hymn"), id);
}

QCoro::Task<std::optional<Json>> HymnStorageService::loadInstalledHymnal(QString id)
{
    if (const auto loaded = _loaded.constFind(id); loaded != _loaded.constEnd())
        return settledHymnal(std::optional<Json>(std::in_place, *loaded));
    if (const auto running = _inFlight.value(id))
        return running->get();
    const auto entry = getEntry(id);
    if (!entry)
        return settledHymnal(std::nullopt);
    auto load = std::make_shared<Load>(_readHymnal(entry->dataPath));
    _inFlight.insert(id, load);
    return _settleLoad(this, id, load);
}

QCoro::Task<std::optional<Json>> HymnStorageService::_readHymnal(QString dataPath)
{
    try {
        QFile file(dataPath);
        if (!file.open(QIODevice::ReadOnly))
            co_return std::nullopt;
        Json document = co_await decodeJsonMap(QString::fromUtf8(file.readAll()));
        co_return std::optional<Json>(std::in_place, std::move(document));
    } catch (const std::exception &error) {
        qWarning("[HymnStorage] %s unreadable: %s", qPrintable(dataPath), error.what());
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<Json>> HymnStorageService::_settleLoad(HymnStorageService *self, QString id,
                                                                 std::shared_ptr<Load> load)
{
    std::optional<Json> document = co_await load->get();
    // An install or uninstall meanwhile replaced this load: answer, keep nothing.
    if (self->_inFlight.value(id) == load) {
        self->_inFlight.remove(id);
        if (document)
            self->_loaded.insert(id, *document);
    }
    co_return document;
}

} // namespace lectorio
