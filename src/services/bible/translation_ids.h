#pragma once

#include <QString>

namespace lectorio {

// Ids that build paths (translation ids, book ids, file names from routes,
// catalogues and downloaded indexes) match [A-Za-z0-9._-]{1,100}, are not
// dots alone and are no Windows device name ("CON", "com1.json"), so that no
// path leaves its folder or names a device.
[[nodiscard]] bool isSafePathId(const QString &id);

// The lower-cased id when the catalogue knows it, else "kjv": the id whose
// files a translation's text is read from.
[[nodiscard]] QString resolveTextTranslationId(const QString &translationId);

// Throws std::invalid_argument naming `what` when the id is not safe.
void requireSafePathId(const QString &id, const char *what);

} // namespace lectorio
