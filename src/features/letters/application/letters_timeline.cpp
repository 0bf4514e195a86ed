/*
 * Turns letters into the flat row list of a timeline: for each century a header, its letters when
 * it is open, and a closing gap. Letters are sorted by year first and then grouped, so each
 * century receives them in ascending order.
 */
#include "features/letters/application/letters_timeline.h"

#include <QMap>

#include <algorithm>

namespace lectorio {

// Centuries begin in years ending in 01: 1500 gives 1499 / 100 + 1 = 15, and 1501 gives 16.
int letterCentury(int year) { return (year - 1) / 100 + 1; }

QString englishOrdinal(int n)
{
    const int lastTwo = std::abs(n) % 100;
    // 11 to 13 take "th" in any hundred: 112 gives "112th", while 22 gives "22nd".
    if (lastTwo >= 11 && lastTwo <= 13)
        return QString::number(n) + QStringLiteral("th");
    switch (std::abs(n) % 10) {
    case 1: return QString::number(n) + QStringLiteral("st");
    case 2: return QString::number(n) + QStringLiteral("nd");
    case 3: return QString::number(n) + QStringLiteral("rd");
    default: return QString::number(n) + QStringLiteral("th");
    }
}

QList<LettersTimelineItem> lettersTimelineItems(const QList<Letter> &letters, const QSet<int> &expanded,
                                                bool expandAll)
{
    QList<Letter> dated;
    // Undated letters are left out, which lets the code below read the year without a check.
    for (const Letter &letter : letters)
        if (letter.yearWritten)
            dated.append(letter);
    std::stable_sort(dated.begin(), dated.end(),
                     [](const Letter &a, const Letter &b) { return *a.yearWritten < *b.yearWritten; });
    // QMap iterates by ascending key, which puts the centuries in order.
    QMap<int, QList<Letter>> byCentury;
    for (const Letter &letter : dated)
        byCentury[letterCentury(*letter.yearWritten)].append(letter);
    QList<LettersTimelineItem> items;
    for (auto it = byCentury.cbegin(); it != byCentury.cend(); ++it) {
        const bool open = expandAll || expanded.contains(it.key());
        // The header carries the letter count even when the century is closed.
        items.append({.kind = LettersTimelineItem::Kind::header, .century = it.key(), .count = int(it->size()),
                      .expanded = open});
        if (open)
            for (const Letter &letter : *it)
                items.append({.kind = LettersTimelineItem::Kind::letter, .century = it.key(), .letter = letter});
        // The gap follows closed centuries and the last one too.
        items.append({.kind = LettersTimelineItem::Kind::gap, .century = it.key()});
    }
    return items;
}

} // namespace lectorio
