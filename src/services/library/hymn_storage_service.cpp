/*
 * Keeps the installed hymnals by joining three members: the manifest of entries, the documents
 * already read, and the shelf that installs, prunes and uninstalls over both. The shelf calls back
 * into this service to drop a loaded document and to emit changed(). Loading a document starts
 * from its manifest entry, which gives the path to read.
 */
#include "services/library/hymn_storage_service.h"

#include <QFileInfo>

namespace lectorio {
namespace {

HymnStorageService::ScoreRemoval g_scoreRemoval;

// Gives loadInstalledHymnal(), which is not a coroutine itself, a finished task to return for an
// id that is not installed.
QCoro::Task<InstalledDocument> noHymnal() { co_return InstalledDocument(); }

QString hymnalSortKey(const HymnalManifestEntry &entry) { return entry.name; }

} // namespace

QStringList HymnStorageService::hymnIdsOf(const Json &document)
{
    QStringList ids;
    const auto hymns = document.find("hymns");
    if (hymns == document.end() || !hymns->is_array())
        return ids;
    // Entries of another shape are passed over: {"id": "a"}, {"id": 7} and "x" give just "a".
    for (const Json &hymn : *hymns)
        if (hymn.is_object() && hymn.contains("id") && hymn["id"].is_string())
            ids.push_back(json::toQString(hymn["id"]));
    return ids;
}

// _shelf is built from _manifest, and members are initialised in the order the class declares
// them, so _manifest must stay declared before _shelf.
HymnStorageService::HymnStorageService()
    : _manifest(QStringLiteral("hymnal_manifest"), QStringLiteral("hymnals")),
      _shelf(_manifest, QStringLiteral("hymnals"), QStringLiteral("hymn"), [this](const QString &id) { _documents.drop(id); },
             [this] { Q_EMIT changed(); })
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
    _shelf.prune();
    co_return;
}

QCoro::Task<> HymnStorageService::install(HymnalManifestEntry entry)
{
    _shelf.install(std::move(entry), &hymnalSortKey);
    co_return;
}

QCoro::Task<> HymnStorageService::uninstall(QString id)
{
    const auto entry = getEntry(id);
    if (!entry)
        co_return;
    const QPointer<HymnStorageService> self(this);
    // The document is read before the shelf removes the hymnal, because the ids of the scores to
    // remove come from it.
    const auto document = co_await loadInstalledHymnal(id);
    if (document && g_scoreRemoval) {
        try {
            co_await g_scoreRemoval(hymnIdsOf(*document));
        } catch (const std::exception &error) {
            qWarning("[HymnStorage] scores of %s not removed: %s", qPrintable(id), error.what());
        }
    }
    // The service may have been destroyed during the awaits above, so it is checked before any
    // member is used again.
    if (!self)
        co_return;
    _shelf.uninstall(*entry);
}

QCoro::Task<InstalledDocument> HymnStorageService::loadInstalledHymnal(QString id)
{
    const auto entry = getEntry(id);
    if (!entry)
        return noHymnal();
    // The path is copied into the lambda, so the read does not depend on the local entry.
    return _documents.load(id, [path = entry->dataPath] { return InstalledDocuments::readJsonFile(path); });
}

} // namespace lectorio
