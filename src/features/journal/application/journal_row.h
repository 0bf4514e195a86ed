#pragma once

// An entry as a row of user_journal_entries and back. Bulk pushes and the
// pull of all rows leave the transcripts out; only single-entry upserts carry
// them.

#include "features/journal/domain/journal_entry.h"
#include "utils/json.h"
#include "utils/micro_date_time.h"

#include <QList>

#include <optional>

namespace lectorio {

struct RemoteJournalEntry {
    // Without transcripts: the pull never reads them.
    JournalEntry entry;
    // Set on a tombstone.
    std::optional<MicroDateTime> deletedAt;
};

// Every column but user_id (the query stamps it from the session), with
// "deleted_at" null; the optional columns only when the entry has a value.
[[nodiscard]] Json journalRowOf(const JournalEntry &entry, bool withTranscripts);
// Times become local. Throws JsonError for a row that does not read.
[[nodiscard]] RemoteJournalEntry journalEntryFromRow(const Json &row);
// The rows that read, in order; each one that does not is logged and left out.
[[nodiscard]] QList<RemoteJournalEntry> journalEntriesFromRows(const Json &rows);

} // namespace lectorio
