#pragma once

// The rows of the range sheet's lists, gathered verse by verse over the
// range from the study store; what covers several verses is listed once.

#include "features/reader_core/application/word_selection/reader_word_surfaces.h"
#include "services/bible/versification.h"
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

// A verse of the range and the common places it brings.
struct RangeCommonVerse {
    int verse = 0;
    QList<VersePlace> places;
    friend bool operator==(const RangeCommonVerse &, const RangeCommonVerse &) = default;
};

[[nodiscard]] RangeCommentaryReach rangeCommentaryReach(const ReaderStudyRange &range);
// "Reading verses 1–6 of the selection."
[[nodiscard]] QString rangeCommentaryTruncationLine(const RangeCommentaryReach &reach);
// The range's verses from `first` to `last` as commentaries and cross-references
// name them, in the common numbering, each place once: a place comes with the
// verse holding its text rather than its title (the Hebrew's Psalm 51:1–2 is
// the title of 51:1, which comes with 51:3); a verse bringing none is left out.
[[nodiscard]] QList<RangeCommonVerse> rangeCommonVerses(const ReaderStudyRange &range, int first, int last);
// The common places the commentaries are read for: those of the verses reached.
[[nodiscard]] QList<VersePlace> rangeCommentaryPlaces(const ReaderStudyRange &range);
[[nodiscard]] QList<CommentaryEntry> rangeInstalledCommentaries(const BibleStudyStore &store, const QString &bookName,
                                                                const ReaderStudyRange &range);

[[nodiscard]] QList<ReferenceHit> rangeReferenceHits(const BibleStudyStore &store, const ReaderStudyRange &range);
[[nodiscard]] QList<BiblePassage> rangeStudyPassages(const BibleStudyStore &store, const QString &bookName,
                                                     const ReaderStudyRange &range);
// Most verses first; equal counts keep the order first met.
[[nodiscard]] QList<RangeTopicCount> rangeTopicCounts(const BibleStudyStore &store, const QString &bookName,
                                                      const ReaderStudyRange &range);
// The range a note on it is kept under: the verses the common numbering names,
// as a verse note is, so a note written in one text is the same verses' note in
// every other; the range as read where its ends fall in different chapters there.
[[nodiscard]] ReaderStudyRange rangeNoteRange(const ReaderStudyRange &range);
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
