/*
 * Builds, for each verse in the King James numbering, the list of Strong's numbers of its
 * original, and gathers per testament how the KJV's words tie to them. The Hebrew numbers come
 * from the Hebrew text itself, the Greek ones from the numbers on the KJV's own words. Reading
 * therefore runs in order: KJV words, Hebrew verses, then the ties, which look those verses up.
 * The lookups answer a place they don't hold with null or an empty list.
 */
#include "original_ties.h"

#include "original_text_import.h"
#include "study_source_verses.h"

#include "services/bible/bible_book_table.h"
#include "services/bible/versification.h"

#include <QString>

#include <set>

namespace lectorio::bible_import {
namespace {

// Zero-based, so this is the nineteenth book of the table.
constexpr int kPsalmsPosition = 18;

// The numbered words of the Hebrew verses a psalm's title takes, for the
// psalms whose title the Hebrew numbers as a verse of its own.
std::map<int, std::size_t> titleNumbersOf(const OriginalBook &psalms)
{
    std::map<int, std::size_t> titles;
    for (const int psalm : Versification::psalmsWithNumberedTitles()) {
        // A set, because a title can take more than one Hebrew verse, as in Psalm 51, where it
        // fills verses 1 and 2.
        std::set<int> verses;
        for (const VersePlace &place : Versification::fromCommon(VerseNumbering::masoretic, QStringLiteral("psalms"),
                                                                 {psalm, 1, VersePart::title}))
            verses.insert(place.verse);
        std::size_t numbers = 0;
        for (const OriginalVerse &verse : psalms)
            if (verse.chapter == psalm && verses.contains(verse.verse))
                for (const OriginalWord &word : verse.words)
                    numbers += word.strong.empty() ? 0 : 1;
        titles[psalm] = numbers;
    }
    return titles;
}

// A verse's numbers as the KJV ties them: a run of words under one number is one word.
std::vector<std::string> numbersOf(const std::vector<TiedWord> &words)
{
    // Only directly neighbouring words merge: G1, G1, G2, none, G2 gives G1, G2, G2, because the
    // word without a number ends the run.
    std::vector<std::string> numbers;
    for (std::size_t w = 0; w < words.size(); ++w)
        if (!words[w].strong.empty() && (w == 0 || words[w - 1].strong != words[w].strong))
            numbers.push_back(words[w].strong);
    return numbers;
}

} // namespace

OriginalTies OriginalTies::read(const std::filesystem::path &npm,
                                const std::function<std::string(int position)> &kjvSource)
{
    OriginalTies ties;
    std::vector<std::string> sources;
    for (int position = 0; position < kBibleBookCount; ++position) {
        // The sources are kept because the Hebrew reading below asks for their numbers again, to
        // cut divided verses.
        sources.push_back(kjvSource(position));
        ties._kjvWords.push_back(tiedWordsOf(sources.back()));
    }
    ties._verses.resize(std::size_t(kBibleBookCount));
    const auto numbersOfBook = [&sources](int position) { return englishNumbersOf(sources[std::size_t(position)]); };
    for (const HebrewBook &book : readHebrewBible(npm, numbersOfBook)) {
        // Counted in the Hebrew's own numbering, where the title still has verses of its own; in
        // the King James numbering its words are part of verse 1.
        const std::map<int, std::size_t> titles =
            book.position == kPsalmsPosition ? titleNumbersOf(book.own) : std::map<int, std::size_t>{};
        Verses &verses = ties._verses[std::size_t(book.position)];
        for (const OriginalVerse &verse : book.kjv) {
            OriginalOfVerse &original = verses[{verse.chapter, verse.verse}];
            original.renumbered = verse.renumbered;
            for (const OriginalWord &word : verse.words)
                if (!word.strong.empty())
                    original.original.numbers.push_back(word.strong);
            if (const auto title = titles.find(verse.chapter); title != titles.end() && verse.verse == 1)
                original.original.titleNumbers = title->second;
        }
    }
    // A second pass, since the Hebrew ties need the verses filled in above.
    for (int position = 0; position < kBibleBookCount; ++position) {
        const bool hebrew = position < kOldTestamentBookCount;
        for (const auto &[place, words] : ties._kjvWords[std::size_t(position)]) {
            if (hebrew) {
                // A KJV verse with no Hebrew verse under its number adds nothing to the counts.
                if (const OriginalOfVerse *original = ties.verseAt(position, place))
                    ties._hebrew.add(words, original->original.numbers);
                continue;
            }
            OriginalOfVerse &greek = ties._verses[std::size_t(position)][place];
            greek.original.numbers = numbersOf(words);
            ties._greek.add(words, greek.original.numbers);
        }
    }
    return ties;
}

// The pointer leads into this object's own storage, so it must not outlive it. The reading above
// also uses it while the object is still being filled.
const OriginalOfVerse *OriginalTies::verseAt(int position, const std::pair<int, int> &place) const
{
    if (position < 0 || std::size_t(position) >= _verses.size())
        return nullptr;
    const auto &book = _verses[std::size_t(position)];
    const auto found = book.find(place);
    return found == book.end() ? nullptr : &found->second;
}

// A missing verse and a verse without words both give an empty list; the shared static one lets a
// reference be returned either way.
const std::vector<TiedWord> &OriginalTies::kjvWordsAt(int position, const std::pair<int, int> &place) const
{
    static const std::vector<TiedWord> none;
    if (position < 0 || std::size_t(position) >= _kjvWords.size())
        return none;
    const auto &book = _kjvWords[std::size_t(position)];
    const auto found = book.find(place);
    return found == book.end() ? none : found->second;
}

// Splits at the same position as the reading above, so a book is answered from the counts it was
// added to.
const TieCounts &OriginalTies::kjv(int position) const
{
    return position < kOldTestamentBookCount ? _hebrew : _greek;
}

} // namespace lectorio::bible_import
