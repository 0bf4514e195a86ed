/*
 * Reads the summary object of the sermon ingest into plain texts, text lists and raw object lists.
 * Text lists are normalised element by element, whereas object lists are copied unchanged so that
 * every key they came with is still there when the envelope is encoded.
 */
#include "features/journal/domain/journal_summary.h"

#include "features/journal/domain/journal_envelope_fields.h"

#include <QLocale>

namespace lectorio {
namespace {

// A list element as text: a number in its shortest form ("5", not "5.0"), null empty.
QString summaryElementText(const Json &value)
{
    // Gives an empty text, which summaryTextList then drops.
    if (value.is_null())
        return {};
    if (value.is_string())
        return json::toQString(value);
    if (value.is_number_integer())
        return QString::fromStdString(value.dump());
    // The shortest form that still reads back as the same number: 5.0 gives "5" and 2.5 gives
    // "2.5".
    if (value.is_number_float())
        return QString::number(value.get<double>(), 'g', QLocale::FloatingPointShortest);
    // What remains, such as true or a nested object, is shown as its JSON text.
    return json::dump(value);
}

QStringList summaryTextList(const Json &object, const char *key)
{
    QStringList out;
    // Looks the key up directly so that a value of another type gives an empty list instead of an
    // error.
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        return out;
    for (const Json &element : *found)
        if (QString text = summaryElementText(element).trimmed(); !text.isEmpty())
            out.push_back(std::move(text));
    return out;
}

QList<Json> summaryObjectList(const Json &object, const char *key)
{
    QList<Json> out;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        return out;
    // Elements that are no objects are dropped; the rest keep their order and may repeat.
    for (const Json &element : *found)
        if (element.is_object())
            out.push_back(element);
    return out;
}

} // namespace

JournalSummary JournalSummary::fromJson(const Json &object)
{
    json::requireObject(object, "summary");
    return JournalSummary{.title = journalTrimmedText(object, "title"),
                          .summary = journalTrimmedText(object, "summary"),
                          .keyPoints = summaryTextList(object, "key_points"),
                          .scriptureReferences = summaryTextList(object, "scripture_references"),
                          .themes = summaryTextList(object, "themes"),
                          .application = journalTrimmedText(object, "application"),
                          .references = summaryObjectList(object, "references"),
                          .citations = summaryObjectList(object, "citations"),
                          .words = summaryObjectList(object, "words"),
                          .topics = summaryObjectList(object, "topics"),
                          .mainText = journalTrimmedText(object, "main_text")};
}

} // namespace lectorio
