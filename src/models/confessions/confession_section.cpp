/*
 * Parses a section of a confession and serves its text, its citations and a search over them. The
 * modern wording is optional, and the body falls back to the original text where it is missing.
 * "section" and "proofNoteIds" are read for their types alone.
 */
#include "models/confessions/confession_section.h"

#include "utils/json_numbers.h"

#include <QSet>
#include <QStringList>

namespace lectorio {

ConfessionSection ConfessionSection::fromJson(const Json &object)
{
    json::requireObject(object, "section");
    ConfessionSection s;
    s.id = json::stringOr(object, "id");
    s.label = json::stringOr(object, "label");
    s.title = json::stringOr(object, "title");
    s.chapter = json::intFieldOr(object, "chapter", 0);
    (void)json::optionalInt(object, "section");
    s.text = json::stringOr(object, "text");
    if (auto modern = json::optionalString(object, "modernText"))
        s.modernText = modern->trimmed();
    (void)json::optionalList(object, "proofNoteIds", [](const Json &id) {
        // A number with a fraction part, even 3.0, is refused. The returned 0 is a filler, as the
        // resulting list is dropped.
        if (!id.is_number_integer())
            throw JsonError(std::string("expected integer, got ") + json::typeNameOf(id));
        return 0;
    });
    s.proofTexts = json::optionalList(object, "proofTexts", &ConfessionProofText::fromJson);
    return s;
}

// Blank modern text is stored as an empty string, so being set is not enough.
bool ConfessionSection::hasModernText() const { return modernText && !modernText->trimmed().isEmpty(); }

QString ConfessionSection::bodyText(bool modern) const
{
    return modern && hasModernText() ? *modernText : text;
}

QList<ConfessionProofText> ConfessionSection::uniqueProofTexts() const
{
    QList<ConfessionProofText> out;
    QSet<QString> seen;
    for (const auto &p : proofTexts) {
        // The first proof text with a citation stays and keeps its place. Those without any
        // citation share the empty one and shrink to a single entry.
        if (!seen.contains(p.citation)) {
            seen.insert(p.citation);
            out.push_back(p);
        }
    }
    return out;
}

bool ConfessionSection::matchesQuery(const QString &query) const
{
    const QString needle = query.trimmed();
    // A blank query filters nothing out.
    if (needle.isEmpty())
        return true;
    QStringList citations;
    for (const auto &p : proofTexts)
        citations << p.citation;
    // The spaces keep the end of one field from running into the next. The modern wording is not
    // searched.
    const QString haystack = label + QLatin1Char(' ') + title + QLatin1Char(' ') + text + QLatin1Char(' ')
                           + citations.join(QLatin1Char(' '));
    return haystack.contains(needle, Qt::CaseInsensitive);
}

} // namespace lectorio
