#include "services/library/letter_storage_service.h"

#include "services/library/installed_content_files.h"
#include "services/library/library_sync_service.h"

#include <QFileInfo>
#include <QPointer>

namespace lectorio {
namespace {

LetterStorageService::NarrationRemoval g_narrationRemoval;

QString letterSortKey(const LetterCollectionManifestEntry &entry) { return entry.author; }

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

QCoro::Task<> LetterStorageService::initialize()
{
    (void)_manifest.load([](const LetterCollectionManifestEntry &e) { return QFileInfo::exists(e.dataPath); });
    co_return;
}

void LetterStorageService::clearAllInstalled()
{
    _manifest.clearAndSave();
    Q_EMIT changed();
}

QCoro::Task<> LetterStorageService::install(LetterCollectionManifestEntry entry)
{
    const QString id = entry.id;
    _manifest.put(std::move(entry), &letterSortKey);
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
    _saveManifest();
    Q_EMIT changed();
    LibrarySyncService::instance().reportUninstall(QStringLiteral("letter"), id);
}

} // namespace lectorio
