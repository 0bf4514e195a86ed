/*
 * Maps facts counted in words onto token indexes, where spaces and punctuation count too. The
 * mappers first number the words among the tokens, then clamp or skip input that points outside
 * the verse, and widen results over touching punctuation where a quotation ends or a poetic line
 * begins. They keep no state and see the tokens only through callbacks, which must answer for
 * every index from 0 to count - 1.
 */
#include "features/reader_core/application/verse_token_mappers.h"

#include "services/bible/original_text/verse_tokens.h"

#include <algorithm>

namespace lectorio {

// For the tokens "In", " ", "the" the table is 0, 2: word 1 is token 2.
QList<int> wordTable(const TokenIsWord &isWord, int count)
{
    QList<int> table;
    for (int i = 0; i < count; ++i)
        if (isWord(i))
            table.append(i);
    return table;
}

namespace {

// Straight quotes are included although the same character can also close a quotation.
bool isOpeningMark(char16_t c)
{
    switch (c) {
    case 0x201C: case 0x2018: case '"': case '\'': case '(': case '[': case '{':
    case 0x00AB: case 0x2039: case 0x00BF: case 0x00A1:
        return true;
    default:
        return false;
    }
}

// An empty text passes this test, so the caller rules it out first.
bool onlyOpeningMarks(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isOpeningMark(c.unicode()); });
}

} // namespace

// From "Go" in "Go", ".", ")", " " the result is the index of ")". Without punctuation after it,
// `index` itself comes back.
int markEndTokenIndex(const TokenIsWord &isWord, int index, const TokenText &text, int count)
{
    int at = index;
    while (at + 1 < count && !isWord(at + 1) && !isBlankToken(text(at + 1)))
        ++at;
    return at;
}

QSet<int> quotationTokens(const TokenIsWord &isWord, const QList<QuotationRange> &spans, const TokenText &text,
                          int count)
{
    if (spans.isEmpty())
        return {};
    const QList<int> words = wordTable(isWord, count);
    QSet<int> tokens;
    for (const QuotationRange &span : spans) {
        // The span's end is exclusive. With words at tokens 0, 2 and 4, a span 1 to 3 covers
        // tokens 2 to 4, the space included, plus punctuation touching token 4.
        const int end = std::min<int>(span.end, words.size());
        const int start = std::max(span.start, 0);
        // Also catches a span that starts past the last word, so both lookups in `words` below
        // stay in range.
        if (end - 1 < start)
            continue;
        const int last = markEndTokenIndex(isWord, words.at(end - 1), text, count);
        for (int i = words.at(start); i <= last; ++i)
            tokens.insert(i);
    }
    return tokens;
}

QHash<int, QList<VerseCharRange>> smallCapsByToken(const TokenIsWord &isWord, const TokenLength &length,
                                                   const QList<SmallCapsRun> &runs, int count)
{
    if (runs.isEmpty())
        return {};
    const QList<int> words = wordTable(isWord, count);
    QHash<int, QList<VerseCharRange>> byToken;
    for (const SmallCapsRun &run : runs) {
        if (run.word < 0 || run.word >= words.size())
            continue;
        const int token = words.at(run.word);
        // A run reaching past the word is cut to its length, and one left empty is dropped.
        const int end = std::min(run.end, length(token));
        const int start = std::max(run.start, 0);
        if (start >= end)
            continue;
        byToken[token].append({start, end});
    }
    return byToken;
}

// A letter whose upper case is longer than one character stays as it is and ends the run: "Straße"
// becomes "STRAßE" with ranges 1 to 4 and 5 to 6, ends exclusive. The text therefore keeps its
// length and character indexes stay valid.
SmallCapsForMark smallCapsForMark(const QString &text, const QList<VerseCharRange> &extra)
{
    SmallCapsForMark result;
    result.text.reserve(text.size());
    int runStart = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QString upper = QString(c).toUpper();
        const bool converted = upper.size() == 1 && upper.at(0) != c;
        result.text.append(converted ? upper.at(0) : c);
        if (converted && runStart < 0)
            runStart = i;
        if (!converted && runStart >= 0) {
            result.ranges.append({runStart, i});
            runStart = -1;
        }
    }
    // A run that reaches the end of the text has no later character to close it.
    if (runStart >= 0)
        result.ranges.append({runStart, int(text.size())});
    if (!extra.isEmpty()) {
        result.ranges.append(extra);
        // Ranges are ordered but not joined, so they may overlap; at equal starts the mark's own
        // range comes first.
        std::stable_sort(result.ranges.begin(), result.ranges.end(),
                         [](const VerseCharRange &a, const VerseCharRange &b) { return a.start < b.start; });
    }
    return result;
}

QMap<int, int> poeticLineStartTokens(const TokenIsWord &isWord, const QList<PoeticLine> &lines, const TokenText &text,
                                     int count)
{
    if (lines.isEmpty())
        return {};
    QHash<int, int> levelOfWord;
    // If two lines name the same word, the later level wins.
    for (const PoeticLine &line : lines)
        levelOfWord.insert(line.wordIndex, line.level);
    QMap<int, int> starts;
    int word = 0;
    for (int i = 0; i < count; ++i) {
        if (!isWord(i))
            continue;
        // The word counter moves on for every word, also for those that start no line.
        const auto found = levelOfWord.constFind(word++);
        if (found == levelOfWord.constEnd())
            continue;
        int c = i;
        // Steps back over opening marks so that they do not stay behind at the end of the previous
        // line. A word, a space or other punctuation stops it.
        while (c > 0) {
            if (isWord(c - 1))
                break;
            const QString before = text(c - 1);
            if (before.isEmpty() || !onlyOpeningMarks(before))
                break;
            --c;
        }
        starts.insert(c, *found);
    }
    return starts;
}

QMap<int, int> completeLineStartTokens(bool shift, const TokenIsWord &isWord, const QList<PoeticLine> &lines,
                                       const TokenText &text, int count)
{
    QMap<int, int> starts = poeticLineStartTokens(isWord, lines, text, count);
    // Level 0 stays at the margin, while 1 becomes 2 and 2 becomes 3.
    if (shift)
        for (int &level : starts)
            if (level > 0)
                ++level;
    return starts;
}

} // namespace lectorio
