#pragma once

namespace lectorio::local {

class LocalBackend;

// Read-only topic data: topic_verse_sources, letter_topics, hymn_topics and
// letters_catalog; a topic row embeds its letter's or hymn's catalogue row.
void registerTopicSchema(LocalBackend &backend);

} // namespace lectorio::local
