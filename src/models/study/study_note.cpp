/*
 * Makes edited copies of study notes and moves notes to and from JSON. The content is handled as
 * plain text here, so its own JSON is neither parsed nor checked.
 */
#include "models/study/study_note.h"

namespace lectorio {

StudyNote StudyNote::copyWith(const Changes &changes) const
{
    StudyNote out = *this;
    if (changes.id) out.id = *changes.id;
    if (changes.title) out.title = *changes.title;
    if (changes.content) out.content = *changes.content;
    // Replaces the whole list without merging; a given empty list removes every topic.
    if (changes.topicIds) out.topicIds = *changes.topicIds;
    // The update time is not advanced by itself, so a caller that edits the text must pass a new
    // one.
    if (changes.updatedAt) out.updatedAt = *changes.updatedAt;
    return out;
}

StudyNote StudyNote::fromJson(const Json &json)
{
    return StudyNote{
        .id = json::requireString(json, "id"),
        .passageId = json::requireString(json, "passageId"),
        .title = json::requireString(json, "title"),
        .content = json::requireString(json, "content"),
        .topicIds = json::requireStringList(json, "topicIds"),
        .createdAt = json::requireInt(json, "createdAt"),
        .updatedAt = json::requireInt(json, "updatedAt"),
    };
}

Json StudyNote::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["passageId"] = passageId;
    out["title"] = title;
    out["content"] = content;
    out["topicIds"] = topicIds;
    out["createdAt"] = createdAt;
    out["updatedAt"] = updatedAt;
    return out;
}

} // namespace lectorio
