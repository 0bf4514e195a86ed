#pragma once

// Which program owns the data folder, for the boot: no store opens in a
// folder this process does not hold the single-instance lock of, on a first
// start, on "Try again" after a failed boot, or after the folder was moved
// aside and made anew. The single-instance socket lives in a folder only its
// user can enter.

#include <QString>

#include <memory>
#include <stdexcept>

namespace lectorio {

class DataFolderLock;

// Another program owns the data folder.
class DataFolderInUse final : public std::runtime_error {
public:
    explicit DataFolderInUse(QString dataDir);
    [[nodiscard]] const QString &dataDir() const { return _dataDir; }

private:
    QString _dataDir;
};

// $XDG_RUNTIME_DIR when it is a folder of this user's that only they may
// enter, else such a folder of our own in the data folder ("handover", made
// or tightened to 0700); empty when neither can be had (a link or another
// user's folder stands at its name).
[[nodiscard]] QString singleInstanceSocketFolder();

// Keeps `lock` on dataDir for the life of the process and listens on the socket for later starts.
void becomeDataFolderOwner(const QString &dataDir, std::unique_ptr<DataFolderLock> lock, const QString &socketName);

// Before anything opens a store of the program's data folder: keeps the lock
// this process holds while the folder's lock file is still the one it holds,
// else takes it (and listens). Throws PreferenceFileError (unwritable) when
// the folder cannot hold the lock, DataFolderInUse when another program owns
// it (having asked that one to come to the front).
void holdDataFolder();

} // namespace lectorio
