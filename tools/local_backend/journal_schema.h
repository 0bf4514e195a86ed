#pragma once

namespace lectorio::local {

class LocalBackend;

// user_journal_entries: one row per sermon-journal entry and user; the
// read-only journal_suggested_sermons.
void registerJournalSchema(LocalBackend &backend);

} // namespace lectorio::local
