/*
 * Gathers what the study store holds for a verse range, and builds the keys and the link that name
 * the range elsewhere. Commentaries go through the common numbering first: the range is capped,
 * its verses are turned into common places, and the store is asked for each place. References,
 * studies and topics are asked for verse by verse in the range's own numbering, while notes use
 * the range converted by rangeNoteRange. The functions keep no state between calls.
 */
#include "features/verse_sheet/application/range_sheet_lists.h"

#include "utils/uri_encoding.h"

#include <QHash>

#include <algorithm>

namespace lectorio {
namespace {

// The stem names the range by its start verse alone; the suggestions and note keys append the end
// verse themselves.
QString rangeKeyStem(const QString &prefix, const ReaderStudyRange &range)
{
    return prefix + range.book + QLatin1Char(':') + QString::number(range.chapter) + QLatin1Char(':')
           + QString::number(range.startVerse);
}

} // namespace

RangeCommentaryReach rangeCommentaryReach(const ReaderStudyRange &range)
{
    // The last verse that may be read, inclusive: a range from 3 has bound 8, so 3–10 reads 3–8
    // and is truncated, while 3–5 is read whole.
    const int bound = range.startVerse + kRangeCommentaryVerses - 1;
    return {.firstVerse = range.startVerse,
            .lastVerse = std::min(range.endVerse, bound),
            .truncated = range.endVerse > bound};
}

QString rangeCommentaryTruncationLine(const RangeCommentaryReach &reach)
{
    // The end comes from the cap, not from reach.lastVerse, so the line is right only for a
    // truncated reach; for 3–5 it would name 3–8.
    return QStringLiteral("Reading verses ") + QString::number(reach.firstVerse) + QChar(0x2013)
           + QString::number(reach.firstVerse + kRangeCommentaryVerses - 1) + QStringLiteral(" of the selection.");
}

QList<RangeCommonVerse> rangeCommonVerses(const ReaderStudyRange &range, int first, int last)
{
    QList<RangeCommonVerse> verses;
    // Every verse's places are collected before any is filtered, because heldAsText must also see
    // verses later in the range than the one being judged.
    for (int verse = first; verse <= last; ++verse)
        verses.push_back({verse, Versification::commonPlacesOf(range.translationId, range.book, range.chapter, verse)});
    const auto heldAsText = [&verses](const VersePlace &title) {
        return std::ranges::any_of(verses, [&title](const RangeCommonVerse &other) {
            return std::ranges::any_of(other.places, [&title](const VersePlace &place) {
                return place.chapter == title.chapter && place.verse == title.verse && place.part != VersePart::title;
            });
        });
    };
    QSet<std::pair<int, int>> brought;
    QList<RangeCommonVerse> out;
    for (const RangeCommonVerse &verse : std::as_const(verses)) {
        RangeCommonVerse kept{verse.verse, {}};
        for (const VersePlace &place : verse.places) {
            const std::pair key{place.chapter, place.verse};
            // A title gives way only when another verse here holds that place's text. In the
            // Hebrew's Psalm 51, reading 1–3 drops 51:1 from verses 1 and 2 and brings it with
            // verse 3; reading only 1–2 finds no text, so verse 1 brings it and verse 2 is dropped
            // as a repeat.
            if (brought.contains(key) || (place.part == VersePart::title && heldAsText(place)))
                continue;
            brought.insert(key);
            // The part isn't copied: it has done its work in the filter, and the callers look
            // places up by chapter and verse.
            kept.places.push_back({place.chapter, place.verse});
        }
        if (!kept.places.isEmpty())
            out.push_back(std::move(kept));
    }
    return out;
}

QList<VersePlace> rangeCommentaryPlaces(const ReaderStudyRange &range)
{
    const RangeCommentaryReach reach = rangeCommentaryReach(range);
    QList<VersePlace> places;
    for (const RangeCommonVerse &verse : rangeCommonVerses(range, reach.firstVerse, reach.lastVerse))
        places << verse.places;
    return places;
}

QList<CommentaryEntry> rangeInstalledCommentaries(const BibleStudyStore &store, const QString &bookName,
                                                  const ReaderStudyRange &range)
{
    QList<CommentaryEntry> entries;
    for (const VersePlace &place : rangeCommentaryPlaces(range))
        entries << store.getCommentariesForVerse(bookName, place.chapter, place.verse);
    return entries;
}

QList<ReferenceHit> rangeReferenceHits(const BibleStudyStore &store, const ReaderStudyRange &range)
{
    // A link touching several verses comes back for each of them; the hit from the earliest verse
    // is the one kept, so the list follows the range.
    QSet<QString> seen;
    QList<ReferenceHit> hits;
    for (int verse = range.startVerse; verse <= range.endVerse; ++verse)
        for (const ReferenceHit &hit : store.getReferencesForVerse(range.book, range.chapter, verse))
            if (!seen.contains(hit.link.id)) {
                seen.insert(hit.link.id);
                hits.push_back(hit);
            }
    return hits;
}

QList<BiblePassage> rangeStudyPassages(const BibleStudyStore &store, const QString &bookName,
                                       const ReaderStudyRange &range)
{
    QSet<QString> seen;
    QList<BiblePassage> passages;
    for (int verse = range.startVerse; verse <= range.endVerse; ++verse)
        for (const BiblePassage &passage : store.getPassagesContainingVerse(bookName, range.chapter, verse))
            if (!seen.contains(passage.id)) {
                seen.insert(passage.id);
                passages.push_back(passage);
            }
    return passages;
}

QList<RangeTopicCount> rangeTopicCounts(const BibleStudyStore &store, const QString &bookName,
                                        const ReaderStudyRange &range)
{
    QList<RangeTopicCount> counts;
    // Maps a topic's id to its position in counts. The positions hold while counts only grows; the
    // sort below makes them stale, so no lookup may follow it.
    QHash<QString, qsizetype> indexOf;
    for (int verse = range.startVerse; verse <= range.endVerse; ++verse)
        for (const Topic &topic : store.getTopicsForVerse(bookName, range.chapter, verse)) {
            if (const auto found = indexOf.constFind(topic.id); found != indexOf.cend()) {
                ++counts[*found].verses;
                continue;
            }
            indexOf.insert(topic.id, counts.size());
            counts.push_back({topic, 1});
        }
    // Stability keeps ties in verse order: a topic met on 28 and 30 (2) moves ahead of one met
    // only on 28 (1), while two topics with 1 each stay as first met.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const RangeTopicCount &a, const RangeTopicCount &b) { return a.verses > b.verses; });
    return counts;
}

ReaderStudyRange rangeNoteRange(const ReaderStudyRange &range)
{
    if (!Versification::numbersOtherwise(range.translationId))
        return range;
    // The start takes its first common place and the end its last, so a verse that spreads over
    // several places is covered whole.
    const QList<VersePlace> first =
        Versification::commonPlacesOf(range.translationId, range.book, range.chapter, range.startVerse);
    const QList<VersePlace> last =
        Versification::commonPlacesOf(range.translationId, range.book, range.chapter, range.endVerse);
    // A range holds a single chapter, so ends in different chapters, or an end with no common
    // place, can't be expressed and the range is returned as read.
    if (first.isEmpty() || last.isEmpty() || first.constFirst().chapter != last.constLast().chapter)
        return range;
    // The passage is made from a text numbered the common way, so its verses are these ones.
    return {range.book, first.constFirst().chapter, first.constFirst().verse, last.constLast().verse,
            QStringLiteral("kjv")};
}

QList<StudyNote> rangeOtherNotes(const BibleStudyStore &store, const QString &bookName, const ReaderStudyRange &read)
{
    // The conversion must come before both the passage lookup and the verse loop, so that they use
    // the numbering notes are kept under. The book is unchanged by it, which is why bookName still
    // fits.
    const ReaderStudyRange range = rangeNoteRange(read);
    const std::optional<QString> own = store.passageIdForRange(range.book, range.chapter, range.startVerse,
                                                               range.endVerse);
    QSet<QString> seen;
    QList<StudyNote> notes;
    for (int verse = range.startVerse; verse <= range.endVerse; ++verse)
        for (const StudyNote &note : store.getNotesForVerse(bookName, range.chapter, verse)) {
            // With no passage stored for the range, own is empty and no note is held back. A note
            // on a passage of several verses can come back for each, hence the check by id.
            if ((own && note.passageId == *own) || seen.contains(note.id))
                continue;
            seen.insert(note.id);
            notes.push_back(note);
        }
    return notes;
}

QString rangeConnectLocation(const ReaderStudyRange &range)
{
    // Only the book is encoded; the other values are plain numbers and need no escaping.
    return QStringLiteral("/add-reference?fromBook=") + encodeUriComponent(range.book)
           + QStringLiteral("&fromChapter=") + QString::number(range.chapter) + QStringLiteral("&fromVerse=")
           + QString::number(range.startVerse) + QStringLiteral("&fromVerseEnd=") + QString::number(range.endVerse);
}

QString rangeSynthesisKey(const ReaderStudyRange &range, const QString &depth, int count)
{
    return rangeKeyStem(QStringLiteral("mrw-range:"), range) + QLatin1Char(':') + depth + QLatin1Char(':')
           + QString::number(count);
}

QString rangeWeightKey(const ReaderStudyRange &range, const QString &passageId)
{
    return rangeKeyStem(QStringLiteral("rw-range:"), range) + QLatin1Char(':') + passageId;
}

QString rangeTopicSuggestionsKey(const ReaderStudyRange &range)
{
    return rangeKeyStem(QStringLiteral("range-topics-ai:"), range) + QLatin1Char('-')
           + QString::number(range.endVerse);
}

QString rangeNoteKey(const ReaderStudyRange &range)
{
    return rangeKeyStem(QStringLiteral("range-note:"), range) + QLatin1Char('-') + QString::number(range.endVerse);
}

} // namespace lectorio
