/*
 * Names the files of a study source and reads their verses back as words with the Strong's numbers
 * they are tied to. `tiedWordsOf` parses the USFM and keys the words by chapter and verse;
 * `englishNumbersOf` reduces that same result to a set of numbers per verse, so both agree on
 * which verses exist.
 */
#include "study_source_verses.h"

#include "services/bible/bible_book_table.h"
#include "services/word_study/study_letters.h"
#include "services/word_study/usfm_source_book.h"

namespace lectorio::bible_import {
namespace {

// The bytes of a verse's leading superscription, "[…]", brackets included.
quint32 titleBytesOf(const QString &text)
{
    if (!text.startsWith(QLatin1Char('[')))
        return 0;
    const qsizetype end = text.indexOf(QLatin1Char(']'));
    // Counted in UTF-8 bytes because the result is added to `textStart` and compared with token
    // offsets: "[é]" is three characters but four bytes. A bracket left open gives no title.
    return end < 0 ? 0 : quint32(text.left(end + 1).toUtf8().size());
}

} // namespace

std::string studySourceFileName(int position, std::string_view suffix)
{
    // Position 0 gives 02 and 38 gives 40; from 39 on the second offset applies, giving 70, up to
    // 96 for position 65.
    const int number = position < kOldTestamentBookCount ? position + 2 : position + 31;
    return (number < 10 ? "0" : "") + std::to_string(number) + "-" + bibleBookTable()[std::size_t(position)].usfm +
           std::string(suffix) + ".usfm";
}

std::map<std::pair<int, int>, std::vector<TiedWord>> tiedWordsOf(std::string_view usfm)
{
    const auto book = parseUsfmBook(QString::fromUtf8(usfm.data(), qsizetype(usfm.size())));
    std::map<std::pair<int, int>, std::vector<TiedWord>> verses;
    for (qsizetype i = 0; i < book->verseCount(); ++i) {
        const ParsedUsfmBook::Verse &verse = book->verseAt(i);
        // Creates the verse even when it has no tokens, and a verse number met twice gathers its
        // words in one list.
        std::vector<TiedWord> &words = verses[{verse.chapter, verse.verse}];
        const quint32 titleEnd = verse.textStart + titleBytesOf(book->verseText(verse));
        for (quint32 t = verse.firstToken; t < verse.firstToken + verse.tokenCount; ++t) {
            const ParsedUsfmBook::Token &token = book->tokenAt(t);
            // A token whose surface is interned is not placed by `surfaceStart`, so it is not
            // taken for part of the title.
            const bool title = token.surfaceLength != ParsedUsfmBook::kInterned && token.surfaceStart < titleEnd;
            words.push_back({book->string(token.normalized), book->string(token.strong).toStdString(), title,
                             trimmedToStudyLetters(book->surface(token)).trimmed()});
        }
    }
    return verses;
}

EnglishNumbers englishNumbersOf(std::string_view usfm)
{
    EnglishNumbers numbers;
    for (const auto &[place, words] : tiedWordsOf(usfm)) {
        std::set<std::string> &verse = numbers[place];
        for (const TiedWord &word : words)
            if (!word.strong.empty())
                verse.insert(word.strong);
    }
    return numbers;
}

} // namespace lectorio::bible_import
