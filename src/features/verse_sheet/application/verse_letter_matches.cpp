/*
 * Joins letters with Scripture references by letter id, in three ways. The user's links are
 * resolved through an index of the letters, citations are counted against the set of held ids, and
 * catalogue letters are paired with the section that covers the verse. The matches hold copies of
 * the letters, so they do not depend on the library staying alive.
 */
#include "features/verse_sheet/application/verse_letter_matches.h"

#include <QHash>
#include <QSet>

namespace lectorio {

QList<PersonalLetterMatch> personalLetterMatches(const QList<PersonalLetterRef> &refs, const LetterLibrary &library)
{
    // The pointers refer into library.letters and are used within this call alone. If two letters
    // shared an id, the later one would win.
    QHash<QString, const Letter *> byId;
    byId.reserve(library.letters.size());
    for (const Letter &letter : library.letters)
        byId.insert(letter.id, &letter);
    QList<PersonalLetterMatch> matches;
    for (const PersonalLetterRef &ref : refs)
        if (const Letter *letter = byId.value(ref.letterId))
            matches.append({*letter, ref});
    return matches;
}

int installedLetterCitations(const LetterLibrary &library, const QString &bookId, int chapter, int verse)
{
    QSet<QString> held;
    for (const Letter &letter : library.letters)
        held.insert(letter.id);
    int count = 0;
    for (const LetterScriptureRef &ref : library.scriptureRefs)
        if (ref.covers(bookId, chapter, verse) && held.contains(ref.letterId))
            ++count;
    return count;
}

QList<OnlineLetterMatch> onlineLettersForVerse(const LetterLibrary &library, const QString &bookId, int chapter, int verse)
{
    // The first covering reference of each letter gives its section.
    QHash<QString, std::optional<QString>> sectionOf;
    for (const LetterScriptureRef &ref : library.scriptureRefs)
        if (!sectionOf.contains(ref.letterId) && ref.covers(bookId, chapter, verse))
            sectionOf.insert(ref.letterId, ref.sectionId);
    QList<OnlineLetterMatch> matches;
    if (sectionOf.isEmpty())
        return matches;
    // Walks the letters rather than the hash, whose iteration order is unspecified, so the result
    // follows the library.
    for (const Letter &letter : library.letters) {
        const auto found = sectionOf.constFind(letter.id);
        if (found != sectionOf.constEnd())
            matches.append({letter, library.portraitPathForLetter(letter.id), *found});
    }
    return matches;
}

QString letterShortTitle(const Letter &letter)
{
    return letter.shortTitle && !letter.shortTitle->isEmpty() ? *letter.shortTitle : letter.title;
}

QString letterLinkTitle(const Letter &letter, const std::optional<QString> &sectionLabel)
{
    if (!sectionLabel || sectionLabel->isEmpty())
        return letter.title;
    return letter.title + QStringLiteral(" \u00B7 ") + *sectionLabel;
}

} // namespace lectorio
