/*
 * Turns notes, verse addresses and appearances into JSON and back, and makes verse addresses
 * hashable. An appearance holds its note only by noteId and nests its verses through VerseRef, so
 * a change to the keys of VerseRef also changes stored appearances.
 */
#include "models/study/verse_note.h"

#include <QHashFunctions>

namespace lectorio {

VerseNote VerseNote::copyWith(const Changes &changes) const
{
    VerseNote out = *this;
    if (changes.title) out.title = *changes.title;
    if (changes.content) out.content = *changes.content;
    // Presence is tested, not content: an empty list that is given clears the note's topics, while
    // no list keeps them.
    if (changes.topicIds) out.topicIds = *changes.topicIds;
    // Once set, the edit time can be replaced but not taken away, so a copy of an edited note
    // never looks unedited.
    if (changes.updatedAt) out.updatedAt = changes.updatedAt;
    return out;
}

VerseNote VerseNote::fromJson(const Json &json)
{
    return VerseNote{
        .id = json::requireString(json, "id"),
        .title = json::requireString(json, "title"),
        .content = json::requireString(json, "content"),
        .topicIds = json::stringListOr(json, "topicIds"),
        .createdAt = json::requireInt(json, "createdAt"),
        .updatedAt = json::optionalInt(json, "updatedAt"),
    };
}

Json VerseNote::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["title"] = title;
    out["content"] = content;
    out["topicIds"] = topicIds;
    out["createdAt"] = createdAt;
    out["updatedAt"] = updatedAt;
    return out;
}

VerseRef VerseRef::fromJson(const Json &json)
{
    return VerseRef{
        .bookId = json::requireString(json, "bookId"),
        .chapter = json::requireInt32(json, "chapter"),
        .verse = json::requireInt32(json, "verse"),
    };
}

Json VerseRef::toJson() const
{
    Json out = Json::object();
    out["bookId"] = bookId;
    out["chapter"] = chapter;
    out["verse"] = verse;
    return out;
}

size_t qHash(const VerseRef &ref, size_t seed) noexcept
{
    // Hashes the same three fields that operator== compares, as equal addresses must hash alike. A
    // field added to VerseRef may be left out here, but one that equality ignores must not be
    // added.
    return qHashMulti(seed, ref.bookId, ref.chapter, ref.verse);
}

VerseNoteAppearance VerseNoteAppearance::fromJson(const Json &json)
{
    return VerseNoteAppearance{
        .id = json::requireString(json, "id"),
        .noteId = json::requireString(json, "noteId"),
        .verses = json::requireList(json, "verses", VerseRef::fromJson),
        .createdAt = json::requireInt(json, "createdAt"),
    };
}

Json VerseNoteAppearance::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["noteId"] = noteId;
    out["verses"] = json::toJsonArray(verses);
    out["createdAt"] = createdAt;
    return out;
}

} // namespace lectorio
