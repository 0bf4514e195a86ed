#pragma once

#include "utils/json.h"

#include <QString>

namespace lectorio {

// The stored JSON array of installed items under a key, its paths rebased
// onto the current documents folder.
struct StoredManifest {
    Json entries = Json::array();
    // The text as stored; empty when the key is absent.
    QString text;
    bool rebased = false;
};

// Reads key and rebases its paths under the folder named anchor. Text that is
// not a JSON array is kept under key + "_unreadable" and throws JsonError.
[[nodiscard]] StoredManifest readStoredManifest(const QString &key, const QString &anchor);

// Keeps stored manifest text that could not be read in full, so that the
// next save of the key does not lose it.
void keepUnreadableManifest(const QString &key, const QString &text);

} // namespace lectorio
