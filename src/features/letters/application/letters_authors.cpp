/*
 * Builds the two-level grouping of letters by tradition and author, and the summary line for one
 * tradition. Groups are first collected in order of appearance and then copied out, the traditions
 * named in the given order first and the rest after them.
 */
#include "features/letters/application/letters_authors.h"

#include <algorithm>

namespace lectorio {

int LettersTraditionGroup::letterCount() const
{
    int count = 0;
    for (const LettersAuthorGroup &author : authors)
        count += int(author.letters.size());
    return count;
}

QList<LettersTraditionGroup> lettersByTraditionAndAuthor(const QList<Letter> &letters, const QStringList &traditionOrder)
{
    QList<LettersTraditionGroup> groups;
    for (const Letter &letter : letters) {
        // Authors are looked up inside their tradition, so an author with letters in two
        // traditions has a group in each.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const LettersTraditionGroup &g) { return g.tradition == letter.tradition; });
        if (group == groups.end()) {
            groups.append({letter.tradition, {}});
            // Appending can move the list's storage and leaves the earlier iterator stale, so a
            // fresh one is taken to the new last group.
            group = groups.end() - 1;
        }
        auto author = std::find_if(group->authors.begin(), group->authors.end(),
                                   [&](const LettersAuthorGroup &a) { return a.author == letter.author; });
        if (author == group->authors.end())
            group->authors.append({letter.author, {letter}});
        else
            author->letters.append(letter);
    }
    QList<LettersTraditionGroup> ordered;
    // A named tradition without letters yields no group. The order must name a tradition once,
    // since a repeated name would copy its group again.
    for (const QString &tradition : traditionOrder)
        for (const LettersTraditionGroup &group : groups)
            if (group.tradition == tradition)
                ordered.append(group);
    // With the order A, B and letters first seen in C, then B, the result is B, C.
    for (const LettersTraditionGroup &group : groups)
        if (!traditionOrder.contains(group.tradition))
            ordered.append(group);
    return ordered;
}

QString traditionAuthorsSummary(const LettersTraditionGroup &group)
{
    const int authors = int(group.authors.size());
    const int letters = group.letterCount();
    return group.tradition + QStringLiteral(" · ") + QString::number(authors)
        + (authors == 1 ? QStringLiteral(" author") : QStringLiteral(" authors")) + QStringLiteral(" · ")
        + QString::number(letters) + (letters == 1 ? QStringLiteral(" letter") : QStringLiteral(" letters"));
}

} // namespace lectorio
