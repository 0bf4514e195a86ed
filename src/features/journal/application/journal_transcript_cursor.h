#pragma once

// Which transcript block and line the sermon's recording is at, moved only
// when the block or the line changes, so that the player's many position
// reports turn into few rebuilds and fewer scrolls.

#include "features/journal/domain/journal_transcript.h"

#include <QList>

#include <optional>

namespace lectorio {

// The last timed block begun at `second`; none before the first.
[[nodiscard]] std::optional<int> activeTranscriptBlock(const QList<JournalTranscriptBlock> &blocks, qint64 second);

struct TranscriptMove {
    // Something shown changed: the block or the line within it.
    bool shownChanged = false;
    bool blockChanged = false;
};

struct TranscriptCursor {
    std::optional<int> block;
    // The position at the cursor's last move.
    std::optional<qint64> second;
    bool following = true;

    TranscriptMove advance(const QList<JournalTranscriptBlock> &blocks, std::optional<qint64> at);
};

} // namespace lectorio
