/*
 * Cuts text into words and folds them to a plain form, so that a query and a text can be compared
 * directly, and finds the words to highlight. Normalizing and highlighting both take their word
 * bounds from forEachSearchWord. Highlighting reports offsets in the original text, since folding
 * can change a word's length.
 */
#include "features/bible_search/application/bible_search_text.h"

#include "features/bible_search/application/porter_stem.h"
#include "services/word_study/tagged_text_service.h"

#include <QChar>

namespace lectorio {
namespace {

// Apostrophes, straight or curly, belong to the word and are dropped on folding, so "Lord's" is
// one word, "lords", not two.
bool isApostrophe(char32_t c) { return c == 0x27 || c == 0x2019; }

bool isSearchWordCodePoint(char32_t c)
{
    if (isApostrophe(c))
        return true;
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // Marks count as word characters, or a letter followed by a separate combining accent would
    // split its word in two.
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

// The code point at i and its length in UTF-16 units; a lone surrogate is
// itself (and no word character).
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text.at(i + 1)), 2};
    return {c.unicode(), 1};
}

// Knows lower-case letters only, so the caller lowers the text first. Null means that the
// character has no replacement here; a result can be two letters long.
const char *latinFold(char32_t c)
{
    if (c >= 224 && c <= 229)
        return "a";
    if (c >= 232 && c <= 235)
        return "e";
    if (c >= 236 && c <= 239)
        return "i";
    // 247 is left out because it is the division sign, not a letter.
    if ((c >= 242 && c <= 246) || c == 248)
        return "o";
    if (c >= 249 && c <= 252)
        return "u";
    switch (c) {
    case 230:
        return "ae";
    case 231:
        return "c";
    case 241:
        return "n";
    case 253:
    case 255:
        return "y";
    case 257:
        return "a";
    case 275:
        return "e";
    case 299:
        return "i";
    case 333:
        return "o";
    case 339:
        return "oe";
    case 363:
        return "u";
    default:
        return nullptr;
    }
}

bool isPlainAscii(QStringView word)
{
    for (const QChar c : word)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The fold of an ASCII word without allocating a lower-cased copy first.
void appendAsciiFold(QString &out, QStringView word)
{
    // The result must equal foldSearchWord's for the same word: normalizeForSearch takes this path
    // for ASCII words, while highlighting folds them through foldSearchWord.
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (u == '\'')
            continue;
        out.append(QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u));
    }
}

} // namespace

// Calls fn with the start and the end (one past the last) of each word, in UTF-16 units: "Go, ye"
// gives 0, 2 and then 4, 6.
void forEachSearchWord(QStringView text, const std::function<void(qsizetype, qsizetype)> &fn)
{
    qsizetype start = -1;
    qsizetype i = 0;
    while (i < text.size()) {
        const auto [c, length] = codePointAt(text, i);
        if (isSearchWordCodePoint(c)) {
            if (start < 0)
                start = i;
        } else if (start >= 0) {
            fn(start, i);
            start = -1;
        }
        i += length;
    }
    // A word that runs to the end of the text has no separator after it to report it in the loop.
    if (start >= 0)
        fn(start, text.size());
}

QString foldSearchWord(QStringView word)
{
    // A word with ancient script is folded as a whole by the word study service; the Latin rules
    // below do not touch it.
    if (TaggedTextService::hasAncientScript(word))
        return TaggedTextService::normalizeAncient(word);
    const QString lower = word.toString().toLower();
    QString out;
    out.reserve(lower.size());
    qsizetype i = 0;
    while (i < lower.size()) {
        const auto [c, length] = codePointAt(lower, i);
        const QStringView unit = QStringView(lower).mid(i, length);
        i += length;
        if (isApostrophe(c))
            continue;
        if (c < 0x80) {
            out.append(unit);
        } else if (c >= 0x300 && c <= 0x36F) {
            // Dropping the combining accent makes "e" plus U+0301 fold to "e", the same as the
            // single letter U+00E9.
            continue;
        } else if (const char *plain = latinFold(c)) {
            out.append(QLatin1String(plain));
        } else {
            out.append(unit);
        }
    }
    return out;
}

// "Don't go!" becomes " dont go ", so every word has a space on both sides; text without words
// gives a single space.
QString normalizeForSearch(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(QLatin1Char(' '));
    forEachSearchWord(text, [&](qsizetype start, qsizetype end) {
        const QStringView word = text.mid(start, end - start);
        const qsizetype before = out.size();
        if (isPlainAscii(word))
            appendAsciiFold(out, word);
        else
            out.append(foldSearchWord(word));
        // A word of apostrophes alone folds to nothing. Adding its space anyway would double the
        // separator, and splitting a query would then yield an empty word.
        if (out.size() > before)
            out.append(QLatin1Char(' '));
    });
    return out;
}

// Terms must be folded already and not empty, since they are compared with folded words and an
// empty prefix matches every word.
QList<SearchHighlightRange> searchHighlightRanges(QStringView text, const QStringList &terms, bool stem)
{
    QList<SearchHighlightRange> ranges;
    if (terms.isEmpty())
        return ranges;
    QStringList stems;
    if (stem)
        for (const QString &term : terms)
            stems.append(porterStem(term));
    const auto startsWithAny = [](const QString &word, const QStringList &prefixes) {
        for (const QString &prefix : prefixes)
            if (word.startsWith(prefix))
                return true;
        return false;
    };
    forEachSearchWord(text, [&](qsizetype start, qsizetype end) {
        const QString folded = foldSearchWord(text.mid(start, end - start));
        if (folded.isEmpty())
            return;
        // A term matches as a prefix, so "walk" marks "walked". With stem set, "walking" marks it
        // too, because both words reduce to "walk".
        if (startsWithAny(folded, terms) || (stem && startsWithAny(porterStem(folded), stems)))
            ranges.append({start, end});
    });
    return ranges;
}

} // namespace lectorio
