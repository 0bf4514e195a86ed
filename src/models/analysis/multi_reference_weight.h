#pragma once

// A synthesis of one source passage with two to six references: the aggregate
// judgement, the source's phrases with the references they point to, and each
// reference's own weighing.

#include "models/analysis/reference_weight.h"
#include "models/study/reference_link.h"
#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// One reference as the analysis is given it.
struct MultiReferenceInput final {
    QString label;
    QString text;
    // A ReferenceType's name, or empty.
    QString type;
    friend bool operator==(const MultiReferenceInput &, const MultiReferenceInput &) = default;
};

// One reference as launchers hand it to the synthesis sheet; `text` is only a
// fallback for the view, the analysis never reads it.
struct MultiRefInput final {
    QString label;
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;
    ReferenceType type = ReferenceType::parallel;
    QString text;
    friend bool operator==(const MultiRefInput &, const MultiRefInput &) = default;
};

struct PerReference final {
    QString ref;
    QString type;
    QString summary;
    QList<ReferenceWeightDimension> dimensions;
    QList<ReferenceHighlight> targetHighlights;
    QList<ReferenceEvidence> evidence;
    friend bool operator==(const PerReference &, const PerReference &) = default;
};

// A phrase of the source and the numbers (from 1, as sent) of the references it connects to.
struct SourceMultiHighlight final {
    QString text;
    QString dimension;
    QList<int> refs;
    friend bool operator==(const SourceMultiHighlight &, const SourceMultiHighlight &) = default;
};

struct MultiReferenceWeight final {
    QString summary;
    QList<ReferenceWeightDimension> dimensions;
    QList<SourceMultiHighlight> sourceHighlights;
    QList<PerReference> references;

    // Reads an answer object; a field of the wrong JSON type throws JsonError.
    [[nodiscard]] static MultiReferenceWeight fromJson(const Json &answer);
    [[nodiscard]] Json toJson() const;
    // Each reference's label replaced by the sent label it matches.
    [[nodiscard]] MultiReferenceWeight withSentLabels(const QStringList &sentLabels) const;

    friend bool operator==(const MultiReferenceWeight &, const MultiReferenceWeight &) = default;
};

// The candidate equal to the label as written or normalised, else the only
// candidate whose normalised form before its first "-" is the label's opening.
[[nodiscard]] std::optional<QString> matchSentRefLabel(const QStringList &candidates, const QString &label);
// The text of the key matchSentRefLabel finds among the map's keys, else "".
[[nodiscard]] QString multiRefText(const QMap<QString, QString> &textByLabel, const QString &label);

namespace multi_reference_labels {

// Lower case, dashes made "-", no whitespace, no trailing ".", "," or ";".
[[nodiscard]] QString _norm(const QString &label);
// The normalised label before its first "-".
[[nodiscard]] QString _opening(const QString &label);

} // namespace multi_reference_labels
} // namespace lectorio
