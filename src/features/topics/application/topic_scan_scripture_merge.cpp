#include "features/topics/application/topic_scan_scripture_merge.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace lectorio {
namespace {

constexpr int kMaxScanRefSpan = 12;

struct ScanCitationTally {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QSet<QString> letterIds;
    QSet<QString> authors;
};

QString scanMergeKey(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
}

void addScanMergeKeys(QSet<QString> &keys, const QList<TopicVerseRef> &verses)
{
    for (const TopicVerseRef &verse : verses)
        keys.insert(scanMergeKey(verse.bookId, verse.chapter, verse.verse));
}

// The verses a reference counts for: its span within one chapter of at most
// 12 verses after the start, else the starting verse alone.
QList<int> scanRefVerses(const LetterScriptureRef &ref)
{
    const int start = *ref.verseStart;
    const bool sameChapter = !ref.chapterEnd || *ref.chapterEnd == ref.chapterStart;
    const std::optional<int> last = sameChapter ? ref.verseEnd : std::nullopt;
    if (!last || *last < start || *last - start > kMaxScanRefSpan)
        return {start};
    QList<int> verses;
    for (int verse = start; verse <= *last; ++verse)
        verses.append(verse);
    return verses;
}

} // namespace

TopicScriptureSources mergeScanScripture(const TopicScriptureSources &scripture, const QList<LetterScriptureRef> &letterRefs,
                                         const std::optional<TopicScanResult> &result,
                                         const QList<TopicLetterSummary> &scanLetters)
{
    if (!result)
        return scripture;
    QSet<QString> existing;
    addScanMergeKeys(existing, scripture.confessional);
    addScanMergeKeys(existing, scripture.cited);
    addScanMergeKeys(existing, scripture.aiTagged);

    QSet<QString> matchedLetters;
    for (const TopicScanContentMatch &letter : result->letters)
        matchedLetters.insert(letter.id);
    QHash<QString, QString> authors;
    for (const TopicLetterSummary &letter : scanLetters)
        authors.insert(letter.id, letter.author);

    QStringList tallyOrder;
    QHash<QString, ScanCitationTally> tallies;
    for (const LetterScriptureRef &ref : letterRefs) {
        if (!matchedLetters.contains(ref.letterId) || !ref.verseStart)
            continue;
        for (const int verse : scanRefVerses(ref)) {
            const QString key = scanMergeKey(ref.bookId, ref.chapterStart, verse);
            if (existing.contains(key))
                continue;
            auto it = tallies.find(key);
            if (it == tallies.end()) {
                it = tallies.insert(key, ScanCitationTally{ref.bookId, ref.chapterStart, verse, {}, {}});
                tallyOrder.append(key);
            }
            it->letterIds.insert(ref.letterId);
            if (const QString author = authors.value(ref.letterId); !author.isEmpty())
                it->authors.insert(author);
        }
    }

    TopicScriptureSources merged = scripture;
    merged.scanCited.clear();
    for (const QString &key : std::as_const(tallyOrder)) {
        const ScanCitationTally &tally = tallies[key];
        merged.scanCited.append(TopicVerseRef{.bookId = tally.bookId, .chapter = tally.chapter, .verse = tally.verse,
                                              .letterCount = int(tally.letterIds.size()),
                                              .authorCount = int(tally.authors.size()), .confessionCount = 0});
    }
    std::stable_sort(merged.scanCited.begin(), merged.scanCited.end(), citedMoreWidely);
    QSet<QString> added;
    for (const TopicScanVerse &verse : result->verses) {
        const QString key = scanMergeKey(verse.bookId, verse.chapter, verse.verse);
        if (existing.contains(key) || tallies.contains(key) || added.contains(key))
            continue;
        added.insert(key);
        merged.aiTagged.append(TopicVerseRef{.bookId = verse.bookId, .chapter = verse.chapter, .verse = verse.verse});
    }
    return merged;
}

} // namespace lectorio
