/*
 * Turns an analysis answer in JSON into a ReferenceWeight and back, and supplies the labels and
 * colours of its dimensions and evidence rows. Reading runs from fromJson through the
 * reference_weight_json readers, which pass over entries lacking their key or text and put
 * dimensions in order of percent. Writing uses the same JSON keys as reading, so what toJson
 * produces can be read again. Two constant tables, one for dimensions and one for evidence, supply
 * the known keys and their labels.
 */
#include "models/analysis/reference_weight.h"

#include "models/analysis/analysis_json_fields.h"
#include "utils/enum_names.h"

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

struct DimensionStyle {
    const char *key;
    const char *label;
    quint32 color;
};

// Keys are matched exactly. A key that is not listed here still works: it gets a label made from
// itself and the grey below.
constexpr std::array<DimensionStyle, 8> kDimensionStyles{{
    {"verbal", "Verbal echo", 0xFF3B82F6},
    {"theme", "Shared theme", 0xFF14B8A6},
    {"typology", "Typology", 0xFFF59E0B},
    {"doctrine", "Doctrine", 0xFF6366F1},
    {"narrative", "Narrative / event", 0xFF22C55E},
    {"prophecy", "Prophecy / fulfillment", 0xFFA855F7},
    {"contrast", "Contrast", 0xFFEF4444},
    {"structure", "Structure", 0xFFF97316},
}};

constexpr quint32 kUnknownDimensionColor = 0xFF7F8C8D;

// The result points into the constant table, so it stays valid for the whole run. nullptr means an
// unknown key, which both callers handle; case counts, so "Theme" does not find "theme".
const DimensionStyle *styleOf(const QString &key)
{
    for (const DimensionStyle &style : kDimensionStyles)
        if (key == QLatin1String(style.key))
            return &style;
    return nullptr;
}

ReferenceWeightDimension readDimension(const Json &object)
{
    using namespace analysis_json;
    ReferenceWeightDimension dimension;
    dimension.key = trimmedText(object, "key");
    dimension.label = trimmedText(object, "label");
    // An answer may leave the label out: "theme" then becomes "Shared theme", and an unlisted
    // "irony" becomes "Irony".
    if (dimension.label.isEmpty())
        dimension.label = referenceDimensionLabel(dimension.key);
    dimension.percent = reference_weight_json::roundedPercent(object, "percent");
    dimension.note = trimmedText(object, "note");
    return dimension;
}

} // namespace

QString rwOverlapText(RwOverlap overlap)
{
    // Listed in the order in which RwOverlap declares its values, so a new value needs its name at
    // the matching place.
    static constexpr std::array<const char *, 2> names{"skip", "carve"};
    return enumText("RwOverlap", names, overlap);
}

const std::array<EvidenceField, 5> &referenceEvidenceFields()
{
    static constexpr std::array<EvidenceField, 5> fields{{
        {"lexical", "Lexical / wording"},
        {"structural", "Literary structure"},
        {"intertextual", "Intertextual use"},
        {"theological", "Theology"},
        {"historical", "Historical reading"},
    }};
    return fields;
}

QString referenceDimensionLabel(const QString &key)
{
    if (key.isEmpty())
        return {};
    if (const DimensionStyle *style = styleOf(key))
        return QString::fromUtf8(style->label);
    return key.left(1).toUpper() + key.mid(1);
}

quint32 referenceDimensionColor(const QString &key)
{
    const DimensionStyle *style = styleOf(key);
    return style ? style->color : kUnknownDimensionColor;
}

namespace reference_weight_json {

int roundedPercent(const Json &object, std::string_view key)
{
    const Json *value = json::optional(object, key, json::Type::Number);
    if (!value)
        return 0;
    // Clamped while still a double, so the conversion to int cannot go out of range: 72.5 gives
    // 73, 140 gives 100 and -3 gives 0.
    return int(std::round(std::clamp(value->get<double>(), 0.0, 100.0)));
}

QList<ReferenceWeightDimension> dimensionsOf(const Json &object, std::string_view key)
{
    QList<ReferenceWeightDimension> dimensions;
    // Entries that are not objects, or whose key is empty, are passed over and do not fail the
    // whole answer.
    if (const Json *list = analysis_json::listAt(object, key))
        for (const Json &entry : *list)
            if (entry.is_object())
                if (ReferenceWeightDimension dimension = readDimension(entry); !dimension.key.isEmpty())
                    dimensions.append(std::move(dimension));
    std::stable_sort(dimensions.begin(), dimensions.end(),
                     [](const ReferenceWeightDimension &a, const ReferenceWeightDimension &b) { return a.percent > b.percent; });
    return dimensions;
}

QList<ReferenceHighlight> highlightsOf(const Json &object, std::string_view key)
{
    using namespace analysis_json;
    QList<ReferenceHighlight> highlights;
    // Only the text is needed to keep a highlight. One without a dimension stays, and
    // referenceDimensionColor gives its empty key the grey.
    if (const Json *list = listAt(object, key))
        for (const Json &entry : *list)
            if (entry.is_object())
                if (ReferenceHighlight highlight{trimmedText(entry, "text"), trimmedText(entry, "dimension")};
                    !highlight.text.isEmpty())
                    highlights.append(std::move(highlight));
    return highlights;
}

QList<ReferenceEvidence> evidenceOf(const Json &answer)
{
    const Json *evidence = analysis_json::evidenceOf(answer);
    QList<ReferenceEvidence> rows;
    // Walks the fixed fields and not the answer's own keys, so the rows come out in one order
    // however the answer arranges them, and keys outside the table are ignored.
    for (const EvidenceField &field : referenceEvidenceFields())
        if (QString text = analysis_json::evidenceText(evidence, field.key); !text.isEmpty())
            rows.append({QString::fromUtf8(field.key), QString::fromUtf8(field.label), std::move(text)});
    return rows;
}

Json dimensionsJson(const QList<ReferenceWeightDimension> &dimensions)
{
    Json list = Json::array();
    for (const ReferenceWeightDimension &dimension : dimensions)
        list.push_back(Json{{"key", dimension.key}, {"label", dimension.label}, {"percent", dimension.percent}, {"note", dimension.note}});
    return list;
}

Json highlightsJson(const QList<ReferenceHighlight> &highlights)
{
    Json list = Json::array();
    for (const ReferenceHighlight &highlight : highlights)
        list.push_back(Json{{"text", highlight.text}, {"dimension", highlight.dimension}});
    return list;
}

Json evidenceJson(const QList<ReferenceEvidence> &evidence)
{
    Json object = Json::object();
    // Labels are not written, because evidenceOf takes them from the table again. Two rows with
    // the same key would leave only the later text.
    for (const ReferenceEvidence &row : evidence)
        object[row.key.toStdString()] = row.text;
    return object;
}

} // namespace reference_weight_json

ReferenceWeight ReferenceWeight::fromJson(const Json &answer)
{
    using namespace reference_weight_json;
    json::requireObject(answer, "reference weight");
    ReferenceWeight weight;
    weight.dimensions = dimensionsOf(answer, "dimensions");
    weight.summary = analysis_json::trimmedText(answer, "summary");
    weight.sourceHighlights = highlightsOf(answer, "source_highlights");
    weight.targetHighlights = highlightsOf(answer, "target_highlights");
    weight.evidence = evidenceOf(answer);
    return weight;
}

Json ReferenceWeight::toJson() const
{
    using namespace reference_weight_json;
    Json answer = Json::object();
    answer["summary"] = summary;
    answer["dimensions"] = dimensionsJson(dimensions);
    answer["source_highlights"] = highlightsJson(sourceHighlights);
    answer["target_highlights"] = highlightsJson(targetHighlights);
    answer["evidence"] = evidenceJson(evidence);
    return answer;
}

} // namespace lectorio
