#pragma once

// The merge of pulled rows into the local journal list, in memory: tombstones
// remove entries not changed since, new rows are appended, newer rows replace
// their entry (its transcripts stay), and older or equal ones only fill gaps.
// An entry whose words changed here and on the server since the version this
// device last saw the server hold keeps both: the later at its id, the other
// appended as a copy titled as kept from this device or from another one.

#include "features/journal/application/journal_row.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace lectorio {

struct JournalMergeOutcome {
    bool changed = false;
    // Entries changed after their row's deletion: they stay and revive the row.
    QSet<QString> keptOverTombstones;
    // Copies appended for edits made on both sides.
    int keptCopies = 0;
};

// `pendingDeletes` are ids removed here whose soft delete has not reached the
// backend yet: their live rows are not added again. `held` is, per id, the
// update time (in microseconds) the server was last seen holding; `newId`
// names a copy.
JournalMergeOutcome mergeJournalRows(QList<JournalEntry> &local, const QList<RemoteJournalEntry> &rows,
                                     const QSet<QString> &pendingDeletes, const QHash<QString, qint64> &held = {},
                                     const std::function<QString()> &newId = {});

} // namespace lectorio
