/*
 * Chooses the board's senses by trial and repetition. Candidates are taken in the analysis's
 * order, one for each colour, until the board is full; their highlights are then carved against
 * the passage, and a sense left without a range is excluded before the choice starts afresh. The
 * functions keep no state between calls.
 */
#include "features/synthesis/application/synthesis_board.h"

#include "models/analysis/interpretive_sense_colors.h"
#include "models/analysis/rw_highlight_ranges.h"

namespace lectorio {
namespace {

constexpr int kBoardSize = 3;

QList<DevotionalSenseItem> candidatesOf(const InterpretiveWeight &weight, const std::optional<QString> &tradition)
{
    // A tradition the analysis doesn't weigh falls back to the rows for no tradition.
    const bool weighed = tradition && weight.traditionKeys().contains(*tradition);
    const QList<SenseRow> rows = weight.rows(weighed ? tradition : std::nullopt);
    QList<DevotionalSenseItem> candidates;
    // Senses and rows are paired by position, so both must be in the same order; the shorter list
    // sets the length.
    for (qsizetype i = 0; i < weight.senses.size() && i < rows.size(); ++i)
        candidates.append({weight.senses.at(i).key, rows.at(i).label, rows.at(i).percent});
    return candidates;
}

QList<DevotionalSenseItem> takeDistinctColours(const QList<DevotionalSenseItem> &candidates, const QSet<QString> &excluded)
{
    QList<DevotionalSenseItem> taken;
    QSet<quint32> colours;
    for (const DevotionalSenseItem &candidate : candidates) {
        if (taken.size() == kBoardSize)
            break;
        if (excluded.contains(candidate.key))
            continue;
        // Different keys can share a colour. The first in order wins, because the game tells
        // senses apart by colour alone.
        const quint32 colour = interpretiveSenseColor(candidate.key);
        if (colours.contains(colour))
            continue;
        colours.insert(colour);
        taken.append(candidate);
    }
    return taken;
}

} // namespace

QList<ReferenceHighlight> synthesisBoardHighlights(const QList<DevotionalSenseItem> &senses,
                                                   const QList<PassageHighlight> &highlights)
{
    QSet<QString> keys;
    for (const DevotionalSenseItem &sense : senses)
        keys.insert(sense.key);
    QList<ReferenceHighlight> board;
    // Only the chosen senses' phrases compete for the text, so visibility depends on who else is
    // on the board.
    for (const PassageHighlight &highlight : highlights)
        if (keys.contains(highlight.sense))
            board.append({highlight.text, highlight.sense});
    return board;
}

QSet<QString> synthesisVisibleSenses(const QString &passageText, const QList<DevotionalSenseItem> &senses,
                                     const QList<PassageHighlight> &highlights)
{
    QSet<QString> visible;
    for (const RwHighlightRange &range :
         rwHighlightRanges(passageText, synthesisBoardHighlights(senses, highlights), RwOverlap::carve))
        visible.insert(range.dim);
    return visible;
}

QList<DevotionalSenseItem> selectSynthesisBoardSenses(const QString &passageText, const InterpretiveWeight &weight,
                                                      const std::optional<QString> &tradition)
{
    const QList<DevotionalSenseItem> candidates = candidatesOf(weight, tradition);
    QSet<QString> excluded;
    // Each round excludes at least one more key, so the loop ends.
    for (;;) {
        // Choosing again from all candidates lets a freed place or colour go to a sense passed
        // over before. With A, B, C and D of distinct colours and B hidden, the next round tries
        // A, C and D and carves them anew.
        const QList<DevotionalSenseItem> taken = takeDistinctColours(candidates, excluded);
        const QSet<QString> visible = synthesisVisibleSenses(passageText, taken, weight.highlights);
        bool allVisible = true;
        for (const DevotionalSenseItem &sense : taken)
            if (!visible.contains(sense.key)) {
                excluded.insert(sense.key);
                allVisible = false;
            }
        // An empty choice also ends here, so the result can be an empty list.
        if (allVisible)
            return taken;
    }
}

} // namespace lectorio
