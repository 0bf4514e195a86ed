/*
 * Builds one row per requested number: the number's prefix picks the Hebrew or Greek corpus, the
 * record found there yields the statistics and author shares, and the finder supplies the label.
 * The first number with a record fixes the language for the rest. The rows then give one common
 * maximum, so that different words can be drawn on the same scale.
 */
#include "features/lexeme_analysis/application/lexeme_comparison.h"

#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexicon_finder_index.h"

#include <algorithm>

namespace lectorio {
namespace {

QString comparisonLabelOf(const LexiconFinderIndex &finder, const QString &strong)
{
    if (const FinderLemma *lemma = finder.lemma(strong)) {
        if (!lemma->translit.isEmpty())
            return lemma->translit;
        if (!lemma->lemma.isEmpty())
            return lemma->lemma;
    }
    return strong;
}

} // namespace

LexemeComparison LexemeComparison::build(const LexiconFinderIndex &finder, const LexemeIndex &index,
                                         const QStringList &strongs)
{
    LexemeComparison comparison;
    QString fixedCorpus;
    for (const QString &strong : strongs) {
        const QString corpusName = isHebrewStrong(strong) ? LexemeIndex::kHebrew : LexemeIndex::kGreek;
        const auto corpus = index.corpora.constFind(corpusName);
        if (corpus == index.corpora.constEnd())
            continue;
        const LexemeRecord *record = corpus->record(strong);
        if (!record)
            continue;
        // Fixed only once a record is found, so an unknown number can't decide the language: an
        // unknown Hebrew number followed by two known Greek ones still gives two Greek rows.
        if (fixedCorpus.isEmpty())
            fixedCorpus = corpusName;
        else if (fixedCorpus != corpusName)
            continue;
        LexemeStats stats = LexemeStats::from(*corpus, *record);
        // The shares must be taken from stats before the row below moves it away.
        AuthorShare authors = AuthorShare::from(stats);
        comparison.rows.push_back({.strong = strong,
                                   .label = comparisonLabelOf(finder, strong),
                                   .stats = std::move(stats),
                                   .authors = std::move(authors)});
    }
    return comparison;
}

double LexemeComparison::sharedMax(LexemeMeasure measure) const
{
    // Stays 0 when there are no rows or books, so a caller must not divide by it unchecked.
    double highest = 0;
    for (const ComparisonRow &row : rows)
        for (const LexemeBookStat &book : row.stats.books)
            highest = std::max(highest, book.valueFor(measure));
    return highest;
}

} // namespace lectorio
