/*
 * Derives new query states from partial changes and reads mode and anchor off the passage list, so
 * neither can disagree with it.
 */
#include "features/analyze/application/analyze_query_state.h"

namespace lectorio {

AnalyzeQueryState AnalyzeQueryState::copyWith(const Changes &changes) const
{
    // An absent field keeps the current value; a present but empty list does clear the passages.
    return {.passages = changes.passages.value_or(passages),
            .weightKind = changes.weightKind.value_or(weightKind),
            .referenceType = changes.referenceType.value_or(referenceType)};
}

AnalyzeMode AnalyzeQueryState::mode() const
{
    if (passages.size() >= 3)
        return AnalyzeMode::synthesis;
    if (passages.size() == 2)
        return AnalyzeMode::reference;
    // Covers zero passages as well as one, so the mode alone does not prove that an anchor exists.
    return AnalyzeMode::verseWeight;
}

std::optional<PassageRef> AnalyzeQueryState::anchor() const
{
    if (passages.isEmpty())
        return std::nullopt;
    return passages.first();
}

} // namespace lectorio
