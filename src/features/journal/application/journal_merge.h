#pragma once

// The merge of pulled rows into the local journal list, in memory: tombstones
// remove entries not changed since, new rows are appended, newer rows replace
// their entry (its transcripts stay), and older or equal ones only fill gaps.

#include "features/journal/application/journal_row.h"

#include <QList>
#include <QSet>
#include <QString>

namespace lectorio {

struct JournalMergeOutcome {
    bool changed = false;
    // Entries changed after their row's deletion: they stay and revive the row.
    QSet<QString> keptOverTombstones;
};

// `pendingDeletes` are ids removed here whose soft delete has not reached the
// backend yet: their live rows are not added again.
JournalMergeOutcome mergeJournalRows(QList<JournalEntry> &local, const QList<RemoteJournalEntry> &rows,
                                     const QSet<QString> &pendingDeletes);

} // namespace lectorio
