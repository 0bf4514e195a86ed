/*
 * Combines a topic's known verses with the outcome of a scan. Verses already listed are first
 * gathered as integer keys, then the references of matched letters are spread into single verses
 * and tallied by distinct letters and authors. The tallies become the scanCited list, and the
 * scan's own verses that are still unlisted are appended to aiTagged. One ScanVerseSlots numbers
 * the books for all these steps, because keys made by different instances could not be compared.
 */
#include "features/topics/application/topic_scan_scripture_merge.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

constexpr int kMaxScanRefSpan = 12;

// A verse as numbers: book ids are numbered as they are first met, so
// lookups hash integers instead of building text keys.
struct ScanVerseSlot {
    int book = 0;
    int chapter = 0;
    int verse = 0;
    friend bool operator==(const ScanVerseSlot &, const ScanVerseSlot &) = default;
};

// QSet and QHash find this overload through the argument's namespace. It has to hash no field that
// equality ignores, since equal slots must hash alike.
size_t qHash(const ScanVerseSlot &slot, size_t seed = 0) { return qHashMulti(seed, slot.book, slot.chapter, slot.verse); }

class ScanVerseSlots {
public:
    ScanVerseSlot slot(const QString &bookId, int chapter, int verse)
    {
        auto it = _books.constFind(bookId);
        // A new book takes the current size as its number, so the first is 0 and the next 1. A
        // number stays fixed for the life of this object, which keeps earlier keys valid.
        if (it == _books.cend())
            it = _books.insert(bookId, int(_books.size()));
        return ScanVerseSlot{*it, chapter, verse};
    }

private:
    QHash<QString, int> _books;
};

struct ScanCitationTally {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    // Distinct letters and authors citing the verse, by number.
    QList<int> letters;
    QList<int> authors;
};

void addDistinct(QList<int> &values, int value)
{
    // A negative value stands for an unknown author and is dropped, so such a letter raises the
    // letter count but not the author count.
    if (value >= 0 && !values.contains(value))
        values.append(value);
}

void addScanMergeKeys(QSet<ScanVerseSlot> &keys, ScanVerseSlots &verseSlots, const QList<TopicVerseRef> &verses)
{
    for (const TopicVerseRef &verse : verses)
        keys.insert(verseSlots.slot(verse.bookId, verse.chapter, verse.verse));
}

// The last verse a reference counts for: the end of its span within one
// chapter of at most 12 verses after the start, else the start itself.
int scanRefLastVerse(const LetterScriptureRef &ref)
{
    // The caller must have checked that verseStart is set, as the loop in mergeScanScripture does
    // before calling.
    const int start = *ref.verseStart;
    const bool sameChapter = !ref.chapterEnd || *ref.chapterEnd == ref.chapterStart;
    const std::optional<int> last = sameChapter ? ref.verseEnd : std::nullopt;
    // With a start of 3, an end of 15 is a span of 12 and is kept, while an end of 16 gives 13 and
    // falls back to verse 3. An end before the start falls back too, so the result is never below
    // the start.
    if (!last || *last < start || *last - start > kMaxScanRefSpan)
        return start;
    return *last;
}

} // namespace

TopicScriptureSources mergeScanScripture(const TopicScriptureSources &scripture, const QList<LetterScriptureRef> &letterRefs,
                                         const std::optional<TopicScanResult> &result,
                                         const QList<TopicLetterSummary> &scanLetters)
{
    // Without a stored scan the input comes back whole, including any scanCited it already holds.
    if (!result)
        return scripture;
    ScanVerseSlots verseSlots;
    QSet<ScanVerseSlot> existing;
    addScanMergeKeys(existing, verseSlots, scripture.confessional);
    addScanMergeKeys(existing, verseSlots, scripture.cited);
    addScanMergeKeys(existing, verseSlots, scripture.aiTagged);

    // Matched letters and known authors are numbered once.
    QHash<QString, int> matchedLetters;
    for (const TopicScanContentMatch &letter : result->letters)
        matchedLetters.insert(letter.id, int(matchedLetters.size()));
    QHash<QString, int> authorNumbers;
    QHash<QString, int> letterAuthors;
    for (const TopicLetterSummary &letter : scanLetters) {
        // Letters without an author get no entry, so the lookup further down yields -1 for them.
        if (letter.author.isEmpty())
            continue;
        const auto author = authorNumbers.constFind(letter.author);
        letterAuthors.insert(letter.id, author != authorNumbers.cend()
                                            ? *author
                                            : *authorNumbers.insert(letter.author, int(authorNumbers.size())));
    }

    QList<ScanVerseSlot> tallyOrder;
    QHash<ScanVerseSlot, ScanCitationTally> tallies;
    for (const LetterScriptureRef &ref : letterRefs) {
        const auto letter = matchedLetters.constFind(ref.letterId);
        // References from letters the scan did not match are passed over, as are those naming a
        // chapter without a verse.
        if (letter == matchedLetters.cend() || !ref.verseStart)
            continue;
        const int author = letterAuthors.value(ref.letterId, -1);
        ScanVerseSlot key = verseSlots.slot(ref.bookId, ref.chapterStart, *ref.verseStart);
        for (int verse = *ref.verseStart, last = scanRefLastVerse(ref); verse <= last; ++verse) {
            // The book and chapter stay the same across the span, so changing the verse alone
            // gives the next key without another book lookup.
            key.verse = verse;
            if (existing.contains(key))
                continue;
            auto it = tallies.find(key);
            if (it == tallies.end()) {
                it = tallies.insert(key, ScanCitationTally{ref.bookId, ref.chapterStart, verse, {}, {}});
                // QHash has no dependable order, so the first meeting of each verse is recorded
                // here and later decides the order among ties.
                tallyOrder.append(key);
            }
            // The same letter may cite a verse through several references; numbers already present
            // are not added again. Two letters by one author give a letter count of 2 and an
            // author count of 1.
            addDistinct(it->letters, *letter);
            addDistinct(it->authors, author);
        }
    }

    TopicScriptureSources merged = scripture;
    // The list is rebuilt from this scan's tallies, so entries carried in from the input do not
    // pile up across merges.
    merged.scanCited.clear();
    merged.scanCited.reserve(tallyOrder.size());
    for (const ScanVerseSlot &key : std::as_const(tallyOrder)) {
        // Each key in tallyOrder was appended together with its tally, so the lookup cannot miss.
        const ScanCitationTally &tally = *tallies.constFind(key);
        merged.scanCited.append(TopicVerseRef{.bookId = tally.bookId, .chapter = tally.chapter, .verse = tally.verse,
                                              .letterCount = int(tally.letters.size()),
                                              .authorCount = int(tally.authors.size()), .confessionCount = 0});
    }
    // The stable sort keeps verses that compare as equal in the order they were first cited.
    std::stable_sort(merged.scanCited.begin(), merged.scanCited.end(), citedMoreWidely);
    QSet<ScanVerseSlot> added;
    for (const TopicScanVerse &verse : result->verses) {
        const ScanVerseSlot key = verseSlots.slot(verse.bookId, verse.chapter, verse.verse);
        // A verse that matched letters cite stays in scanCited and is not repeated in aiTagged.
        // The added set catches verses the scan itself returned twice.
        if (existing.contains(key) || tallies.contains(key) || added.contains(key))
            continue;
        added.insert(key);
        merged.aiTagged.append(TopicVerseRef{.bookId = verse.bookId, .chapter = verse.chapter, .verse = verse.verse});
    }
    return merged;
}

} // namespace lectorio
