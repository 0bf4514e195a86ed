#pragma once

namespace lectorio::local {

class LocalBackend;

// hymn_catalog (the hymns with their hymnal, tune and recordings, "status"
// "approved" when shown) and hymn_scripture_index (the passages each hymn
// cites); read-only for every caller.
void registerHymnIndexSchema(LocalBackend &backend);

} // namespace lectorio::local
