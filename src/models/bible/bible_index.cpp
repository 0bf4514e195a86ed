/*
 * Reads a book list; translation must be present as a string, though it is checked and not kept.
 */
#include "models/bible/bible_index.h"

namespace lectorio {

BibleIndex BibleIndex::fromJson(const Json &json)
{
    BibleIndex index;
    index.id = json::requireString(json, "id");
    (void)json::required(json, "translation", json::Type::String);
    index.books = json::requireList(json, "books", &BibleBookMeta::fromJson);
    return index;
}

} // namespace lectorio
