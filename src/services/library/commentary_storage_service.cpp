#include "services/library/commentary_storage_service.h"

#include "services/library/installed_content_files.h"
#include "services/library/library_sync_service.h"

#include <QFileInfo>

namespace lectorio {

CommentaryStorageService::CommentaryStorageService()
    : _manifest(QStringLiteral("commentary_manifest"), QStringLiteral("commentaries"))
{
}

CommentaryStorageService &CommentaryStorageService::instance()
{
    static CommentaryStorageService service;
    return service;
}

void CommentaryStorageService::resetForTesting()
{
    _manifest.clear();
    _holdDepth = 0;
    _notificationPending = false;
}

QCoro::Task<> CommentaryStorageService::initialize()
{
    const auto gone = _manifest.load(
        [](const CommentaryManifestEntry &e) { return e.isBundled || QFileInfo::exists(e.dataPath); });
    if (!gone.isEmpty())
        notifyListeners();
    co_return;
}

QCoro::Task<> CommentaryStorageService::install(CommentaryManifestEntry entry)
{
    const QString id = entry.id;
    const bool known = _manifest.find(id).has_value();
    _manifest.put(std::move(entry));
    _saveManifest();
    notifyListeners();
    if (!known)
        LibrarySyncService::instance().reportInstall(QStringLiteral("commentary"), id);
    co_return;
}

QCoro::Task<> CommentaryStorageService::uninstall(QString id)
{
    const auto entry = getEntry(id);
    if (!entry)
        co_return;
    if (!entry->isBundled) {
        const QString root = installedContentRoot(QStringLiteral("commentaries"));
        removeInsideRoot(entry->dataPath, root);
        if (entry->portraitPath && !entry->portraitPath->isEmpty())
            removeInsideRoot(*entry->portraitPath, root);
    }
    _manifest.remove(id);
    _saveManifest();
    notifyListeners();
    LibrarySyncService::instance().reportUninstall(QStringLiteral("commentary"), id);
}

void CommentaryStorageService::notifyListeners()
{
    if (_holdDepth < 1)
        Q_EMIT changed();
    else
        _notificationPending = true;
}

void CommentaryStorageService::_endHold()
{
    --_holdDepth;
    if (_holdDepth == 0 && _notificationPending) {
        _notificationPending = false;
        Q_EMIT changed();
    }
}

} // namespace lectorio
