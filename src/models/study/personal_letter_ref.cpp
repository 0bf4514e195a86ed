/*
 * Reads and writes two kinds of user data on letters: links to passages and topic tags on
 * sections. Both store their creation time as ISO 8601 text and leave out optional section keys
 * that have no value instead of writing null.
 */
#include "models/study/personal_letter_ref.h"

#include "utils/iso_date_time.h"

namespace lectorio {

// The section id and label are both optional here, since a link may belong to the letter as a
// whole. They are read independently, so one can be present without the other.
PersonalLetterRef PersonalLetterRef::fromJson(const Json &json)
{
    return PersonalLetterRef{
        .id = json::requireString(json, "id"),
        .letterId = json::requireString(json, "letterId"),
        .bookId = json::requireString(json, "bookId"),
        .chapterStart = json::requireInt32(json, "chapterStart"),
        .verseStart = json::requireInt32(json, "verseStart"),
        .chapterEnd = json::requireInt32(json, "chapterEnd"),
        .verseEnd = json::requireInt32(json, "verseEnd"),
        .sectionId = json::optionalString(json, "sectionId"),
        .sectionLabel = json::optionalString(json, "sectionLabel"),
        .createdAt = json::requireDateTime(json, "createdAt"),
    };
}

Json PersonalLetterRef::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["letterId"] = letterId;
    out["bookId"] = bookId;
    out["chapterStart"] = chapterStart;
    out["verseStart"] = verseStart;
    out["chapterEnd"] = chapterEnd;
    out["verseEnd"] = verseEnd;
    // Tests presence, not content: an empty string that is set is still written.
    if (sectionId)
        out["sectionId"] = *sectionId;
    if (sectionLabel)
        out["sectionLabel"] = *sectionLabel;
    out["createdAt"] = toIso8601String(createdAt);
    return out;
}

// Unlike a passage link, a topic tag requires its section id; only the label may be missing.
PersonalLetterTopic PersonalLetterTopic::fromJson(const Json &json)
{
    return PersonalLetterTopic{
        .id = json::requireString(json, "id"),
        .letterId = json::requireString(json, "letterId"),
        .sectionId = json::requireString(json, "sectionId"),
        .sectionLabel = json::optionalString(json, "sectionLabel"),
        .topicId = json::requireString(json, "topicId"),
        .createdAt = json::requireDateTime(json, "createdAt"),
    };
}

Json PersonalLetterTopic::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["letterId"] = letterId;
    out["sectionId"] = sectionId;
    if (sectionLabel)
        out["sectionLabel"] = *sectionLabel;
    out["topicId"] = topicId;
    out["createdAt"] = toIso8601String(createdAt);
    return out;
}

} // namespace lectorio
