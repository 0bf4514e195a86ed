#pragma once

namespace lectorio::local {

class LocalBackend;

// The eight study tables and user_synced_rows.
void registerStudySchema(LocalBackend &backend);

} // namespace lectorio::local
