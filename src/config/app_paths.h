#pragma once

#include <QString>

namespace lectorio {

// Where the program keeps its own data (preferences, caches, downloads):
// $LECTORIO_DATA_DIR when set, else the platform's application-data folder.
[[nodiscard]] QString appDataDir();

// The built-in assets: $LECTORIO_ASSETS when set, else "assets" beside the
// executable, else the installed copy (share/lectorio/assets beside bin/).
[[nodiscard]] QString assetsDir();

// A file under the built-in assets ("bible/bible-index.json").
[[nodiscard]] QString assetPath(const QString &relative);

// The preference database inside appDataDir().
[[nodiscard]] QString preferencesPath();

} // namespace lectorio
