/*
 * Finds the passage a verse is read under in two steps: an exact lookup in the index, then, for a
 * fixed set of book ids, one scan over the book's passages for the nearest neighbour. The scan
 * compares each passage with the best found so far, so it does not depend on the order in which
 * the index lists them. An id outside the set stops after the exact lookup.
 */
#include "features/chronology/application/chronology_reading_passage.h"

#include "services/chronology/chronology_index.h"

#include <QSet>

#include <utility>

namespace lectorio {

bool chronologyReadsAsOneAccount(const QString &bookId)
{
    static const QSet<QString> accounts{
        QStringLiteral("genesis"),  QStringLiteral("exodus"),       QStringLiteral("leviticus"),
        QStringLiteral("numbers"),  QStringLiteral("deuteronomy"),  QStringLiteral("joshua"),
        QStringLiteral("judges"),   QStringLiteral("ruth"),         QStringLiteral("1-samuel"),
        QStringLiteral("2-samuel"), QStringLiteral("1-kings"),      QStringLiteral("2-kings"),
        QStringLiteral("1-chronicles"), QStringLiteral("2-chronicles"), QStringLiteral("ezra"),
        QStringLiteral("nehemiah"), QStringLiteral("esther"),       QStringLiteral("job"),
        QStringLiteral("jonah"),    QStringLiteral("matthew"),      QStringLiteral("mark"),
        QStringLiteral("luke"),     QStringLiteral("john"),         QStringLiteral("acts"),
    };
    return accounts.contains(bookId);
}

std::optional<Pericope> chronologyPassageReadAt(const ChronologyIndex &index, const QString &bookId, int chapter,
                                                int verse)
{
    if (std::optional<Pericope> held = index.forVerse(bookId, chapter, verse))
        return held;
    if (!chronologyReadsAsOneAccount(bookId))
        return std::nullopt;
    // Pairs compare chapter first and verse second, so (3, 24) comes before (4, 1) although 24 is
    // greater than 1.
    const std::pair at(chapter, verse);
    std::optional<Pericope> before;
    std::optional<Pericope> after;
    for (const Pericope &p : index.forBook(bookId)) {
        const std::pair start(p.startChapter, p.startVerse);
        const std::pair end(p.endChapter, p.endVerse);
        // Keeps the latest end before the verse. For 5:1, with passages ending at 2:3 and 4:26,
        // the second replaces the first; on equal ends the first one met stays.
        if (end < at && (!before || std::pair(before->endChapter, before->endVerse) < end))
            before = p;
        else if (at < start && (!after || start < std::pair(after->startChapter, after->startVerse)))
            after = p;
    }
    return before ? before : after;
}

} // namespace lectorio
