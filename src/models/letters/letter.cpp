/*
 * Reads a catalogue row into a Letter and words its year for display.
 */
#include "models/letters/letter.h"

#include "utils/json_numbers.h"

namespace lectorio {

// Stops at the first bad key, so a caller gets a whole letter or an exception. "full_text_url" and
// "text_format" are checked but not kept: a row without "full_text_url" is rejected although
// Letter has no field for it.
Letter Letter::fromJson(const Json &row)
{
    json::requireObject(row, "letter");
    Letter l;
    l.id = json::requireString(row, "id");
    l.title = json::requireString(row, "title");
    l.shortTitle = json::optionalString(row, "short_title");
    l.author = json::requireString(row, "author");
    l.authorDates = json::optionalString(row, "author_dates");
    l.recipient = json::optionalString(row, "recipient");
    l.yearWritten = json::optionalIntField(row, "year_written");
    l.yearWrittenQualifier = json::optionalString(row, "year_written_qualifier");
    l.tradition = json::requireString(row, "tradition");
    l.subcategory = json::optionalString(row, "subcategory");
    l.description = json::optionalString(row, "description");
    (void)json::requireString(row, "full_text_url");
    (void)json::optionalString(row, "text_format");
    l.source = json::optionalString(row, "source");
    l.translator = json::optionalString(row, "translator");
    l.isPublicDomain = json::boolOr(row, "is_public_domain", true);
    return l;
}

std::optional<QString> Letter::formattedYear() const
{
    if (!yearWritten)
        return std::nullopt;
    const QString year = QString::number(*yearWritten);
    if (!yearWrittenQualifier || yearWrittenQualifier->isEmpty())
        return year;
    QString qualifier = *yearWrittenQualifier;
    // The check above has ruled out an empty qualifier, so index 0 exists. Just the first letter
    // changes: "not before" with 150 gives "Not before 150".
    qualifier[0] = qualifier[0].toUpper();
    return qualifier + QLatin1Char(' ') + year;
}

} // namespace lectorio
