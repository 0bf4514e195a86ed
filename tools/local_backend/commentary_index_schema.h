#pragma once

namespace lectorio::local {

class LocalBackend;

// commentary_verse_index: the online excerpts of commentaries, one row per
// segment of a work's remark on a verse; read-only for every caller.
void registerCommentaryIndexSchema(LocalBackend &backend);

} // namespace lectorio::local
