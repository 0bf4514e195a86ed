/*
 * Keeps the list of installed letter collections together with their documents already read.
 * Installs and uninstalls go through _shelf, which changes the manifest and calls back to drop the
 * cached document and emit changed(). Loads look the id up in the manifest and read its file
 * through _documents. Changes to the list are saved before watchers are told.
 */
#include "services/library/letter_storage_service.h"

#include <QFileInfo>
#include <QHash>
#include <QPointer>

namespace lectorio {
namespace {

LetterStorageService::NarrationRemoval g_narrationRemoval;

// The sort is stable and a reinstalled entry is appended first, so it ends up behind the others of
// the same author.
QString letterSortKey(const LetterCollectionManifestEntry &entry) { return entry.author; }

QCoro::Task<InstalledDocument> noCollection() { co_return InstalledDocument(); }

} // namespace

// The shelf refers to _manifest and its callbacks capture this, so it must not be used beyond the
// life of this service.
LetterStorageService::LetterStorageService()
    : _manifest(QStringLiteral("letter_collection_manifest"), QStringLiteral("letters")),
      _shelf(_manifest, QStringLiteral("letters"), QStringLiteral("letter"), [this](const QString &id) { _documents.drop(id); },
             [this] { Q_EMIT changed(); })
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
    _shelf.prune();
    co_return;
}

void LetterStorageService::clearAllInstalled()
{
    // Only the list and the cached documents are emptied; no content file is deleted here. The
    // signal comes last, so watchers already find the list empty.
    _manifest.clearAndSave();
    _documents.clear();
    Q_EMIT changed();
}

QCoro::Task<> LetterStorageService::install(LetterCollectionManifestEntry entry)
{
    _shelf.install(std::move(entry), &letterSortKey);
    co_return;
}

QCoro::Task<> LetterStorageService::uninstall(QString id)
{
    const auto entry = getEntry(id);
    if (!entry)
        co_return;
    const QPointer<LetterStorageService> self(this);
    // The removal is given the data file's path while the file still exists, so it has to run
    // before the shelf deletes it. A failure is logged and the uninstall goes on.
    if (g_narrationRemoval && QFileInfo::exists(entry->dataPath)) {
        try {
            co_await g_narrationRemoval(entry->dataPath);
        } catch (const std::exception &error) {
            qWarning("[LetterStorage] narration of %s not removed: %s", qPrintable(id), error.what());
        }
    }
    // The service may have been destroyed during the await, and the shelf is one of its members.
    if (!self)
        co_return;
    _shelf.uninstall(*entry);
}

QCoro::Task<InstalledDocument> LetterStorageService::loadInstalledCollection(QString id)
{
    return _documents.load(id, [this, id] { return _loadInstalledCollectionUncached(id); });
}

QCoro::Task<InstalledDocument> LetterStorageService::_loadInstalledCollectionUncached(QString id)
{
    const auto entry = getEntry(id);
    // An unknown id gives a null document, which is not cached, so a later install of that id is
    // found.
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
    // The loop runs over its own copy of the list because put changes the manifest's.
    const QList<LetterCollectionManifestEntry> entries = _manifest.entries();
    for (LetterCollectionManifestEntry entry : entries) {
        const auto portrait = portraitById.constFind(entry.id);
        // A portrait already recorded is kept, so the path of an installed image is not replaced
        // by a catalogue address.
        if (portrait == portraitById.constEnd() || (entry.portraitPath && !entry.portraitPath->isEmpty()))
            continue;
        entry.portraitPath = *portrait;
        // Without a sort key the entry is replaced in place and the order by author stays as it
        // was.
        _manifest.put(std::move(entry));
        adopted = true;
    }
    if (!adopted)
        co_return;
    _saveManifest();
    Q_EMIT changed();
}

} // namespace lectorio
