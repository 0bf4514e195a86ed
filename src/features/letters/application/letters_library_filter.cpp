/*
 * Decides which letters pass the tradition, kind and text filters, and derives the traditions,
 * counts and recent letters of a library. Text search has two routes: a matcher run over each
 * letter's fields, or LetterTextIndex, one long folded string scanned in a single pass.
 * matchingLetters takes the index's answer when it gives one and falls back to the matcher
 * otherwise. The index answers by position, so it must come from the same letters in the same
 * order as the library it is used with.
 */
#include "features/letters/application/letters_library_filter.h"

#include "constants/letter_traditions.h"

#include <QStringMatcher>

#include <algorithm>

namespace lectorio {

bool letterMatchesTradition(const Letter &letter, const LettersFilter &filter)
{
    return filter.traditions.isEmpty() || filter.traditions.contains(letter.tradition);
}

bool letterMatchesKind(const Letter &letter, const QHash<QString, QStringList> &topics, const LettersFilter &filter)
{
    // A letter missing from the topic map is judged with an empty topic list.
    return !filter.kind || letterKindFor(letter, topics.value(letter.id)) == *filter.kind;
}

namespace {

bool letterHoldsText(const Letter &letter, const QStringMatcher &matcher)
{
    const auto holds = [&matcher](const QString &field) { return matcher.indexIn(field) >= 0; };
    return holds(letter.title) || holds(letter.author) || (letter.recipient && holds(*letter.recipient))
        || (letter.description && holds(*letter.description));
}

// Ends each text in the index, so that no hit runs from one text into the next.
constexpr QChar kFieldEnd = QChar(0);

// Folds code point by code point, as a match without case compares them.
void appendFolded(QString &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        // A surrogate pair is folded as one code point, because its halves have no case of their
        // own. A lone surrogate takes the other branch as a single unit.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, text[i + 1]));
            if (QChar::requiresSurrogates(folded)) {
                out += QChar(QChar::highSurrogate(folded));
                out += QChar(QChar::lowSurrogate(folded));
            } else {
                out += QChar(char16_t(folded));
            }
            // The low half was used with the high one, so the loop must step over it.
            ++i;
        } else {
            out += QChar(char16_t(QChar::toCaseFolded(char32_t(unit.unicode()))));
        }
    }
}

} // namespace

// The query comes lower-cased; one matcher without case spares a lowered copy of every field.
bool letterMatchesSearch(const Letter &letter, const QString &query)
{
    // Builds a matcher per call; for a whole list, matchingLetters shares one across the letters.
    return query.isEmpty() || letterHoldsText(letter, QStringMatcher(query, Qt::CaseInsensitive));
}

LetterTextIndex::LetterTextIndex(const QList<Letter> &letters)
{
    _starts.reserve(letters.size());
    for (const Letter &letter : letters) {
        // Records where each letter's texts begin. Letters with the texts "Ab", "C" and "D", "E"
        // fill positions 0 to 4 and 5 to 8, separators included, so the starts are 0 and 5.
        _starts.append(_folded.size());
        for (const std::optional<QString> &field :
             {std::optional<QString>(letter.title), std::optional<QString>(letter.author), letter.recipient,
              letter.description}) {
            // An absent field adds neither text nor separator. Title and author add a separator
            // even when empty, so no two letters share a start and a position belongs to exactly
            // one letter.
            if (!field)
                continue;
            appendFolded(_folded, *field);
            _folded += kFieldEnd;
        }
    }
}

std::optional<std::vector<bool>> LetterTextIndex::holding(const QString &query) const
{
    QString needle;
    // The query is folded in the same way as the texts, so the scan can compare units exactly.
    appendFolded(needle, query);
    // Such a query could match across the end of a text, so the index declines and the caller
    // searches field by field.
    if (needle.contains(kFieldEnd))
        return std::nullopt;
    // An empty query is held by every letter; returning early also keeps needle.front() below from
    // reading an empty string.
    std::vector<bool> holds(size_t(_starts.size()), needle.isEmpty());
    if (needle.isEmpty())
        return holds;
    // One pass over every letter's texts, looking for the query's first unit
    // (a vectorised scan); after a hit it goes on at the next letter.
    const QStringView folded(_folded);
    qsizetype from = 0;
    while (from < folded.size()) {
        const qsizetype at = folded.indexOf(needle.front(), from);
        if (at < 0)
            break;
        if (!folded.sliced(at).startsWith(needle)) {
            // Only the first unit matched here, so the scan resumes one unit on, where a real
            // match may still begin.
            from = at + 1;
            continue;
        }
        // Finds the first start beyond the hit and steps back one. With starts 0 and 5, a hit at 3
        // gives letter 0 and a hit at 5 gives letter 1.
        const auto letter = qsizetype(std::upper_bound(_starts.cbegin(), _starts.cend(), at) - _starts.cbegin()) - 1;
        holds[size_t(letter)] = true;
        // One hit settles a letter, so the rest of its texts is skipped; after the last letter the
        // scan ends.
        from = letter + 1 < _starts.size() ? _starts.at(letter + 1) : folded.size();
    }
    return holds;
}

QList<Letter> matchingLetters(const LetterLibrary &library, const LettersFilter &filter)
{
    // This form folds the whole library anew for each non-empty query. For repeated searches keep
    // an index and call the other form.
    return matchingLetters(library, filter.query.isEmpty() ? LetterTextIndex() : LetterTextIndex(library.letters),
                           filter);
}

QList<Letter> matchingLetters(const LetterLibrary &library, const LetterTextIndex &index, const LettersFilter &filter)
{
    const std::optional<std::vector<bool>> indexed =
        filter.query.isEmpty() ? std::nullopt : index.holding(filter.query);
    const QStringMatcher matcher(filter.query, Qt::CaseInsensitive);
    const auto holdsQuery = [&](qsizetype i, const Letter &letter) {
        // Tested first because an empty query also leaves the index answer unset, which below
        // means falling back to the matcher.
        if (filter.query.isEmpty())
            return true;
        // Letters beyond the end of an index made from a shorter list count as not matching
        // instead of being read out of range.
        if (indexed)
            return size_t(i) < indexed->size() && (*indexed)[size_t(i)];
        return letterHoldsText(letter, matcher);
    };
    // Counted first: a list of letters grown one by one copies every letter again at each growth.
    std::vector<qsizetype> passing;
    for (qsizetype i = 0; i < library.letters.size(); ++i) {
        const Letter &letter = library.letters.at(i);
        if (letterMatchesTradition(letter, filter) && letterMatchesKind(letter, library.topics, filter)
            && holdsQuery(i, letter))
            passing.push_back(i);
    }
    QList<Letter> matching;
    matching.reserve(qsizetype(passing.size()));
    for (const qsizetype i : passing)
        matching.append(library.letters.at(i));
    return matching;
}

int activeFilterCount(const LettersFilter &filter)
{
    // One tradition, a kind and the timeline view make 3; the search text is not counted.
    return int(filter.traditions.size()) + (filter.kind ? 1 : 0) + (filter.view != LettersView::all ? 1 : 0);
}

void toggleLetterTradition(LettersFilter &filter, const QString &tradition)
{
    // Must be read before the set is cleared, or a second tap would select the tradition again.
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
    // A tradition met for the first time starts at 0 through operator[].
    for (const Letter &letter : letters)
        ++counts[letter.tradition];
    return counts;
}

QList<Letter> recentLettersOf(const LetterLibrary &library, const QStringList &recentIds)
{
    // The pointers refer into the library's own list, which stays unchanged here; the result holds
    // copies. If two letters share an id, the later one wins.
    QHash<QString, const Letter *> byId;
    for (const Letter &letter : library.letters)
        byId.insert(letter.id, &letter);
    QList<Letter> recent;
    // The result follows the order of the ids, not the library's, and a repeated id yields its
    // letter again.
    for (const QString &id : recentIds)
        if (const Letter *letter = byId.value(id))
            recent.append(*letter);
    return recent;
}

} // namespace lectorio
