#pragma once

#include "models/topics/topic_scripture.h"
#include "utils/json.h"

namespace lectorio {

// Merges the rows of topic_verse_sources (or a detail file's "scripture")
// per verse and sorts the verses into buckets. A row that does not read (a
// source or book id that is not text, a chapter or verse that is not an
// integer, a count neither integer nor null) is skipped and logged.
[[nodiscard]] TopicScriptureSources parseTopicScriptureRows(const Json &rows);

} // namespace lectorio
