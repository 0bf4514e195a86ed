#pragma once

// Combines the value of an old unscoped key with the value its namespaced
// key already holds, so that moving the old key loses no record.

#include "platform/preference_store.h"

#include <QString>

#include <optional>

namespace lectorio {

// How the records of a key are told apart.
enum class LegacyValueShape {
    RecordList,   // JSON text of an array of objects, each with a text "id"
    IdMap,        // JSON text of an object, one entry per id
    IdList,       // JSON text of an array of ids
    SingleRecord, // JSON text of one object: one record, the namespaced one wins
    TextList,     // a text list of ids
};

[[nodiscard]] LegacyValueShape legacyValueShape(const QString &legacyKey);

struct LegacyMerge {
    // The namespaced records, then the old ones whose id the namespaced value
    // lacks (the namespaced record wins on an equal id); none when either
    // value cannot be read as the shape, and `unreadable` says why.
    std::optional<PreferenceValue> merged;
    QString unreadable;
};

[[nodiscard]] LegacyMerge mergeLegacyValue(LegacyValueShape shape, const PreferenceValue &legacy,
                                           const PreferenceValue &namespaced);

} // namespace lectorio
