#include "models/bible/bible_book_data.h"

namespace lectorio {

BibleBookData BibleBookData::fromJson(const Json &json)
{
    BibleBookData book;
    book.id = json::requireString(json, "id");
    // Checked so that a damaged file fails, though neither is kept.
    (void)json::required(json, "name", json::Type::String);
    (void)json::required(json, "translation", json::Type::String);
    book.chapters = json::requireList(json, "chapters", &BibleChapterData::fromJson);
    return book;
}

} // namespace lectorio
