/*
 * Turns the affinity counts and pairs into at most three short English sentences. Each is added on
 * its own condition and in a fixed order, so a reader may get any of them without the others.
 * Nothing is computed here beyond the choice of words.
 */
#include "features/insights/application/affinity_sentences.h"

#include "features/insights/application/commentary_affinity.h"
#include "services/commentators/commentator_directory.h"

namespace lectorio {

QList<AffinitySentence> affinitySentences(const CommentaryAffinity &affinity, const CommentatorDirectory &directory)
{
    // By chapter, the unit is the chapter and the scope a book; otherwise the unit is the verse
    // and the scope a chapter.
    const QString unitWord = affinity.byChapter ? QStringLiteral("chapters") : QStringLiteral("verses");
    const auto names = [&directory](const AffinityPair &pair) {
        return directory.nameOf(pair.first) + QStringLiteral(" and ") + directory.nameOf(pair.second);
    };
    QList<AffinitySentence> sentences;
    // One count above zero is enough, and the other is then printed as 0: "3 work straight through
    // this chapter; 0 pick their places."
    if (affinity.ubiquitousCount > 0 || affinity.selectiveCount > 0)
        sentences.push_back({QStringLiteral("Two kinds of reader"),
                             QString::number(affinity.ubiquitousCount) + QStringLiteral(" work straight through this ")
                                 + (affinity.byChapter ? QStringLiteral("book") : QStringLiteral("chapter"))
                                 + QStringLiteral("; ") + QString::number(affinity.selectiveCount)
                                 + QStringLiteral(" pick their places."),
                             AffinitySentence::Tone::primary});
    // A pair of selective readers needs at least two of them, so a lone one gets no sentence even
    // if a pair is set.
    if (affinity.closest && affinity.selectiveCount > 1)
        sentences.push_back({QStringLiteral("Selective, yet together"),
                             names(*affinity.closest) + QStringLiteral(" stop at the same ")
                                 + QString::number(affinity.closest->shared) + QLatin1Char(' ') + unitWord
                                 + QStringLiteral(", ") + QString::number(affinity.closest->apart)
                                 + QStringLiteral(" apart.")});
    // A distance of zero means even this pair does not differ, so there is nothing to tell.
    if (affinity.furthest && affinity.furthest->apart > 0) {
        const AffinityPair &pair = *affinity.furthest;
        // Nothing shared is put in words: shared 0 and apart 9 by verse give "no verses in common,
        // 9 apart."
        const QString common = pair.shared == 0 ? QStringLiteral("no ") + unitWord
                                                : QString::number(pair.shared) + QLatin1Char(' ') + unitWord;
        sentences.push_back({QStringLiteral("Furthest apart"),
                             names(pair) + QStringLiteral(" \u2014 ") + common + QStringLiteral(" in common, ")
                                 + QString::number(pair.apart) + QStringLiteral(" apart.")});
    }
    return sentences;
}

} // namespace lectorio
