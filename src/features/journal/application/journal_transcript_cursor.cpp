/*
 * Finds the transcript block at a playback second and moves the cursor only when that block, or
 * the segment inside it, differs from what the last move showed.
 */
#include "features/journal/application/journal_transcript_cursor.h"

namespace lectorio {

std::optional<int> activeTranscriptBlock(const QList<JournalTranscriptBlock> &blocks, qint64 second)
{
    std::optional<int> found;
    for (int i = 0; i < blocks.size(); ++i) {
        const std::optional<qint64> &start = blocks[i].startSec;
        if (!start)
            continue;
        // The blocks' starts must ascend: with starts 0, 30 and 60, second 45 stops at the third
        // and leaves index 1.
        if (*start > second)
            break;
        found = i;
    }
    return found;
}

TranscriptMove TranscriptCursor::advance(const QList<JournalTranscriptBlock> &blocks, std::optional<qint64> at)
{
    const std::optional<int> next = at ? activeTranscriptBlock(blocks, *at) : std::nullopt;
    const bool blockChanged = next != block;
    bool lineMoved = false;
    if (!blockChanged && next && at) {
        const JournalTranscriptBlock &shown = blocks[*next];
        // Compared with the second of the last move, not of the last report.
        lineMoved = !second || shown.segmentAt(*at) != shown.segmentAt(*second);
    }
    if (blockChanged || lineMoved) {
        block = next;
        second = at;
    }
    return {blockChanged || lineMoved, blockChanged};
}

} // namespace lectorio
