/*
 * Groups a topic's letters into a gapless run of centuries and derives the counts, colours and
 * labels shown about them. Dated letters go through centuryOfYear() into buckets, and each bucket
 * takes its colour from the same tradition tally that ranks traditions for the whole topic. The
 * tiles combine those buckets with the full letter list, so undated letters count as letters and
 * authors but do not widen the century span. The functions keep no state between calls.
 */
#include "features/topics/application/topic_century_buckets.h"

#include "constants/letter_traditions.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

namespace lectorio {
namespace {

// A letter without an attestation kind matches nothing; otherwise the comparison is exact and
// case-sensitive.
bool isAttestedAs(const TopicLetterSummary &letter, const char *kind)
{
    return letter.attestationKind && *letter.attestationKind == QLatin1String(kind);
}

// Traditions with their counts, in order of first appearance.
QList<QPair<QString, int>> traditionTally(const QList<TopicLetterSummary> &letters)
{
    QList<QPair<QString, int>> tally;
    // Holds each tradition's index in the tally. Indexes stay valid when appending moves the
    // list's storage, which pointers to its entries would not.
    QHash<QString, qsizetype> at;
    for (const TopicLetterSummary &letter : letters) {
        const auto found = at.constFind(letter.tradition);
        if (found == at.cend()) {
            // The size before the append is the index the new entry is about to get, so these two
            // lines must stay in this order.
            at.insert(letter.tradition, tally.size());
            tally.append({letter.tradition, 1});
        } else {
            ++tally[*found].second;
        }
    }
    return tally;
}

// Only exactly 1 takes the singular, so 0 reads as "0 letters".
QString countedLabel(qsizetype count, const char *one, const char *many)
{
    return QString::fromLatin1(count == 1 ? one : many);
}

} // namespace

// Subtracting 1 first keeps a round year in the century it closes: 1500 gives 1499 / 100 + 1 = 15,
// and 1501 gives 16.
int centuryOfYear(int year) { return (year - 1) / 100 + 1; }

QList<CenturyBucket> bucketLettersByCentury(const QList<TopicLetterSummary> &letters)
{
    // The map is ordered by century, so its first and last keys are the ends of the chart.
    std::map<int, QList<TopicLetterSummary>> byCentury;
    for (const TopicLetterSummary &letter : letters)
        if (letter.yearWritten)
            byCentury[centuryOfYear(*letter.yearWritten)].append(letter);
    // begin() and rbegin() may not be dereferenced on an empty map, so letters that are all
    // undated return here.
    if (byCentury.empty())
        return {};
    QList<CenturyBucket> buckets;
    // Walks every number between the ends, not just the keys: letters from 95 and 250 give buckets
    // 1, 2 and 3, with 2 empty.
    for (int century = byCentury.begin()->first; century <= byCentury.rbegin()->first; ++century) {
        CenturyBucket bucket{.century = century};
        if (const auto found = byCentury.find(century); found != byCentury.end())
            bucket.letters = found->second;
        // Reading the year unchecked is allowed because only dated letters were put in the map.
        // The stable sort keeps letters of the same year in their input order.
        std::stable_sort(bucket.letters.begin(), bucket.letters.end(),
                         [](const TopicLetterSummary &a, const TopicLetterSummary &b) { return *a.yearWritten < *b.yearWritten; });
        for (const TopicLetterSummary &letter : bucket.letters) {
            // A letter has at most one kind, and other kinds or none add to neither count, so the
            // two can sum to less than the bucket's size.
            bucket.wordCount += isAttestedAs(letter, "word") ? 1 : 0;
            bucket.definitionCount += isAttestedAs(letter, "definition") ? 1 : 0;
        }
        // Taken after the sort, so a tie between traditions goes to the one with the earliest
        // letter in this century.
        bucket.color = dominantTraditionColor(bucket.letters);
        buckets.append(bucket);
    }
    return buckets;
}

quint32 dominantTraditionColor(const QList<TopicLetterSummary> &letters)
{
    const QList<QPair<QString, int>> tally = traditionTally(letters);
    if (tally.isEmpty())
        return 0xFFB0B0B0u;
    // max_element returns the first of equal maxima, and the tally is in order of first
    // appearance; together they settle ties.
    const auto best = std::max_element(tally.cbegin(), tally.cend(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    return traditionColorArgb(best->first);
}

QStringList topTraditions(const QList<TopicLetterSummary> &letters)
{
    QList<QPair<QString, int>> tally = traditionTally(letters);
    // Stability is what preserves first appearance among equal counts: letters tagged A, B, B, C
    // come out as B, A, C.
    std::stable_sort(tally.begin(), tally.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QStringList names;
    for (const auto &[name, count] : tally)
        names.append(name);
    return names;
}

int distinctRefCount(const QList<LetterScriptureRef> &refs)
{
    // An absent number becomes an empty field, which keeps it distinct from 0. Chapter 3 verse 16
    // of book X without an end gives "X|3|16||".
    const auto part = [](const std::optional<int> &value) { return value ? QString::number(*value) : QString(); };
    QSet<QString> seen;
    for (const LetterScriptureRef &ref : refs)
        seen.insert(QStringList{ref.bookId, QString::number(ref.chapterStart), part(ref.verseStart), part(ref.chapterEnd),
                                part(ref.verseEnd)}
                        .join(QLatin1Char('|')));
    return int(seen.size());
}

QString centuryLabel(int century)
{
    // The last two digits are checked first because 11 to 13 take "th" despite their last digit:
    // 12 gives "12th", 22 gives "22nd" and 112 gives "112th".
    const int lastTwo = century % 100;
    const int last = century % 10;
    const char *suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1)
            suffix = "st";
        else if (last == 2)
            suffix = "nd";
        else if (last == 3)
            suffix = "rd";
    }
    return QString::number(century) + QString::fromLatin1(suffix);
}

QList<TopicHistoryTile> topicHistoryTiles(const QList<TopicLetterSummary> &letters, const QList<CenturyBucket> &buckets,
                                          const QList<LetterScriptureRef> &refs)
{
    QSet<QString> authors;
    for (const TopicLetterSummary &letter : letters)
        authors.insert(letter.author);
    const qsizetype traditions = topTraditions(letters).size();
    // Relies on the buckets being in ascending order, as bucketLettersByCentury() returns them.
    // Buckets 2 to 4 give "2c–4c"; with no buckets both ends are 0 and count as one century.
    const int first = buckets.isEmpty() ? 0 : buckets.first().century;
    const int last = buckets.isEmpty() ? 0 : buckets.last().century;
    const bool oneCentury = first == last;
    const QString span = oneCentury ? QStringLiteral("%1c").arg(first) : QStringLiteral("%1c\u2013%2c").arg(first).arg(last);
    const int refCount = distinctRefCount(refs);
    return {
        {QString::number(letters.size()), countedLabel(letters.size(), "letter", "letters")},
        {QString::number(authors.size()), countedLabel(authors.size(), "author", "authors")},
        {QString::number(traditions), countedLabel(traditions, "tradition", "traditions")},
        {span, oneCentury ? QStringLiteral("century") : QStringLiteral("centuries")},
        {QString::number(refCount), countedLabel(refCount, "ref", "refs")},
    };
}

QString undatedLettersNote(const QList<TopicLetterSummary> &letters)
{
    // Counts exactly the letters that bucketLettersByCentury() leaves out.
    const auto undated = std::count_if(letters.cbegin(), letters.cend(),
                                       [](const TopicLetterSummary &letter) { return !letter.yearWritten; });
    if (undated == 0)
        return {};
    if (undated == 1)
        return QStringLiteral("+ 1 undated letter not shown on chart");
    return QStringLiteral("+ %1 undated letters not shown on chart").arg(undated);
}

// Counts over all the letters given, undated ones included, so the totals can exceed the sums over
// the buckets.
AttestationSplit attestationSplitOf(const QList<TopicLetterSummary> &letters)
{
    AttestationSplit split;
    for (const TopicLetterSummary &letter : letters) {
        split.word += isAttestedAs(letter, "word") ? 1 : 0;
        split.definition += isAttestedAs(letter, "definition") ? 1 : 0;
    }
    return split;
}

} // namespace lectorio
