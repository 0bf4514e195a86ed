/*
 * Reads a stored passage id into a verse range, asks a caller-supplied lookup about its verses and
 * folds the answers into one ranked list. loadSuggestedXrefs drives the other steps, and the label
 * functions turn a result into display text. Nothing is kept between calls, so the answer depends
 * on the id and the lookup alone.
 */
#include "services/study/suggested_xrefs.h"

#include "utils/uri_encoding.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace lectorio {

std::optional<SuggestedXrefRange> parseSuggestedXrefSource(const QString &passageId)
{
    const QStringList parts = passageId.split(QLatin1Char('_'));
    if (parts.size() < 3)
        return std::nullopt;
    // Parts after the third are ignored, so an id with a longer tail still parses.
    const std::optional<int> chapter = parseInteger(parts.at(1));
    const QString &verses = parts.at(2);
    const qsizetype dash = verses.indexOf(QLatin1Char('-'));
    const std::optional<int> first = parseInteger(dash < 0 ? QStringView(verses) : QStringView(verses).left(dash));
    if (!chapter || !first)
        return std::nullopt;
    int last = *first;
    if (dash >= 0) {
        const QStringView rest = QStringView(verses).mid(dash + 1);
        const qsizetype nextDash = rest.indexOf(QLatin1Char('-'));
        // An unreadable end falls back to the first verse, and a second dash cuts the end short:
        // "8-x" gives 8 to 8, "8-10-12" gives 8 to 10.
        last = parseInteger(nextDash < 0 ? rest : rest.left(nextDash)).value_or(*first);
    }
    return SuggestedXrefRange{parts.at(0), *chapter, *first, last};
}

QList<int> suggestedXrefVerses(const SuggestedXrefRange &range)
{
    QList<int> verses;
    // Verses 5 to 40 stop at 5 + 16 - 1 = 20, which is sixteen verses with both ends counted.
    const int last = std::min(range.lastVerse, range.firstVerse + kSuggestedXrefVerseCap - 1);
    for (int verse = range.firstVerse; verse <= last; ++verse)
        verses.push_back(verse);
    return verses;
}

QString suggestedXrefTargetId(const CrossReference &xref)
{
    QString id = xref.targetBook + QLatin1Char('_') + QString::number(xref.targetChapter) + QLatin1Char('_') +
                 QString::number(xref.targetVerseStart);
    // The end is part of the identity, so romans_5_8 and romans_5_8-10 count as two targets when
    // merging.
    if (xref.targetVerseEnd != xref.targetVerseStart)
        id += QLatin1Char('-') + QString::number(xref.targetVerseEnd);
    return id;
}

QList<CrossReference> mergeSuggestedXrefs(const QList<QList<CrossReference>> &perVerse)
{
    QList<CrossReference> kept;
    // Holds positions in `kept`, valid only until the sort below moves the entries.
    QHash<QString, qsizetype> slotOfTarget;
    for (const QList<CrossReference> &verse : perVerse)
        for (const CrossReference &xref : verse) {
            const QString id = suggestedXrefTargetId(xref);
            const auto slot = slotOfTarget.constFind(id);
            if (slot == slotOfTarget.constEnd()) {
                slotOfTarget.insert(id, kept.size());
                kept.push_back(xref);
            } else if (xref.votes > kept.at(*slot).votes) {
                // The better copy takes over the earlier one's place, so votes of 3 and then 5 for
                // one target leave a single entry with 5.
                kept[*slot] = xref;
            }
        }
    // Stability keeps targets with equal votes in the order they were first met.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const CrossReference &a, const CrossReference &b) { return a.votes > b.votes; });
    return kept;
}

QString suggestedXrefBookTitle(const QString &bookId)
{
    QStringList words = bookId.split(QLatin1Char('-'));
    // A doubled hyphen yields an empty word, which has no first letter to raise.
    for (QString &word : words)
        if (!word.isEmpty())
            word[0] = word.at(0).toUpper();
    return words.join(QLatin1Char(' '));
}

QString suggestedXrefLabel(const CrossReference &xref)
{
    QString label = suggestedXrefBookTitle(xref.targetBook) + QLatin1Char(' ') + QString::number(xref.targetChapter) +
                    QLatin1Char(':') + QString::number(xref.targetVerseStart);
    if (xref.targetVerseEnd > xref.targetVerseStart)
        label += QLatin1Char('-') + QString::number(xref.targetVerseEnd);
    return label;
}

QCoro::Task<QList<CrossReference>> loadSuggestedXrefs(QString sourcePassageId, SuggestedXrefLookup lookup)
{
    const std::optional<SuggestedXrefRange> range = parseSuggestedXrefSource(sourcePassageId);
    if (!range || !lookup)
        co_return QList<CrossReference>{};
    // Every lookup starts before the first is awaited.
    std::vector<QCoro::Task<QList<CrossReference>>> pending;
    for (const int verse : suggestedXrefVerses(*range))
        pending.push_back(lookup(range->bookId, range->chapter, verse));
    QList<QList<CrossReference>> answers;
    // Awaited in verse order, whichever finishes first, so ties rank the same on each run. A
    // lookup that throws ends the whole load.
    for (QCoro::Task<QList<CrossReference>> &task : pending) {
        QList<CrossReference> answer = co_await std::move(task);
        answers.push_back(std::move(answer));
    }
    co_return mergeSuggestedXrefs(answers);
}

} // namespace lectorio
