/*
 * Loads the Hebrew of each Old Testament book into a map by chapter and verse, then counts the
 * KJV's ties against it. read() collects all KJV sources first, because the Hebrew reader calls
 * back for a book's English numbers, and the counting needs the finished maps.
 */
#include "hebrew_ties.h"

#include "original_text_import.h"
#include "study_source_verses.h"

#include "services/bible/bible_book_table.h"

namespace lectorio::bible_import {

HebrewTies HebrewTies::read(const std::filesystem::path &npm, const std::function<std::string(int position)> &kjvSource)
{
    std::vector<std::string> sources;
    for (int position = 0; position < kOldTestamentBookCount; ++position)
        sources.push_back(kjvSource(position));
    HebrewTies ties;
    const auto numbersOf = [&sources](int position) { return englishNumbersOf(sources[std::size_t(position)]); };
    for (const HebrewBook &book : readHebrewBible(npm, numbersOf)) {
        // Books are stored in the order the reader gives them, while verseAt looks them up by book
        // position, so the two orders must agree.
        std::map<std::pair<int, int>, HebrewVerse> &verses = ties._verses.emplace_back();
        for (const OriginalVerse &verse : book.kjv) {
            HebrewVerse &hebrew = verses[{verse.chapter, verse.verse}];
            hebrew.renumbered = verse.renumbered;
            for (const OriginalWord &word : verse.words)
                if (!word.strong.empty())
                    hebrew.numbers.push_back(word.strong);
        }
    }
    for (int position = 0; position < kOldTestamentBookCount; ++position)
        for (const auto &[place, words] : tiedWordsOf(sources[std::size_t(position)]))
            if (const HebrewVerse *hebrew = ties.verseAt(position, place))
                ties._kjv.add(words, hebrew->numbers);
    return ties;
}

const HebrewVerse *HebrewTies::verseAt(int position, const std::pair<int, int> &place) const
{
    if (position < 0 || std::size_t(position) >= _verses.size())
        return nullptr;
    const auto &book = _verses[std::size_t(position)];
    const auto found = book.find(place);
    return found == book.end() ? nullptr : &found->second;
}

} // namespace lectorio::bible_import
