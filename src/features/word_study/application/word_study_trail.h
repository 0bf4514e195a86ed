#pragma once

// Turns a word study and a tapped verse of it into a concordance trail over
// the study's verses (or one book's), with the way back to the word the
// reader had selected.

#include "features/lexicon_text/application/concordance_trail_store.h"
#include "models/word_study/word_study_result.h"

#include <optional>

namespace lectorio {

struct WordStudyTrailReturn {
    QString route;
    QString label;
};

struct WordStudyTrailStart {
    int startIndex = 0;
    ConcordanceTrail trail;
    QList<ConcordanceTrailVerse> verses;
};

// The reader location of the selected word and its label ("John 3:16"); the
// book's name from the study's verses in that book, else from the canon.
[[nodiscard]] WordStudyTrailReturn wordStudyTrailReturn(const WordStudyResult &study, const QString &bookId,
                                                        int chapter, int verse, const QString &translationId);

[[nodiscard]] WordStudyTrailStart wordStudyTrailStart(const WordStudyResult &study,
                                                      const std::optional<QString> &bookFilter,
                                                      const WordStudyOccurrence &tapped,
                                                      std::optional<WordStudyTrailReturn> back);

// The scoped verses after an offset, from the study's full list (asked for
// once); none for a Latin study, whose verses are already complete.
[[nodiscard]] ConcordanceTrailStore::Pager wordStudyTrailPager(WordStudyResult study,
                                                               std::optional<QString> bookFilter);

void openWordStudyTrail(ConcordanceTrailStore &store, const WordStudyResult &study,
                        const std::optional<QString> &bookFilter, const WordStudyOccurrence &tapped,
                        std::optional<WordStudyTrailReturn> back);

} // namespace lectorio
