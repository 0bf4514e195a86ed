/*
 * Derives the lexicon home's figures from a lexeme index in one pass per corpus, keeping no state.
 * Both corpus functions go through the same filter, so they list the same corpora in the same
 * order, and the vocabulary shapes sort each corpus's counts before handing them to the milestone
 * sum.
 */
#include "features/lexicon/application/lexicon_landing_figures.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Must stay ascending: the milestone loop moves through it once and never looks back.
constexpr int kVocabularyThresholds[] = {50, 100, 250, 500, 1000};

QString corpusLabelOf(const LexemeCorpus &corpus)
{
    return corpus.name == LexemeIndex::kGreek ? QStringLiteral("Greek New Testament")
                                              : QStringLiteral("Hebrew Old Testament");
}

// Greek, then Hebrew: the corpora that have words and lexemes.
QList<const LexemeCorpus *> landingCorpora(const LexemeIndex &index)
{
    QList<const LexemeCorpus *> corpora;
    // A corpus can be absent (null) or empty; both are dropped here, so callers may dereference
    // and divide freely.
    for (const LexemeCorpus *corpus : {index.greek(), index.hebrew()})
        if (corpus && corpus->totalWords > 0 && !corpus->lemmas.isEmpty())
            corpora.append(corpus);
    return corpora;
}

} // namespace

int VocabularyMilestone::percent() const { return int(std::round(share * 100)); }

// Keeps a running sum and records its share at each threshold. With 120 counts of 10 in 2000
// words, it gives 0.25 at 50 and 0.5 at 100, then stops, as 250 is never reached.
QList<VocabularyMilestone> vocabularyMilestones(const QList<int> &countsLargestFirst, qint64 totalWords)
{
    QList<VocabularyMilestone> milestones;
    if (totalWords <= 0)
        return milestones;
    qint64 sum = 0;
    int next = 0;
    for (qsizetype i = 0; i < countsLargestFirst.size() && next < int(std::size(kVocabularyThresholds)); ++i) {
        sum += countsLargestFirst.at(i);
        if (i + 1 == kVocabularyThresholds[next]) {
            milestones.append({kVocabularyThresholds[next], double(sum) / double(totalWords)});
            ++next;
        }
    }
    return milestones;
}

QList<LexiconCorpusOverview> lexiconCorpusOverviews(const LexemeIndex &index)
{
    QList<LexiconCorpusOverview> overviews;
    for (const LexemeCorpus *corpus : landingCorpora(index))
        overviews.append({corpusLabelOf(*corpus), corpus->name == LexemeIndex::kGreek, corpus->totalWords,
                          int(corpus->lemmas.size()), int(corpus->order.size())});
    return overviews;
}

QList<LexiconVocabularyShape> lexiconVocabularyShapes(const LexemeIndex &index)
{
    QList<LexiconVocabularyShape> shapes;
    for (const LexemeCorpus *corpus : landingCorpora(index)) {
        QList<int> counts;
        counts.reserve(corpus->lemmas.size());
        for (const LexemeRecord &record : corpus->lemmas)
            counts.append(record.count);
        // The milestones need the commonest lexemes first; the count of ones beside them does not
        // depend on order.
        std::sort(counts.begin(), counts.end(), std::greater<>());
        shapes.append({corpusLabelOf(*corpus), corpus->name == LexemeIndex::kGreek,
                       vocabularyMilestones(counts, corpus->totalWords), int(std::count(counts.cbegin(), counts.cend(), 1)),
                       int(counts.size())});
    }
    return shapes;
}

// Puts a comma wherever a multiple of three digits remains: 1234567 breaks before the 2 and the 5.
// The sign is added last so that it is not counted as a digit.
QString groupedLexiconFigure(qint64 value)
{
    const QString digits = QString::number(value < 0 ? -value : value);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits.at(i);
    }
    return value < 0 ? QLatin1Char('-') + grouped : grouped;
}

} // namespace lectorio
