/*
 * Builds passage and letter nodes from references and payloads, and chooses which passages to
 * show. verseKey is the identity by which pickSpreadPassages drops repeated verses, while
 * passageLabel is only display text. The nodes leave here without a colour and with a default
 * position.
 */
#include "features/topic_orbit/application/orbit_passages.h"

#include "utils/reference_format.h"

#include <QHash>
#include <QSet>

namespace lectorio {

QString verseKey(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
}

QString passageLabel(const TopicVerseRef &ref)
{
    return abbreviateBookName(ref.bookLabel()) + QLatin1Char(' ') + QString::number(ref.chapter) + QLatin1Char(':')
           + QString::number(ref.verse);
}

OrbitNode orbitLetterNode(const QString &id, const OrbitLetterPayload &payload)
{
    const QString year = payload.yearLabel();
    return {.id = id,
            .kind = OrbitNodeKind::letter,
            .label = payload.shortAuthor(),
            .sublabel = year.isEmpty() ? QStringLiteral("Letter") : year,
            .payload = makeOrbitPayload(payload),
            .color = std::nullopt,
            .position = {}};
}

OrbitNode orbitPassageNode(const QString &id, const TopicVerseRef &ref, const QString &note)
{
    QString sublabel = note;
    if (sublabel.startsWith(QStringLiteral("Cited by"))) {
        // The plural has to go first: removing " author" from "Cited by 3 authors" would leave
        // "Cited by 3s". The payload below keeps the full note.
        for (const QString &word : {QStringLiteral(" authors"), QStringLiteral(" author")}) {
            const qsizetype at = sublabel.indexOf(word);
            if (at >= 0)
                sublabel.remove(at, word.size());
        }
    }
    return {.id = id,
            .kind = OrbitNodeKind::passage,
            .label = passageLabel(ref),
            .sublabel = sublabel,
            .payload = makeOrbitPayload(OrbitVersePayload{.bookId = ref.bookId,
                                                          .bookLabel = ref.bookLabel(),
                                                          .chapter = ref.chapter,
                                                          .verse = ref.verse,
                                                          .note = note}),
            .color = std::nullopt,
            .position = {}};
}

// Goes over the candidates twice, with a cap of one and then two per chapter. From John 3:16, John
// 3:17, John 4:1 and Romans 5:8 with a limit of 4, the first pass skips John 3:17 and the second
// appends it, so the result can differ from the given order.
QList<OrbitPassageCandidate> pickSpreadPassages(const QList<OrbitPassageCandidate> &candidates, int limit,
                                                const std::optional<QString> &excludeKey)
{
    QSet<QString> used;
    // The excluded verse counts as used but not towards its chapter, which keeps its full
    // allowance.
    if (excludeKey)
        used.insert(*excludeKey);
    QHash<QString, int> perChapter;
    QList<OrbitPassageCandidate> picked;
    for (const int cap : {1, 2}) {
        for (const OrbitPassageCandidate &candidate : candidates) {
            // Tested before each pick, so a limit of zero or less gives an empty list.
            if (picked.size() >= limit)
                return picked;
            const QString key = verseKey(candidate.ref.bookId, candidate.ref.chapter, candidate.ref.verse);
            if (used.contains(key))
                continue;
            const QString chapter = candidate.ref.bookId + QLatin1Char('|') + QString::number(candidate.ref.chapter);
            // The counts carry over between passes, so the second cap is a total of two, not two
            // more.
            if (perChapter.value(chapter) >= cap)
                continue;
            used.insert(key);
            ++perChapter[chapter];
            picked.append(candidate);
        }
    }
    return picked;
}

} // namespace lectorio
