#pragma once

// The cross-references suggested for a stored passage's verses: its id read
// back into a range, one lookup per verse (at most 16), merged by target and
// ranked by votes.

#include "models/bible/cross_reference.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

struct SuggestedXrefRange final {
    QString bookId;
    int chapter = 0;
    int firstVerse = 0;
    int lastVerse = 0;
    friend bool operator==(const SuggestedXrefRange &, const SuggestedXrefRange &) = default;
};

inline constexpr int kSuggestedXrefVerseCap = 16;

// "book_chapter_verse" or "book_chapter_first-last"; none when the chapter or
// first verse is not a number or there are fewer than three parts.
[[nodiscard]] std::optional<SuggestedXrefRange> parseSuggestedXrefSource(const QString &passageId);
// The verses looked up: first to last, at most the cap; none when last < first.
[[nodiscard]] QList<int> suggestedXrefVerses(const SuggestedXrefRange &range);
// In the passage id form, so it compares with a stored target's id.
[[nodiscard]] QString suggestedXrefTargetId(const CrossReference &xref);
// One per target id in walking order, a later one winning only with strictly
// more votes; then most votes first.
[[nodiscard]] QList<CrossReference> mergeSuggestedXrefs(const QList<QList<CrossReference>> &perVerse);
// "1-john" -> "1 John", "song-of-solomon" -> "Song Of Solomon".
[[nodiscard]] QString suggestedXrefBookTitle(const QString &bookId);
// "Romans 5:8" or "Romans 5:8-10".
[[nodiscard]] QString suggestedXrefLabel(const CrossReference &xref);

using SuggestedXrefLookup = std::function<QCoro::Task<QList<CrossReference>>(QString bookId, int chapter, int verse)>;
// Starts every verse's lookup at once and merges the answers.
QCoro::Task<QList<CrossReference>> loadSuggestedXrefs(QString sourcePassageId, SuggestedXrefLookup lookup);

} // namespace lectorio
