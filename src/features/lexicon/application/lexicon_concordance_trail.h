#pragma once

// Starts a concordance trail from the word page's concordance: the verses it
// lists, paged on from the tagged text unless a filter narrowed the list,
// with the way back to the page.

#include "features/lexicon_text/application/concordance_trail_store.h"
#include "services/lexicon/index/lexeme_dossier.h"
#include "features/lexeme_analysis/application/lexeme_occurrence.h"
#include "features/lexicon/application/lexicon_providers.h"

#include <optional>

namespace lectorio {

struct LexiconConcordanceTrailInputs {
    std::optional<QString> bookFilter;
    LexiconBookNames names;
    bool narrowed = false; // a cell or rendering filter is set
    LexemeDossier dossier;
    std::optional<int> verseTotal;
    QList<LexemeOccurrence> listed;
    LexemeOccurrence tapped;
    QString translationId;
};

void startLexiconConcordanceTrail(ConcordanceTrailStore &store, const LexiconConcordanceTrailInputs &inputs);

} // namespace lectorio
