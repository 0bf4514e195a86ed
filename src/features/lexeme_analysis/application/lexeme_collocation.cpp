#include "features/lexeme_analysis/application/lexeme_collocation.h"

#include "services/lexicon/index/lexicon_finder_index.h"
#include "services/lexicon/morphology_decoder.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace lectorio {
namespace {

bool isCollocatePos(MorphPos pos) { return pos == MorphPos::noun || pos == MorphPos::verb || pos == MorphPos::adjective; }

int collocatePosRank(MorphPos pos)
{
    switch (pos) {
    case MorphPos::noun:
        return 0;
    case MorphPos::verb:
        return 1;
    case MorphPos::adjective:
        return 2;
    default:
        return 3;
    }
}

Collocate collocateFrom(const LexiconFinderIndex &finder, const QString &strong, MorphPos pos, int count)
{
    Collocate collocate{.strong = strong, .lemma = strong, .pos = pos, .count = count};
    if (const FinderLemma *lemma = finder.lemma(strong)) {
        if (!lemma->lemma.isEmpty())
            collocate.lemma = lemma->lemma;
        collocate.transliteration = lemma->translit;
        collocate.gloss = lemma->gloss;
    }
    return collocate;
}

} // namespace

std::optional<QString> CollocationField::capNote() const
{
    if (!isCapped())
        return std::nullopt;
    return QStringLiteral("Showing the top %1 of %2 — the rest are in the table view.").arg(collocates.size()).arg(total);
}

int CollocationField::maxCount() const
{
    int highest = 0;
    for (const Collocate &collocate : collocates)
        highest = std::max(highest, collocate.count);
    return highest;
}

CollocationField LexemeCollocation::build(const LexiconFinderIndex &finder, const QList<LexemeOccurrence> &occurrences,
                                          const QString &strong)
{
    QHash<QString, int> counts;
    QHash<QString, MorphPos> kinds;
    QStringList firstSeen;
    for (const LexemeOccurrence &occurrence : occurrences) {
        const qsizetype size = occurrence.tokens.size();
        for (const int match : occurrence.matchIndexes) {
            const qsizetype from = std::max<qsizetype>(0, match - CollocationField::kReach);
            const qsizetype to = std::min<qsizetype>(size - 1, match + CollocationField::kReach);
            for (qsizetype i = from; i <= to; ++i) {
                if (i == match)
                    continue;
                const LexemeToken &token = occurrence.tokens.at(i);
                if (token.strong.isEmpty() || token.strong == strong)
                    continue;
                const MorphPos pos = MorphologyDecoder::decode(token.morph).pos;
                if (!isCollocatePos(pos))
                    continue;
                if (!counts.contains(token.strong))
                    firstSeen << token.strong;
                counts[token.strong] += 1;
                kinds[token.strong] = pos;
            }
        }
    }
    if (counts.isEmpty())
        return {};
    std::stable_sort(firstSeen.begin(), firstSeen.end(),
                     [&](const QString &a, const QString &b) { return counts.value(a) > counts.value(b); });
    CollocationField field{.total = int(counts.size())};
    for (const QString &number : firstSeen.mid(0, CollocationField::kMaxCollocates))
        field.collocates.push_back(collocateFrom(finder, number, kinds.value(number), counts.value(number)));
    std::stable_sort(field.collocates.begin(), field.collocates.end(), [](const Collocate &a, const Collocate &b) {
        if (collocatePosRank(a.pos) != collocatePosRank(b.pos))
            return collocatePosRank(a.pos) < collocatePosRank(b.pos);
        return a.count > b.count;
    });
    return field;
}

} // namespace lectorio
