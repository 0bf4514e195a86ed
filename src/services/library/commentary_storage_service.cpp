#include "services/library/commentary_storage_service.h"

#include "services/backend/backend_client.h"
#include "services/library/bundled_commentaries.h"
#include "services/library/installed_content_files.h"
#include "services/library/library_sync_service.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"

#include <QFileInfo>
#include <QHash>

namespace lectorio {
namespace {

// A portrait path that names a local file, not a web address.
bool isLocalPortrait(const std::optional<QString> &path)
{
    return path && !path->isEmpty() && !path->startsWith(QLatin1String("http://"))
           && !path->startsWith(QLatin1String("https://"));
}

struct CatalogDetails {
    QHash<QString, QString> portrait;
    QHash<QString, QString> period;
    QHash<QString, QString> source;
    QHash<QString, QString> sourceUrl;
};

void takeTrimmed(QHash<QString, QString> &into, const QString &id, const Json &row, const char *column)
{
    const auto value = json::optionalString(row, column);
    if (value && !value->trimmed().isEmpty())
        into.insert(id, value->trimmed());
}

std::optional<QString> detailOr(const QHash<QString, QString> &details, const QString &id,
                                const std::optional<QString> &own)
{
    const auto found = details.constFind(id);
    return found != details.constEnd() ? std::optional<QString>(*found) : own;
}

bool sameBuiltInFiles(const CommentaryManifestEntry &held, const CommentaryManifestEntry &listed)
{
    return held.dataPath == listed.dataPath && held.fileSizeBytes == listed.fileSizeBytes && held.author == listed.author
           && held.category == listed.category && held.version == listed.version;
}

} // namespace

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
    _forgetAll();
    _holdDepth = 0;
    _notificationPending = false;
}

void CommentaryStorageService::_forgetAll()
{
    _manifest.clear();
    _loadedIndexes.clear();
    _loadedIds.clear();
    _loadsInFlight.clear();
}

void CommentaryStorageService::clearAllInstalled()
{
    _forgetAll();
    _manifest.clearAndSave();
    _listBundled();
    notifyListeners();
}

bool CommentaryStorageService::_listBundled()
{
    bool changed = false;
    for (CommentaryManifestEntry &entry : bundledCommentaries()) {
        const auto held = _manifest.find(entry.id);
        // A download of the same work stays the user's; a built-in one follows
        // this build, keeping the details the catalogue refresh gave it.
        if (held && (!held->isBundled || sameBuiltInFiles(*held, entry)))
            continue;
        if (held)
            _forget(entry.id);
        _manifest.put(std::move(entry));
        changed = true;
    }
    if (changed) {
        try {
            _saveManifest();
        } catch (const std::exception &error) {
            qWarning("[CommentaryStorage] built-in commentaries listed but not saved: %s", error.what());
        }
    }
    return changed;
}

QCoro::Task<> CommentaryStorageService::initialize()
{
    removeUnfinishedInstalls(QStringLiteral("commentaries"));
    const auto gone = _manifest.load(
        [](const CommentaryManifestEntry &e) { return e.isBundled || QFileInfo::exists(e.dataPath); });
    for (const CommentaryManifestEntry &entry : gone)
        _forget(entry.id);
    const bool listed = _listBundled();
    if (!gone.isEmpty() || listed)
        notifyListeners();
    startDetached(_hydrateCatalogMeta());
    co_return;
}

QCoro::Task<> CommentaryStorageService::_hydrateCatalogMeta()
{
    const bool changed = co_await _mergeCatalogMeta();
    if (changed) {
        _saveManifest();
        notifyListeners();
    }
}

QCoro::Task<bool> CommentaryStorageService::_mergeCatalogMeta()
{
    if (!SupabaseConfig::isConfigured() || !SupabaseService::instance().isInitialized() || _manifest.entries().isEmpty())
        co_return false;
    try {
        QStringList ids;
        for (const CommentaryManifestEntry &entry : _manifest.entries())
            ids.push_back(entry.id);
        const Json rows = co_await SupabaseService::instance()
                              .client()
                              .from(QStringLiteral("commentary_catalog"))
                              .select(QStringLiteral("id,portrait_url,period,source,source_url"))
                              .in(QStringLiteral("id"), ids)
                              .execute();
        CatalogDetails details;
        for (const Json &row : rows) {
            const auto id = json::optionalString(row, "id");
            if (!id)
                continue;
            if (const auto portrait = json::optionalString(row, "portrait_url"); portrait && !portrait->isEmpty())
                details.portrait.insert(*id, *portrait);
            takeTrimmed(details.period, *id, row, "period");
            takeTrimmed(details.source, *id, row, "source");
            takeTrimmed(details.sourceUrl, *id, row, "source_url");
        }
        // The manifest as it is now: an install may have landed meanwhile.
        QList<CommentaryManifestEntry> merged = _manifest.entries();
        bool changed = false;
        for (CommentaryManifestEntry &entry : merged) {
            CommentaryManifestEntry next = entry;
            if (!isLocalPortrait(entry.portraitPath))
                next.portraitPath = detailOr(details.portrait, entry.id, entry.portraitPath);
            next.period = detailOr(details.period, entry.id, entry.period);
            next.source = detailOr(details.source, entry.id, entry.source);
            next.sourceUrl = detailOr(details.sourceUrl, entry.id, entry.sourceUrl);
            if (!(next == entry)) {
                entry = std::move(next);
                changed = true;
            }
        }
        if (changed)
            for (CommentaryManifestEntry &entry : merged)
                _manifest.put(std::move(entry));
        co_return changed;
    } catch (const std::exception &error) {
        qWarning("[CommentaryStorage] catalogue details not refreshed: %s", error.what());
        co_return false;
    }
}

QCoro::Task<> CommentaryStorageService::install(CommentaryManifestEntry entry)
{
    const QString id = entry.id;
    const bool known = _manifest.find(id).has_value();
    if (known)
        _forget(id);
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
    _forget(id);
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
