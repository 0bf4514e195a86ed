/*
 * Converts an analysis of several references between JSON and its result type, and ties the
 * reference labels in an answer back to the labels that were sent. Labels may return with other
 * spacing, dashes or verse ends, so matching compares normalised forms first and then only the
 * part before the dash. Both the text lookup and the relabelling of a result go through that one
 * matcher. Dimensions, evidence and target highlights of each reference are left to the shared
 * reference weight helpers.
 */
#include "models/analysis/multi_reference_weight.h"

#include "models/analysis/analysis_json_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lectorio {
namespace {


// Covers the Unicode hyphens and dashes from U+2010 to U+2015 and the minus sign U+2212.
bool isDashToNormalise(QChar c) { return (c.unicode() >= 0x2010 && c.unicode() <= 0x2015) || c.unicode() == 0x2212; }

// Expects text that _norm has already treated, since it looks for the plain hyphen alone.
QString beforeFirstDash(const QString &normalised)
{
    const qsizetype dash = normalised.indexOf(QLatin1Char('-'));
    return dash < 0 ? normalised : normalised.left(dash);
}

QList<int> refNumbersOf(const Json &entry)
{
    QList<int> refs;
    const Json *list = analysis_json::listAt(entry, "refs");
    if (!list)
        return refs;
    for (const Json &value : *list) {
        if (value.is_null())
            continue;
        // Null elements are skipped, but a string such as "2" throws and fails the whole reading.
        if (!value.is_number())
            throw JsonError(std::string("refs: expected number, got ") + json::typeNameOf(value));
        const double rounded = std::round(value.get<double>());
        // Numbers below 1 after rounding, or beyond int, are dropped; the check has to precede the
        // cast. 1.5 becomes 2, 0.4 becomes 0 and is left out.
        if (rounded > 0 && rounded <= double(std::numeric_limits<int>::max()))
            refs.append(int(rounded));
    }
    return refs;
}

QList<SourceMultiHighlight> sourceHighlightsOf(const Json &answer)
{
    QList<SourceMultiHighlight> highlights;
    if (const Json *list = analysis_json::listAt(answer, "source_highlights"))
        for (const Json &entry : *list) {
            if (!entry.is_object())
                continue;
            SourceMultiHighlight highlight{analysis_json::trimmedText(entry, "text"), analysis_json::trimmedText(entry, "dimension"), refNumbersOf(entry)};
            // Only the text is required; a highlight with an empty dimension or no reference
            // numbers is kept.
            if (!highlight.text.isEmpty())
                highlights.append(std::move(highlight));
        }
    return highlights;
}

PerReference perReferenceOf(const Json &entry)
{
    return PerReference{analysis_json::trimmedText(entry, "ref"),          analysis_json::trimmedText(entry, "type"),
                        analysis_json::trimmedText(entry, "summary"),      reference_weight_json::dimensionsOf(entry, "dimensions"),
                        reference_weight_json::highlightsOf(entry, "target_highlights"), reference_weight_json::evidenceOf(entry)};
}

} // namespace

namespace multi_reference_labels {

// Makes labels comparable: "1 John 3:16 – 18." becomes "1john3:16-18". The result serves
// comparison only and is not meant for display.
QString _norm(const QString &label)
{
    QString out;
    out.reserve(label.size());
    for (const QChar c : label.toLower()) {
        if (c.isSpace())
            continue;
        out += isDashToNormalise(c) ? QLatin1Char('-') : c;
    }
    // Loops because several closing marks may follow each other, as in "3:16.;".
    while (!out.isEmpty() && (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(',')) || out.endsWith(QLatin1Char(';'))))
        out.chop(1);
    return out;
}

QString _opening(const QString &label) { return beforeFirstDash(_norm(label)); }

} // namespace multi_reference_labels

std::optional<QString> matchSentRefLabel(const QStringList &candidates, const QString &label)
{
    using namespace multi_reference_labels;
    const QString normalised = _norm(label);
    // Returns the candidate's own spelling, not the label's, so callers can use it as a key. The
    // first candidate that matches either way wins.
    for (const QString &candidate : candidates)
        if (candidate == label || _norm(candidate) == normalised)
            return candidate;
    // Second pass for labels whose verse end differs: "John 3:16" finds "John 3:16-18".
    const QString opening = _opening(label);
    std::optional<QString> only;
    for (const QString &candidate : candidates) {
        if (beforeFirstDash(_norm(candidate)) != opening)
            continue;
        // Two candidates with the same opening make the choice ambiguous. With "John 3:16-17" and
        // "John 3:16-18" sent, "John 3:16" gets none instead of a guess.
        if (only)
            return std::nullopt;
        only = candidate;
    }
    return only;
}

QString multiRefText(const QMap<QString, QString> &textByLabel, const QString &label)
{
    // The map's keys are the candidates, so a match is certain to be present; a label without one
    // gives an empty text.
    const std::optional<QString> key = matchSentRefLabel(textByLabel.keys(), label);
    return key ? textByLabel.value(*key) : QString();
}

MultiReferenceWeight MultiReferenceWeight::fromJson(const Json &answer)
{
    json::requireObject(answer, "multi-reference weight");
    MultiReferenceWeight weight;
    // Without an aggregate the summary and dimensions stay empty, and the references are still
    // read.
    if (const Json *aggregate = json::optionalObjectAt(answer, "aggregate")) {
        weight.summary = analysis_json::trimmedText(*aggregate, "summary");
        weight.dimensions = reference_weight_json::dimensionsOf(*aggregate, "dimensions");
    }
    weight.sourceHighlights = sourceHighlightsOf(answer);
    if (const Json *list = analysis_json::listAt(answer, "references"))
        for (const Json &entry : *list)
            if (entry.is_object())
                weight.references.append(perReferenceOf(entry));
    return weight;
}

Json MultiReferenceWeight::toJson() const
{
    Json answer = Json::object();
    answer["aggregate"] = Json{{"summary", summary}, {"dimensions", reference_weight_json::dimensionsJson(dimensions)}};
    Json highlights = Json::array();
    for (const SourceMultiHighlight &highlight : sourceHighlights) {
        Json refNumbers = Json::array();
        for (const int ref : highlight.refs)
            refNumbers.push_back(ref);
        highlights.push_back(Json{{"text", highlight.text}, {"dimension", highlight.dimension}, {"refs", std::move(refNumbers)}});
    }
    answer["source_highlights"] = std::move(highlights);
    Json references = Json::array();
    for (const PerReference &reference : this->references)
        references.push_back(Json{{"ref", reference.ref},
                                  {"type", reference.type},
                                  {"summary", reference.summary},
                                  {"dimensions", reference_weight_json::dimensionsJson(reference.dimensions)},
                                  {"target_highlights", reference_weight_json::highlightsJson(reference.targetHighlights)},
                                  {"evidence", reference_weight_json::evidenceJson(reference.evidence)}});
    answer["references"] = std::move(references);
    return answer;
}

MultiReferenceWeight MultiReferenceWeight::withSentLabels(const QStringList &sentLabels) const
{
    const bool allSent = std::all_of(references.begin(), references.end(),
                                     [&sentLabels](const PerReference &reference) { return sentLabels.contains(reference.ref); });
    // When each label is already a sent one, matching is skipped and the result returned as it is.
    if (allSent)
        return *this;
    MultiReferenceWeight relabelled = *this;
    // A label without a clear match keeps its own text, so no reference is lost.
    for (PerReference &reference : relabelled.references)
        reference.ref = matchSentRefLabel(sentLabels, reference.ref).value_or(reference.ref);
    return relabelled;
}

} // namespace lectorio
