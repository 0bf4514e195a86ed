#pragma once

// The rule of tables whose rows carry "updated_at" (and "deleted_at"): a
// write never replaces a row that changed later, and an older live copy never
// revives a tombstone. Checked inside the write's transaction, so no other
// write slips between the check and the update.

#include "json_body.h"

#include <QString>

#include <optional>

namespace lectorio::local {

// A moment in microseconds since the epoch: a whole number is milliseconds,
// text is ISO 8601 with any number of fraction digits and an optional zone
// (none means UTC). None for anything else.
[[nodiscard]] std::optional<qint64> rowMomentMicros(const Json &value);

struct StoredVersion {
    std::optional<qint64> updatedMicros;
    std::optional<qint64> deletedMicros;
};

// Whether an incoming row may replace the stored one. A row without a
// readable update time is older than any stored one.
[[nodiscard]] bool mayReplaceStoredRow(const StoredVersion &stored, const Json &incoming);

} // namespace lectorio::local
