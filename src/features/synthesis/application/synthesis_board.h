#pragma once

// Which interpretive senses of a verse go on the synthesis board: at most
// three of distinct colours, each keeping at least one tinted range of the
// verse once overlapping phrases are carved.

#include "models/analysis/interpretive_weight.h"
#include "models/analysis/reference_weight.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

struct DevotionalSenseItem final {
    QString key;
    QString label;
    int percent = 0;
    friend bool operator==(const DevotionalSenseItem &, const DevotionalSenseItem &) = default;
};

// The analysis's highlights of those senses, in the highlights' order, with
// the sense key as the dimension.
[[nodiscard]] QList<ReferenceHighlight> synthesisBoardHighlights(const QList<DevotionalSenseItem> &senses,
                                                                 const QList<PassageHighlight> &highlights);
// The keys that keep a carved range in the passage.
[[nodiscard]] QSet<QString> synthesisVisibleSenses(const QString &passageText, const QList<DevotionalSenseItem> &senses,
                                                   const QList<PassageHighlight> &highlights);
// Up to three visible senses of distinct colours, in the analysis's order,
// with the tradition's percentages when the analysis weighs that tradition.
[[nodiscard]] QList<DevotionalSenseItem> selectSynthesisBoardSenses(const QString &passageText,
                                                                    const InterpretiveWeight &weight,
                                                                    const std::optional<QString> &tradition);

} // namespace lectorio
