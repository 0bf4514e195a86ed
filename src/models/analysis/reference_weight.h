#pragma once

// How strongly a source passage bears on one target reference, dimension by
// dimension; the dimension, highlight and evidence types are shared with the
// multi-reference synthesis.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace lectorio {

struct ReferenceWeightDimension final {
    QString key;
    QString label;
    int percent = 0;
    QString note;
    friend bool operator==(const ReferenceWeightDimension &, const ReferenceWeightDimension &) = default;
};

// A phrase of one passage and the dimension key it evidences (may be empty).
struct ReferenceHighlight final {
    QString text;
    QString dimension;
    friend bool operator==(const ReferenceHighlight &, const ReferenceHighlight &) = default;
};

struct ReferenceEvidence final {
    QString key;
    QString label;
    QString text;
    friend bool operator==(const ReferenceEvidence &, const ReferenceEvidence &) = default;
};

// How overlapping highlight ranges are resolved when painted into a text.
enum class RwOverlap { skip, carve };
[[nodiscard]] QString rwOverlapText(RwOverlap overlap);

struct EvidenceField final {
    const char *key;
    const char *label;
};
[[nodiscard]] const std::array<EvidenceField, 5> &referenceEvidenceFields();

// The label of a known dimension key; an empty key gives "", any other key
// itself with its first character upper-cased.
[[nodiscard]] QString referenceDimensionLabel(const QString &key);
// ARGB colour of a known dimension key (exact match), else grey 0xFF7F8C8D.
[[nodiscard]] quint32 referenceDimensionColor(const QString &key);
// A colour-by-key function, as views take referenceDimensionColor.
using DimensionColorOf = std::function<quint32(const QString &key)>;

struct ReferenceWeight final {
    QString summary;
    // Highest percent first; ties keep the answer's order.
    QList<ReferenceWeightDimension> dimensions;
    QList<ReferenceHighlight> sourceHighlights;
    QList<ReferenceHighlight> targetHighlights;
    // Only non-empty rows, in referenceEvidenceFields order.
    QList<ReferenceEvidence> evidence;

    // Reads an answer object; a field of the wrong JSON type throws JsonError.
    [[nodiscard]] static ReferenceWeight fromJson(const Json &answer);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const ReferenceWeight &, const ReferenceWeight &) = default;
};

// The readers and writers the synthesis shares.
namespace reference_weight_json {

// A JSON number rounded half away from zero and clamped to 0..100; absent or
// null is 0; any other type throws JsonError.
[[nodiscard]] int roundedPercent(const Json &object, std::string_view key);
// The dimension objects of a list, sorted by percent, highest first.
[[nodiscard]] QList<ReferenceWeightDimension> dimensionsOf(const Json &object, std::string_view key);
[[nodiscard]] QList<ReferenceHighlight> highlightsOf(const Json &object, std::string_view key);
// The non-empty rows of the answer's "evidence".
[[nodiscard]] QList<ReferenceEvidence> evidenceOf(const Json &answer);

[[nodiscard]] Json dimensionsJson(const QList<ReferenceWeightDimension> &dimensions);
[[nodiscard]] Json highlightsJson(const QList<ReferenceHighlight> &highlights);
[[nodiscard]] Json evidenceJson(const QList<ReferenceEvidence> &evidence);

} // namespace reference_weight_json
} // namespace lectorio
