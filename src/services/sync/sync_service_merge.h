#pragma once

// How a pulled study snapshot combines with the local one. Pure functions.

#include "data/bible_study_snapshot.h"
#include "data/study_row_ids.h"

#include <optional>

namespace lectorio {

// Local and remote joined by id (topics, notes and verse notes by their newer
// update time, the rest local first), tombstoned rows dropped. Commentaries and
// deleted topic ids come from the local snapshot.
[[nodiscard]] BibleStudySnapshot mergeSnapshots(const std::optional<RemoteDeletedIds> &tombstones,
                                                const BibleStudySnapshot &local, const BibleStudySnapshot &remote);

// True when any synced list or the passage-topic links differ record by
// record. Commentaries and deleted topic ids are not compared.
[[nodiscard]] bool snapshotHasChanges(const BibleStudySnapshot &before, const BibleStudySnapshot &after);
// Whether the merge kept a topic, note or verse note of this device changed later than the account's copy.
[[nodiscard]] bool holdsLaterChangesThan(const BibleStudySnapshot &merged, const BibleStudySnapshot &remote);

} // namespace lectorio
