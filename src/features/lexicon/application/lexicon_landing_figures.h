#pragma once

// The corpus figures the lexicon home shows: how large each corpus is and how
// much of its running text its commonest words cover.

#include "services/lexicon/index/lexeme_index.h"

#include <QList>
#include <QString>

namespace lectorio {

struct VocabularyMilestone final {
    int lexemes = 0;   // the N commonest lexemes
    double share = 0;  // of the corpus's words they make up, 0..1
    // The share as a whole per cent, halves away from zero.
    [[nodiscard]] int percent() const;
    friend bool operator==(const VocabularyMilestone &, const VocabularyMilestone &) = default;
};

struct LexiconVocabularyShape final {
    QString label;
    bool isGreek = false;
    QList<VocabularyMilestone> milestones;
    int hapaxCount = 0;
    int lexemeCount = 0;
    friend bool operator==(const LexiconVocabularyShape &, const LexiconVocabularyShape &) = default;
};

struct LexiconCorpusOverview final {
    QString label;
    bool isGreek = false;
    qint64 totalWords = 0;
    int lexemeCount = 0;
    int bookCount = 0;
    friend bool operator==(const LexiconCorpusOverview &, const LexiconCorpusOverview &) = default;
};

// Milestones at 50, 100, 250, 500 and 1000 lexemes, as far as the counts
// (largest first) reach.
[[nodiscard]] QList<VocabularyMilestone> vocabularyMilestones(const QList<int> &countsLargestFirst, qint64 totalWords);

// One per corpus with words and lexemes, the Greek corpus first.
[[nodiscard]] QList<LexiconCorpusOverview> lexiconCorpusOverviews(const LexemeIndex &index);
[[nodiscard]] QList<LexiconVocabularyShape> lexiconVocabularyShapes(const LexemeIndex &index);

// "1,234,567": digits grouped by three with commas.
[[nodiscard]] QString groupedLexiconFigure(qint64 value);

} // namespace lectorio
