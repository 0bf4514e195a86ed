#pragma once

// The one reading of the device-wide lists of downloads and narration
// records: a JSON array under a preference key, read element by element.

#include "utils/json.h"

#include <QString>

#include <functional>

namespace lectorio {

class PreferenceStore;

// "<key>_unreadable": where elements that could not be read are kept, so
// that the next write of the list does not lose them.
[[nodiscard]] QString unreadableKeyOf(const QString &key);

// Hands every object element of the list under key to read, in order. An
// element that is no object, or that read throws JsonError for, is skipped
// and kept under unreadableKeyOf(key); text that is no JSON array is kept
// there whole. Nothing under key is changed.
void readStoredRecordList(PreferenceStore &prefs, const QString &key, const std::function<void(const Json &)> &read);

} // namespace lectorio
