/*
 * Joins the tag counts per book with the study figures into the two corpora of the lexeme index.
 * The counts are turned round once, from number by book to book by number, and both corpora read
 * that table. A book's testament decides where its words count, a number's first letter where its
 * lemma goes.
 */
#include "lexeme_index_writer.h"

namespace lectorio::bible_import {
namespace {

using Json = nlohmann::ordered_json;

using BookCounts = std::map<std::string, Json>; // number -> {book: word groups}

// Every book that carries a number, whichever testament, so "b" adds up to "t".
BookCounts lexemeBookCountsOf(const std::vector<LexemeIndexBook> &books)
{
    BookCounts perBook;
    for (const LexemeIndexBook &book : books)
        for (const auto &[number, count] : book.groupCounts)
            if (count > 0)
                perBook[number][book.id] = count;
    return perBook;
}

Json lexemeCorpusOf(const std::vector<LexemeIndexBook> &books, const BookCounts &perBook, const Json &strongs,
                    bool newTestament)
{
    const char prefix = newTestament ? 'G' : 'H';
    Json order = Json::array();
    Json words = Json::object();
    long long totalWords = 0;
    for (const LexemeIndexBook &book : books) {
        if (book.newTestament != newTestament)
            continue;
        order.push_back(book.id);
        long long references = 0;
        // A book with {G25: 3, G26: 4} has 7 references; the numbers' letters are not looked at
        // here.
        for (const auto &[number, count] : book.groupCounts)
            references += count;
        words[book.id] = references;
        totalWords += references;
    }
    Json lemmas = Json::object();
    for (const auto &[number, figures] : strongs.items()) {
        // The test for empty comes first, as front() on an empty string is undefined.
        if (number.empty() || number.front() != prefix)
            continue;
        const auto counted = perBook.find(number);
        // A number no book carries keeps its lemma, with an empty "b"; a missing "t" or "v" reads
        // as 0.
        lemmas[number] = {{"n", figures.value("t", 0)},
                          {"v", figures.value("v", 0)},
                          {"b", counted == perBook.end() ? Json::object() : counted->second},
                          {"f", Json::array()}};
    }
    return {{"totalWords", totalWords}, {"order", std::move(order)}, {"books", std::move(words)}, {"lemmas", std::move(lemmas)}};
}

} // namespace

Json lexemeIndexOf(const std::vector<LexemeIndexBook> &books, const Json &strongIndex)
{
    const Json &strongs = strongIndex.at("strongs");
    const BookCounts perBook = lexemeBookCountsOf(books);
    return {{"corpora",
             {{"TAGNT", lexemeCorpusOf(books, perBook, strongs, true)},
              {"TAHOT", lexemeCorpusOf(books, perBook, strongs, false)}}}};
}

} // namespace lectorio::bible_import
