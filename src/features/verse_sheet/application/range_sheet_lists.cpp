#include "features/verse_sheet/application/range_sheet_lists.h"

#include "utils/uri_encoding.h"

#include <QHash>

#include <algorithm>

namespace lectorio {
namespace {

QString rangeKeyStem(const QString &prefix, const ReaderStudyRange &range)
{
    return prefix + range.book + QLatin1Char(':') + QString::number(range.chapter) + QLatin1Char(':')
           + QString::number(range.startVerse);
}

} // namespace

RangeCommentaryReach rangeCommentaryReach(const ReaderStudyRange &range)
{
    const int bound = range.startVerse + kRangeCommentaryVerses - 1;
    return {.firstVerse = range.startVerse,
            .lastVerse = std::min(range.endVerse, bound),
            .truncated = range.endVerse > bound};
}

QString rangeCommentaryTruncationLine(const RangeCommentaryReach &reach)
{
    return QStringLiteral("Reading verses ") + QString::number(reach.firstVerse) + QChar(0x2013)
           + QString::number(reach.firstVerse + kRangeCommentaryVerses - 1) + QStringLiteral(" of the selection.");
}

QList<CommentaryEntry> rangeInstalledCommentaries(const BibleStudyStore &store, const QString &bookName,
                                                  const RangeCommentaryReach &reach, int chapter)
{
    QList<CommentaryEntry> entries;
    for (int verse = reach.firstVerse; verse <= reach.lastVerse; ++verse)
        entries << store.getCommentariesForVerse(bookName, chapter, verse);
    return entries;
}

QList<ReferenceHit> rangeReferenceHits(const BibleStudyStore &store, const ReaderStudyRange &range)
{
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
    std::stable_sort(counts.begin(), counts.end(),
                     [](const RangeTopicCount &a, const RangeTopicCount &b) { return a.verses > b.verses; });
    return counts;
}

QList<StudyNote> rangeOtherNotes(const BibleStudyStore &store, const QString &bookName, const ReaderStudyRange &range)
{
    const std::optional<QString> own = store.passageIdForRange(range.book, range.chapter, range.startVerse,
                                                               range.endVerse);
    QSet<QString> seen;
    QList<StudyNote> notes;
    for (int verse = range.startVerse; verse <= range.endVerse; ++verse)
        for (const StudyNote &note : store.getNotesForVerse(bookName, range.chapter, verse)) {
            if ((own && note.passageId == *own) || seen.contains(note.id))
                continue;
            seen.insert(note.id);
            notes.push_back(note);
        }
    return notes;
}

QString rangeConnectLocation(const ReaderStudyRange &range)
{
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
