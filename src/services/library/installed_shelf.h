#pragma once

// The steps every kind of installed content with one data file per entry
// takes over its manifest: pruning at start, and install and uninstall with
// the owner told and the library sync told, in that order.

#include "services/library/installed_content_files.h"
#include "services/library/installed_manifest.h"
#include "services/library/library_sync_service.h"

#include <QFileInfo>
#include <QString>

#include <functional>

namespace lectorio {

template <typename Entry> class InstalledShelf {
public:
    // `folder` lies under the installed content root; `syncKind` is the library
    // sync's name of the kind; `forget` drops an entry's read document and
    // `notify` tells the owner's watchers.
    InstalledShelf(InstalledManifest<Entry> &manifest, QString folder, QString syncKind,
                   std::function<void(const QString &id)> forget, std::function<void()> notify)
        : _manifest(manifest), _folder(std::move(folder)), _syncKind(std::move(syncKind)), _forget(std::move(forget)),
          _notify(std::move(notify))
    {
    }

    // Removes unfinished downloads, then loads the manifest without the entries whose data file is gone.
    void prune() const
    {
        removeUnfinishedInstalls(_folder);
        for (const Entry &entry : _manifest.load([](const Entry &e) { return QFileInfo::exists(e.dataPath); }))
            _forget(entry.id);
    }

    // Puts the entry (in the order of `sortKey`), saves, notifies and reports the install.
    void install(Entry entry, QString (*sortKey)(const Entry &)) const
    {
        const QString id = entry.id;
        _forget(id);
        _manifest.put(std::move(entry), sortKey);
        _manifest.save();
        _notify();
        LibrarySyncService::instance().reportInstall(_syncKind, id);
    }

    // Removes the entry's data file and its folder, then the entry; saves, notifies and reports.
    void uninstall(const Entry &entry) const
    {
        const QString root = installedContentRoot(_folder);
        removeInsideRoot(entry.dataPath, root);
        removeInsideRoot(QFileInfo(entry.dataPath).absolutePath(), root);
        _manifest.remove(entry.id);
        _forget(entry.id);
        _manifest.save();
        _notify();
        LibrarySyncService::instance().reportUninstall(_syncKind, entry.id);
    }

private:
    InstalledManifest<Entry> &_manifest;
    QString _folder;
    QString _syncKind;
    std::function<void(const QString &id)> _forget;
    std::function<void()> _notify;
};

} // namespace lectorio
