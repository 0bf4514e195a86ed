#pragma once

// Removes every downloaded item of this installation at once, as when the
// account is deleted.

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class LocalLibraryWiper final {
public:
    LocalLibraryWiper() = delete;

    // The folders directly inside the documents folder that the wipe deletes.
    [[nodiscard]] static const QStringList &folderNames();

    // A store of downloaded items (hymns, letters, narration) whose clear
    // empties its map, removes its key and notifies. Stores register once;
    // a name registered again replaces its clear.
    static void registerDownloadStore(const QString &name, std::function<void()> clear);

    // Deletes the library's folders (a name that is a symbolic link goes as
    // a link, its target untouched), clears the registered download stores
    // in registration order, then empties the five storages' manifests and
    // caches, each saved as "[]" and notifying once. Never fails: each step
    // is tried on its own.
    static QCoro::Task<> wipeAll();

    static void resetForTesting();
};

} // namespace lectorio
