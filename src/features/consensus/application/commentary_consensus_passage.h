#pragma once

// A short passage to compare the commentators on, and the gathering of its
// voices (installed first, then online), shared for ten minutes.

#include "services/commentators/commentary_voice.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class BibleJsonService;

struct ConsensusPassage {
    // Shown to the user and sent as the passage reference; not part of equality.
    QString reference;
    // A book id or a book name.
    QString bookId;
    int chapter = 1;
    int verseStart = 1;
    int verseEnd = 1;

    // verseStart up to verseEnd, never more than six; an end before the start gives the start alone.
    [[nodiscard]] QList<int> verses() const;

    friend bool operator==(const ConsensusPassage &a, const ConsensusPassage &b)
    {
        return a.bookId == b.bookId && a.chapter == b.chapter && a.verseStart == b.verseStart && a.verseEnd == b.verseEnd;
    }
};

[[nodiscard]] inline size_t qHash(const ConsensusPassage &passage, size_t seed = 0)
{
    return qHashMulti(seed, passage.bookId, passage.chapter, passage.verseStart, passage.verseEnd);
}

// The installed commentary entries of one verse (the study store's getCommentariesForVerse).
using ConsensusLookup = std::function<QList<CommentaryEntry>(const QString &bookName, int chapter, int verse)>;

// The voices of the passage; never fails.
QCoro::Task<QList<CommentaryVoice>> loadConsensusVoices(const BibleJsonService &text, ConsensusPassage passage,
                                                        ConsensusLookup lookup);
// The stored load when the passage's entry is younger than 600 s; else a new load, stored.
QCoro::Task<QList<CommentaryVoice>> cachedConsensusVoices(const BibleJsonService &text, ConsensusPassage passage,
                                                          ConsensusLookup lookup);

// The book's display name in the loaded translations ("kjv" alone when it is
// loaded), or the id itself.
[[nodiscard]] QString consensusBookName(const BibleJsonService &text, const QString &bookId);

// Background comparisons, one passage after another; passages with fewer than
// two voices or a cached answer are skipped; failures move on.
QCoro::Task<> prefetchCommentaryConsensus(const BibleJsonService &text, QList<ConsensusPassage> passages,
                                          ConsensusLookup lookup);

namespace consensus_passage {
// The clock of the voice cache, in microseconds; none restores the local clock.
void setClockForTesting(std::function<qint64()> clock);
void clearVoiceCacheForTesting();
} // namespace consensus_passage

} // namespace lectorio
