#pragma once

#include "features/analyze/application/analyze_enums.h"
#include "services/analysis/passage_ref.h"

#include <QList>

#include <optional>

namespace lectorio {

// What the Analyze hub will launch: the chosen passages in order, the kind of
// single-passage analysis and the link between passages. The mode is not
// stored: it follows from the number of passages.
struct AnalyzeQueryState final {
    QList<PassageRef> passages;
    WeightKind weightKind = WeightKind::interpretive;
    AnalyzeLinkType referenceType = AnalyzeLinkType::samePerson;

    struct Changes {
        std::optional<QList<PassageRef>> passages;
        std::optional<WeightKind> weightKind;
        std::optional<AnalyzeLinkType> referenceType;
    };
    [[nodiscard]] AnalyzeQueryState copyWith(const Changes &changes) const;

    // synthesis from three passages, reference for exactly two, verseWeight otherwise.
    [[nodiscard]] AnalyzeMode mode() const;
    // The first passage; none for an empty query.
    [[nodiscard]] std::optional<PassageRef> anchor() const;
};

} // namespace lectorio
