#pragma once

#include "utils/json.h"

#include <QString>

namespace lectorio {

// The JSON array of installed items under key; empty when absent. Throws
// JsonError when the stored text is not a JSON array.
[[nodiscard]] Json readStoredManifest(const QString &key);

} // namespace lectorio
