/*
 * Builds the kicker text of a cluster and holds two hand-written clusters that need no asset. The
 * built-in labels are literals and do not pass through starterClusterLabel, so a change of the
 * label's form has to be made in both places.
 */
#include "features/analyze/application/starter_cluster.h"

namespace lectorio {

// The theme is trimmed but keeps its letter case: " CREATION " with 3 gives "CREATION · 3 TEXTS".
QString starterClusterLabel(const QString &theme, qsizetype passageCount)
{
    return theme.trimmed() + QStringLiteral(" \u00B7 ") + QString::number(passageCount) + QStringLiteral(" TEXTS");
}

const QList<StarterCluster> &kFallbackStarterClusters()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one list. The number in each label must change along with its refs,
    // 3 and 4 here.
    static const QList<StarterCluster> clusters{
        {.label = QStringLiteral("CREATION \u00B7 3 TEXTS"),
         .refs = {{.bookId = QStringLiteral("genesis"), .book = QStringLiteral("Gen"), .chapter = 1, .verseStart = 2},
                  {.bookId = QStringLiteral("jeremiah"), .book = QStringLiteral("Jer"), .chapter = 4, .verseStart = 23},
                  {.bookId = QStringLiteral("psalms"), .book = QStringLiteral("Ps"), .chapter = 104, .verseStart = 30}},
         .hook = QStringLiteral("Formless and void, then re-creation"),
         .hues = {AnalyzeHue::sky, AnalyzeHue::amber, AnalyzeHue::teal}},
        {.label = QStringLiteral("SERVANT \u00B7 4 TEXTS"),
         .refs =
             {{.bookId = QStringLiteral("isaiah"),
               .book = QStringLiteral("Isa"),
               .chapter = 53,
               .verseStart = 4,
               .verseEnd = 6},
              {.bookId = QStringLiteral("acts"), .book = QStringLiteral("Acts"), .chapter = 8, .verseStart = 32},
              {.bookId = QStringLiteral("1-peter"), .book = QStringLiteral("1 Pet"), .chapter = 2, .verseStart = 24},
              {.bookId = QStringLiteral("matthew"), .book = QStringLiteral("Matt"), .chapter = 8, .verseStart = 17}},
         .hook = QStringLiteral("The Servant Songs across the canon"),
         .hues = {AnalyzeHue::amber, AnalyzeHue::periwinkle, AnalyzeHue::sky}},
    };
    return clusters;
}

} // namespace lectorio
