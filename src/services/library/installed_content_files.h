#pragma once

// Folders of installed content under the documents folder, and the one way
// they are deleted.

#include <QString>

namespace lectorio {

// The documents folder + "/" + folder ("hymnals", "letters", ...). Throws
// std::runtime_error when the platform gives no documents folder.
[[nodiscard]] QString installedContentRoot(const QString &folder);

// Deletes path (a file, or a folder with everything in it) only when its
// canonical form lies strictly inside root's: never root itself, never
// anything outside it, whatever a stored path says. A symbolic link lying
// inside root is removed as a link; its target is left alone. True when it
// deleted.
bool removeInsideRoot(const QString &path, const QString &root);

// At start, under installedContentRoot(folder): removes the ".part" files
// and the item folders holding nothing but ".keep" that installs cut short
// by the program's end left behind. The root itself stays.
void removeUnfinishedInstalls(const QString &folder);

// Creates folder with its parents and an empty ".keep" inside. Throws
// std::runtime_error when it cannot.
void makeItemFolder(const QString &folder);

} // namespace lectorio
