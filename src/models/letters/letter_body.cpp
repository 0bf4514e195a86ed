/*
 * Parses a letter's full text, with LetterBody::fromJson running LetterSection::fromJson on each
 * section, so one bad section fails the whole body.
 */
#include "models/letters/letter_body.h"

#include "utils/json_lenient.h"

namespace lectorio {

LetterSection LetterSection::fromJson(const Json &object)
{
    json::requireObject(object, "section");
    return LetterSection{json::requireString(object, "id"), json::optionalString(object, "label"),
                         json::textFormList(object, "paragraphs")};
}

// "translator", "recipient" and "year_written" are read for their type check alone and then
// dropped; a wrong type there still throws, though LetterBody has no field for them.
LetterBody LetterBody::fromJson(const Json &object)
{
    json::requireObject(object, "letter body");
    LetterBody b;
    b.id = json::requireString(object, "id");
    b.title = json::requireString(object, "title");
    b.author = json::requireString(object, "author");
    b.shortTitle = json::optionalString(object, "short_title");
    (void)json::optionalString(object, "translator");
    (void)json::optionalString(object, "recipient");
    (void)json::optionalInt(object, "year_written");
    b.sections = json::optionalList(object, "sections", &LetterSection::fromJson);
    return b;
}

} // namespace lectorio
