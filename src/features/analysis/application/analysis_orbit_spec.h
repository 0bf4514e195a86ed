#pragma once

// One description of any weighed analysis for its orbit map: the centre
// passage, the compared passages, the dimensions and the tinted phrases, with
// the colour of each dimension and the words the card uses for them.

#include "models/analysis/interpretive_weight.h"
#include "models/analysis/multi_reference_weight.h"
#include "models/analysis/reference_weight.h"
#include "models/analysis/topic_verse_weight.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// A passage given to an analysis, and the form it is stored in with a saved one.
struct AnalysisPassageInput final {
    QString ref;
    QString text;
    QString type; // a compared passage's link type as shown; may be empty
    std::optional<QString> bookId;
    std::optional<int> chapter;
    std::optional<int> verse; // the first verse

    // "ref" and "text" always, the rest only when set.
    [[nodiscard]] Json toJson() const;
    // Missing or null strings are empty; numbers of any kind are truncated.
    [[nodiscard]] static AnalysisPassageInput fromJson(const Json &json);

    friend bool operator==(const AnalysisPassageInput &, const AnalysisPassageInput &) = default;
};

struct AnalysisOrbitPassage final {
    QString id; // "passage", "source", "target" or "r0", "r1", …
    QString ref;
    QString text;
    QList<ReferenceHighlight> highlights;
    QString role; // "This passage", "Source" or "Reference"
    QString type;
    QString summary;
    QList<ReferenceWeightDimension> dimensions;
    std::optional<QString> bookId;
    std::optional<int> chapter;
    std::optional<int> verse;

    friend bool operator==(const AnalysisOrbitPassage &, const AnalysisOrbitPassage &) = default;
};

struct AnalysisOrbitPhrase final {
    QString text;
    QString dimension;
    QString passageId;
    QString caption;
    QStringList alsoIn;

    friend bool operator==(const AnalysisOrbitPhrase &, const AnalysisOrbitPhrase &) = default;
};

struct AnalysisOrbitSpec final {
    AnalysisOrbitPassage anchor;
    QList<AnalysisOrbitPassage> references;
    QList<ReferenceWeightDimension> dimensions;
    QList<AnalysisOrbitPhrase> phrases;
    DimensionColorOf colorFor;
    QString seedKey;
    QString dimensionKind; // "Connection" or "Sense"
    QString noun;          // "connection" or "reading"

    // The first dimension with the key.
    [[nodiscard]] const ReferenceWeightDimension *dimension(const QString &key) const;
    // The anchor when its id matches, else the first reference with the id.
    [[nodiscard]] const AnalysisOrbitPassage *passage(const QString &id) const;
    [[nodiscard]] QList<AnalysisOrbitPhrase> phrasesOf(const QString &dimensionKey) const;
};

[[nodiscard]] AnalysisOrbitSpec referenceOrbitSpec(const ReferenceWeight &result, const AnalysisPassageInput &source,
                                                   const AnalysisPassageInput &target);
[[nodiscard]] AnalysisOrbitSpec interpretiveOrbitSpec(const DimensionColorOf &colorFor, const AnalysisPassageInput &source,
                                                      const InterpretiveWeight &result);
// The topics as the dimensions, each in its palette colour, their phrases tinted in the passage.
[[nodiscard]] AnalysisOrbitSpec topicOrbitSpec(const AnalysisPassageInput &source, const TopicVerseWeight &result);
[[nodiscard]] AnalysisOrbitSpec synthesisOrbitSpec(const QList<AnalysisPassageInput> &references,
                                                   const MultiReferenceWeight &result, const AnalysisPassageInput &source);

// "p:" and the passage id.
[[nodiscard]] QString analysisPassageNodeId(const QString &passageId);
// Whitespace folded; longer than max: cut at the last space (or at max),
// trailing ",.;:" dropped, "…" appended.
[[nodiscard]] QString analysisPhrasePillLabel(const QString &text, int max = 26);
// The text unchanged when it fits, else its pill label at max.
[[nodiscard]] QString analysisClip(const QString &text, int max);
// Up to the first ".", "!" or "?" that whitespace or the end follows, clipped.
[[nodiscard]] QString analysisFirstSentence(const QString &text, int max = 140);
// Why a dimension weighs what it does, for the edge to it.
[[nodiscard]] QString analysisWeightWhy(const ReferenceWeightDimension &dimension, const QString &noun);

} // namespace lectorio
