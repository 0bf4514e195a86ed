#pragma once

namespace lectorio::local {

class LocalBackend;

// user_journal_entries: one row per sermon-journal entry and user.
void registerJournalSchema(LocalBackend &backend);

} // namespace lectorio::local
