#pragma once

// The verses a topical index entry cites, and which of the index's headings
// a built-in topic takes.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lectorio::bible_import {

struct TopicVerse {
    int book = 0; // position in the book table, from 0
    int chapter = 0;
    int verse = 0;

    friend auto operator<=>(const TopicVerse &, const TopicVerse &) = default;
};

// Every osisRef of the entry in order: a verse as it is; a range within one
// chapter spanning at most 19 further verses as each of its verses; any other
// range as its first verse; a whole chapter as its verse 1. Books not in the
// table are skipped; a verse is listed once.
[[nodiscard]] std::vector<TopicVerse> citedVersesOf(std::string_view entry);

// The headings of `headings` the topic takes: those of the alias table for its
// id, else its name in capitals, else that name with a final "S" added or
// removed; none when no such heading exists.
[[nodiscard]] std::vector<std::string> headingsForTopic(const std::string &topicId, const std::string &name,
                                                        const std::set<std::string> &headings);

} // namespace lectorio::bible_import
