/*
 * Builds a chapter and its nested sections from JSON, with defaults for missing keys; the "roman"
 * value is read for its type check and then dropped.
 */
#include "models/confessions/confession_chapter.h"

#include "utils/json_numbers.h"

namespace lectorio {

ConfessionChapter ConfessionChapter::fromJson(const Json &object)
{
    json::requireObject(object, "chapter");
    ConfessionChapter c;
    c.number = json::intFieldOr(object, "number", 0);
    c.label = json::stringOr(object, "label");
    (void)json::optionalString(object, "roman");
    c.title = json::stringOr(object, "title");
    c.sections = json::optionalList(object, "sections", &ConfessionSection::fromJson);
    return c;
}

} // namespace lectorio
