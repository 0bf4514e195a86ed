#pragma once

// The topic cloud asset: every topic with at least 3 verses, its verse and
// cited counts, its 12 strongest neighbours by shared verses and a position
// from a seeded layout, so that every build writes the same bytes.

#include "topic_verse_rows.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace lectorio::bible_import {

struct CloudTopic {
    std::string id;
    std::string name;
    std::vector<TopicVerse> verses; // distinct, in row order
    std::set<TopicVerse> cited;     // those with a confessional or cited row
};

// books: [id, name] of the 66 books in table order.
[[nodiscard]] nlohmann::ordered_json topicCloudOf(const std::vector<CloudTopic> &topics,
                                                  const std::vector<std::pair<std::string, std::string>> &books);

} // namespace lectorio::bible_import
