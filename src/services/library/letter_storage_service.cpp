#include "services/library/letter_storage_service.h"

#include "services/library/installed_content_files.h"
#include "services/library/library_sync_service.h"

#include <QFileInfo>
#include <QHash>
#include <QPointer>

namespace lectorio {
namespace {

LetterStorageService::NarrationRemoval g_narrationRemoval;

QString letterSortKey(const LetterCollectionManifestEntry &entry) { return entry.author; }

QCoro::Task<InstalledDocument> noCollection() { co_return InstalledDocument(); }

} // namespace

LetterStorageService::LetterStorageService()
    : _manifest(QStringLiteral("letter_collection_manifest"), QStringLiteral("letters"))
{
}

LetterStorageService &LetterStorageService::instance()
{
    static LetterStorageService service;
    return service;
}

void LetterStorageService::setNarrationRemoval(NarrationRemoval removal) { g_narrationRemoval = std::move(removal); }

void LetterStorageService::resetForTesting()
{
    _manifest.clear();
    _documents.clear();
}

QCoro::Task<> LetterStorageService::initialize()
{
    removeUnfinishedInstalls(QStringLiteral("letters"));
    const auto gone =
        _manifest.load([](const LetterCollectionManifestEntry &e) { return QFileInfo::exists(e.dataPath); });
    for (const LetterCollectionManifestEntry &entry : gone)
        _documents.drop(entry.id);
    co_return;
}

void LetterStorageService::clearAllInstalled()
{
    _manifest.clearAndSave();
    _documents.clear();
    Q_EMIT changed();
}

QCoro::Task<> LetterStorageService::install(LetterCollectionManifestEntry entry)
{
    const QString id = entry.id;
    _manifest.put(std::move(entry), &letterSortKey);
    _documents.drop(id);
    _saveManifest();
    Q_EMIT changed();
    LibrarySyncService::instance().reportInstall(QStringLiteral("letter"), id);
    co_return;
}

QCoro::Task<> LetterStorageService::uninstall(QString id)
{
    const auto entry = getEntry(id);
    if (!entry)
        co_return;
    const QPointer<LetterStorageService> self(this);
    if (g_narrationRemoval && QFileInfo::exists(entry->dataPath)) {
        try {
            co_await g_narrationRemoval(entry->dataPath);
        } catch (const std::exception &error) {
            qWarning("[LetterStorage] narration of %s not removed: %s", qPrintable(id), error.what());
        }
    }
    if (!self)
        co_return;
    const QString root = installedContentRoot(QStringLiteral("letters"));
    removeInsideRoot(entry->dataPath, root);
    removeInsideRoot(QFileInfo(entry->dataPath).absolutePath(), root);
    _manifest.remove(id);
    _documents.drop(id);
    _saveManifest();
    Q_EMIT changed();
    LibrarySyncService::instance().reportUninstall(QStringLiteral("letter"), id);
}

QCoro::Task<InstalledDocument> LetterStorageService::loadInstalledCollection(QString id)
{
    return _documents.load(id, [this, id] { return _loadInstalledCollectionUncached(id); });
}

QCoro::Task<InstalledDocument> LetterStorageService::_loadInstalledCollectionUncached(QString id)
{
    const auto entry = getEntry(id);
    if (!entry)
        return noCollection();
    return InstalledDocuments::readJsonFile(entry->dataPath);
}

QCoro::Task<> LetterStorageService::adoptCatalogPortraits(QList<LetterCollectionCatalogEntry> rows)
{
    QHash<QString, QString> portraitById;
    for (const LetterCollectionCatalogEntry &row : rows)
        if (row.portraitUrl && !row.portraitUrl->isEmpty())
            portraitById.insert(row.id, *row.portraitUrl);
    bool adopted = false;
    const QList<LetterCollectionManifestEntry> entries = _manifest.entries();
    for (LetterCollectionManifestEntry entry : entries) {
        const auto portrait = portraitById.constFind(entry.id);
        if (portrait == portraitById.constEnd() || (entry.portraitPath && !entry.portraitPath->isEmpty()))
            continue;
        entry.portraitPath = *portrait;
        _manifest.put(std::move(entry));
        adopted = true;
    }
    if (!adopted)
        co_return;
    _saveManifest();
    Q_EMIT changed();
}

} // namespace lectorio
