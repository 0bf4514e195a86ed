/*
 * Makes one letter collection document out of five built KJV books. writeApostolicLetters goes
 * through the table in fixtureLetters, loads each book and has letterObject cut it into sections;
 * the document is written once at the end, so a missing or malformed book throws before the output
 * is touched. The section ids letterObject makes must agree with those the table's references
 * name.
 */
#include "letter_fixture.h"

#include "import_files.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lectorio::bible_import {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// One row of the table: what the document says of a letter beyond the book's own text. The
// pointers refer to string literals, which live as long as the program. The letter and its body
// have separate ids that may differ, as Jude's "kjv-jude" and "jude-body" do.
struct FixtureLetter {
    const char *letterId;
    const char *bodyId;
    const char *bookId;
    const char *title;
    const char *shortTitle;
    const char *author;
    const char *recipient;
    int year;
    bool chapterSections; // one section per chapter, labelled "Chapter n"
    std::vector<const char *> topics;
    Json refs;
};

// A range inside one chapter, tied to the section of the letter that cites it. A single verse has
// equal ends: Romans 16:5 is 5, 5.
Json verseRef(const char *book, int chapter, int verseStart, int verseEnd, const char *section)
{
    return Json{{"book_id", book}, {"chapter_start", chapter}, {"verse_start", verseStart},
                {"verse_end", verseEnd}, {"section_id", section}};
}

std::vector<FixtureLetter> fixtureLetters()
{
    // The rows' order is the order of the letters in the document. Titus alone has a section per
    // chapter, so its references name "c1" and "c3" and all others "s1"; changing chapterSections
    // means changing these too. Json::array keeps a lone reference, as in 3 John, a list of one.
    return {
        {"kjv-philemon", "kjv-philemon", "philemon", "The Epistle of Paul to Philemon", "To Philemon",
         "Paul the Apostle", "Philemon", 61, false, {"forgiveness", "love"},
         Json::array({verseRef("colossians", 4, 7, 9, "s1"), verseRef("romans", 16, 5, 5, "s1")})},
        {"kjv-2john", "kjv-2john", "2-john", "The Second Epistle of John", "2 John", "John the Apostle",
         "The elect lady and her children", 90, false, {"love", "truth"},
         Json::array({verseRef("1-john", 4, 2, 3, "s1"), verseRef("john", 13, 34, 35, "s1")})},
        {"kjv-3john", "kjv-3john", "3-john", "The Third Epistle of John", "3 John", "John the Apostle", "Gaius",
         90, false, {"hospitality"}, Json::array({verseRef("romans", 16, 23, 23, "s1")})},
        {"kjv-jude", "jude-body", "jude", "The General Epistle of Jude", "Jude", "Jude", "Them that are called",
         65, false, {"faith"},
         Json::array({verseRef("genesis", 5, 18, 24, "s1"), verseRef("2-peter", 2, 4, 6, "s1")})},
        {"kjv-titus", "kjv-titus", "titus", "The Epistle of Paul to Titus", "To Titus", "Paul the Apostle", "Titus",
         63, true, {"grace", "church"},
         Json::array({verseRef("1-timothy", 3, 1, 7, "c1"), verseRef("ephesians", 2, 8, 9, "c3")})},
    };
}

Json readJson(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // Tested before parsing, so that a missing book is reported by its path and not as a syntax
    // error in empty input.
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return Json::parse(in);
}

Json paragraphsOf(const Json &chapter)
{
    Json paragraphs = Json::array();
    // Only the text is kept. A paragraph's place equals its verse number as long as the chapter
    // file skips no verse.
    for (const Json &verse : chapter.at("verses"))
        paragraphs.push_back(verse.at("text"));
    return paragraphs;
}

Json letterObject(const FixtureLetter &letter, const Json &book)
{
    Json sections = Json::array();
    for (const Json &chapter : book.at("chapters")) {
        const int number = chapter.at("number").get<int>();
        // With chapterSections the three chapters of Titus become "c1" to "c3". Otherwise the
        // first chapter opens "s1", which has no label, and any later chapter adds its paragraphs
        // to it, so the letter stays one section however many chapters the book has.
        if (letter.chapterSections)
            sections.push_back(Json{{"id", "c" + std::to_string(number)},
                                    {"label", "Chapter " + std::to_string(number)},
                                    {"paragraphs", paragraphsOf(chapter)}});
        else if (sections.empty())
            sections.push_back(Json{{"id", "s1"}, {"paragraphs", paragraphsOf(chapter)}});
        else
            for (const Json &paragraph : paragraphsOf(chapter))
                sections.back()["paragraphs"].push_back(paragraph);
    }
    Json topics = Json::array();
    for (const char *topic : letter.topics)
        topics.push_back(topic);
    // Each inner list is a text and a value, which makes nlohmann build an object and not an
    // array. The body repeats the title, author, recipient and year under its own id, all from the
    // same row, so the two cannot disagree.
    const Json body{{"id", letter.bodyId},       {"title", letter.title},         {"short_title", letter.shortTitle},
                    {"author", letter.author},   {"recipient", letter.recipient}, {"year_written", letter.year},
                    {"sections", sections}};
    return Json{{"id", letter.letterId},
                {"title", letter.title},
                {"short_title", letter.shortTitle},
                {"author", letter.author},
                {"recipient", letter.recipient},
                {"year_written", letter.year},
                {"year_written_qualifier", "circa"},
                {"tradition", "Apostolic"},
                {"source", "King James Version (1769)"},
                {"full_text_url", ""},
                {"is_public_domain", true},
                {"scripture_refs", letter.refs},
                {"topics", topics},
                {"body", body}};
}

} // namespace

void writeApostolicLetters(const fs::path &assets, const fs::path &out)
{
    const fs::path books = assets / "bible" / "translations" / "kjv" / "books";
    Json letters = Json::array();
    // The book id is also the file name, so "2-john" reads 2-john.json.
    for (const FixtureLetter &letter : fixtureLetters())
        letters.push_back(letterObject(letter, readJson(books / (std::string(letter.bookId) + ".json"))));
    const Json document{{"meta", {{"id", "apostolic"}, {"name", "Sample Letters of the Apostles"}, {"author", "The Apostles"},
                                  {"tradition", "Apostolic"}, {"period", "1st century"},
                                  {"description", "A sample collection: the short letters of the New Testament "
                                                  "in the King James Version."},
                                  {"source", "King James Version (1769)"}}},
                        {"letters", letters}};
    // Indented by one space a level, unlike the compact insight files.
    writeImportFile(out, document.dump(1));
}

} // namespace lectorio::bible_import
