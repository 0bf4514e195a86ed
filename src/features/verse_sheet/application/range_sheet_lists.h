#pragma once

// The rows of the range sheet's lists, gathered verse by verse over the
// range from the study store; what covers several verses is listed once.

#include "features/reader_core/application/word_selection/reader_word_surfaces.h"
#include "services/study/bible_study_store.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

// The commentaries read at most the range's first six verses.
inline constexpr int kRangeCommentaryVerses = 6;

struct RangeCommentaryReach {
    int firstVerse = 0;
    int lastVerse = 0;
    // The range runs past the verses read.
    bool truncated = false;
};

struct RangeTopicCount {
    Topic topic;
    // The range's verses that carry it.
    int verses = 0;
    friend bool operator==(const RangeTopicCount &, const RangeTopicCount &) = default;
};

[[nodiscard]] RangeCommentaryReach rangeCommentaryReach(const ReaderStudyRange &range);
// "Reading verses 1–6 of the selection."
[[nodiscard]] QString rangeCommentaryTruncationLine(const RangeCommentaryReach &reach);
[[nodiscard]] QList<CommentaryEntry> rangeInstalledCommentaries(const BibleStudyStore &store, const QString &bookName,
                                                                const RangeCommentaryReach &reach, int chapter);

[[nodiscard]] QList<ReferenceHit> rangeReferenceHits(const BibleStudyStore &store, const ReaderStudyRange &range);
[[nodiscard]] QList<BiblePassage> rangeStudyPassages(const BibleStudyStore &store, const QString &bookName,
                                                     const ReaderStudyRange &range);
// Most verses first; equal counts keep the order first met.
[[nodiscard]] QList<RangeTopicCount> rangeTopicCounts(const BibleStudyStore &store, const QString &bookName,
                                                      const ReaderStudyRange &range);
// The notes on the range's verses but the range's own passage's.
[[nodiscard]] QList<StudyNote> rangeOtherNotes(const BibleStudyStore &store, const QString &bookName,
                                               const ReaderStudyRange &range);

// "/add-reference?fromBook=…&fromChapter=…&fromVerse=…&fromVerseEnd=…".
[[nodiscard]] QString rangeConnectLocation(const ReaderStudyRange &range);
// The keys the analyses, the suggestions card and the note editor are built under.
[[nodiscard]] QString rangeSynthesisKey(const ReaderStudyRange &range, const QString &depth, int count);
[[nodiscard]] QString rangeWeightKey(const ReaderStudyRange &range, const QString &passageId);
[[nodiscard]] QString rangeTopicSuggestionsKey(const ReaderStudyRange &range);
[[nodiscard]] QString rangeNoteKey(const ReaderStudyRange &range);

} // namespace lectorio
