#include "features/letters/application/letters_library_filter.h"

#include "constants/letter_traditions.h"

#include <QStringMatcher>

namespace lectorio {

bool letterMatchesTradition(const Letter &letter, const LettersFilter &filter)
{
    return filter.traditions.isEmpty() || filter.traditions.contains(letter.tradition);
}

bool letterMatchesKind(const Letter &letter, const QHash<QString, QStringList> &topics, const LettersFilter &filter)
{
    return !filter.kind || letterKindFor(letter, topics.value(letter.id)) == *filter.kind;
}

namespace {

bool letterHoldsText(const Letter &letter, const QStringMatcher &matcher)
{
    const auto holds = [&matcher](const QString &field) { return matcher.indexIn(field) >= 0; };
    return holds(letter.title) || holds(letter.author) || (letter.recipient && holds(*letter.recipient))
        || (letter.description && holds(*letter.description));
}

} // namespace

// The query comes lower-cased; one matcher without case spares a lowered copy of every field.
bool letterMatchesSearch(const Letter &letter, const QString &query)
{
    return query.isEmpty() || letterHoldsText(letter, QStringMatcher(query, Qt::CaseInsensitive));
}

QList<Letter> matchingLetters(const LetterLibrary &library, const LettersFilter &filter)
{
    const QStringMatcher matcher(filter.query, Qt::CaseInsensitive);
    QList<Letter> matching;
    for (const Letter &letter : library.letters)
        if (letterMatchesTradition(letter, filter) && letterMatchesKind(letter, library.topics, filter)
            && (filter.query.isEmpty() || letterHoldsText(letter, matcher)))
            matching.append(letter);
    return matching;
}

int activeFilterCount(const LettersFilter &filter)
{
    return int(filter.traditions.size()) + (filter.kind ? 1 : 0) + (filter.view != LettersView::all ? 1 : 0);
}

void toggleLetterTradition(LettersFilter &filter, const QString &tradition)
{
    const bool wasSelected = filter.traditions.contains(tradition);
    filter.traditions.clear();
    if (!wasSelected)
        filter.traditions.insert(tradition);
}

QStringList libraryTraditions(const QList<Letter> &letters)
{
    QStringList seen;
    for (const Letter &letter : letters)
        if (!seen.contains(letter.tradition))
            seen.append(letter.tradition);
    return orderedTraditions(seen);
}

QHash<QString, int> traditionCounts(const QList<Letter> &letters)
{
    QHash<QString, int> counts;
    for (const Letter &letter : letters)
        ++counts[letter.tradition];
    return counts;
}

QList<Letter> recentLettersOf(const LetterLibrary &library, const QStringList &recentIds)
{
    QHash<QString, const Letter *> byId;
    for (const Letter &letter : library.letters)
        byId.insert(letter.id, &letter);
    QList<Letter> recent;
    for (const QString &id : recentIds)
        if (const Letter *letter = byId.value(id))
            recent.append(*letter);
    return recent;
}

} // namespace lectorio
