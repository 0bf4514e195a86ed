/*
 * Reads single fields of an analysis answer, so that its readers treat absent, null and mistyped
 * values alike.
 */
#include "models/analysis/analysis_json_fields.h"

#include "utils/json_lenient.h"

#include <QStringList>

namespace lectorio::analysis_json {

QString trimmedText(const Json &object, std::string_view key) { return json::stringOr(object, key).trimmed(); }

const Json *listAt(const Json &object, std::string_view key)
{
    const auto it = object.find(key);
    // Points into object itself, so the result is valid only while that object lives unchanged.
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

const Json *evidenceOf(const Json &answer) { return json::optionalObjectAt(answer, "evidence"); }

QString evidenceText(const Json *evidence, std::string_view key)
{
    if (!evidence)
        return {};
    const auto it = evidence->find(key);
    if (it == evidence->end() || it->is_null())
        return {};
    if (!it->is_array())
        return json::textForm(*it).trimmed();
    QStringList parts;
    // Elements are joined untrimmed, and an empty list gives an empty text.
    for (const Json &element : *it)
        parts << json::textForm(element);
    return parts.join(QStringLiteral(", "));
}

} // namespace lectorio::analysis_json
