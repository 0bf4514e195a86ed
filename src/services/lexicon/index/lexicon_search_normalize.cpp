/*
 * Reduces typed text to the keys that the finder index is searched by. query() picks the route:
 * text with any Greek or Hebrew character goes to script(), the rest to translit(). Both strip
 * invisible characters first, then script() folds through TaggedTextService while translit()
 * relies on the caller's fold table. The script tests read whole code points and also serve
 * looksEnglish().
 */
#include "services/lexicon/index/lexicon_search_normalize.h"

#include "services/word_study/tagged_text_service.h"

#include <QList>

namespace lectorio {
namespace {

bool isInvisible(char32_t c)
{
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF ||
           c == 0x00AD;
}

// translit() drops these before it asks the fold table, so a table entry for one of them has no
// effect.
bool isApostropheLike(char32_t c)
{
    switch (c) {
    case 0x02BC:
    case 0x02BB:
    case 0x02BE:
    case 0x02BF:
    case 0x0027:
    case 0x2019:
    case 0x2018:
    case 0x0060:
    case 0x00B4:
        return true;
    default:
        return false;
    }
}

bool isHebrewScript(char32_t c) { return c >= 0x0590 && c <= 0x05FF; }
bool isGreekScript(char32_t c) { return (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF); }
bool isHebrewLetter(char32_t c) { return (c >= 0x05D0 && c <= 0x05EA) || (c >= 0x05F0 && c <= 0x05F2); }

// Final and ordinary shapes must give one key: a word typed with ם at its end is keyed with מ.
char32_t medialHebrew(char32_t c)
{
    switch (c) {
    case U'ך':
        return U'כ';
    case U'ם':
        return U'מ';
    case U'ן':
        return U'נ';
    case U'ף':
        return U'פ';
    case U'ץ':
        return U'צ';
    default:
        return c;
    }
}

template <typename Test> bool anyCodePoint(QStringView text, Test test)
{
    // Decoding to UCS-4 joins surrogate pairs, so the test sees whole characters and not halves.
    const QList<uint> codePoints = text.toUcs4();
    for (const uint c : codePoints)
        if (test(char32_t(c)))
            return true;
    return false;
}

QString codePointText(uint codePoint)
{
    const auto c = char32_t(codePoint);
    return QString::fromUcs4(&c, 1);
}

QString withoutInvisible(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const QList<uint> codePoints = text.toUcs4();
    for (const uint c : codePoints)
        if (!isInvisible(char32_t(c)))
            out.append(codePointText(c));
    return out;
}

} // namespace

QString LexiconSearchNormalize::query(QStringView text, const FinderFoldTable &fold)
{
    return hasOriginalScript(text) ? script(text) : translit(text, fold);
}

QString LexiconSearchNormalize::translit(QStringView text, const FinderFoldTable &fold)
{
    const QList<uint> codePoints = withoutInvisible(text).toLower().toUcs4();
    QString out;
    out.reserve(codePoints.size());
    // value() gives an empty string for a character the table lacks, which drops spaces, digits
    // and marks without an entry.
    for (const uint c : codePoints) {
        if (c >= 'a' && c <= 'z')
            out.append(QChar(char16_t(c)));
        else if (!isApostropheLike(char32_t(c)))
            out.append(fold.value(codePointText(c)));
    }
    // This runs after folding, so "k'h" has already become "kh" and ends as "h". The order counts
    // too: "ckh" turns into "ch" in the first pass and "h" in the second.
    out.replace(QLatin1String("kh"), QLatin1String("h"));
    out.replace(QLatin1String("ch"), QLatin1String("h"));
    return out;
}

QString LexiconSearchNormalize::script(QStringView text)
{
    const QString visible = withoutInvisible(text);
    if (!hasHebrew(visible))
        return TaggedTextService::normalizeAncient(visible);
    QString out;
    const QString folded = TaggedTextService::normalizeAncient(visible);
    out.reserve(folded.size());
    for (const QChar c : folded) {
        const char32_t medial = medialHebrew(c.unicode());
        // In a query that mixes scripts, the Greek letters are dropped here along with spaces and
        // punctuation.
        if (isHebrewLetter(medial))
            out.append(QChar(char16_t(medial)));
    }
    return out;
}

bool LexiconSearchNormalize::hasHebrew(QStringView text) { return anyCodePoint(text, isHebrewScript); }

bool LexiconSearchNormalize::hasGreek(QStringView text) { return anyCodePoint(text, isGreekScript); }

bool LexiconSearchNormalize::hasOriginalScript(QStringView text) { return hasHebrew(text) || hasGreek(text); }

bool LexiconSearchNormalize::looksEnglish(QStringView text)
{
    if (text.trimmed().isEmpty() || hasOriginalScript(text))
        return false;
    // One plain a–z letter is enough, so a Latin transliteration such as "agape" passes as well.
    return anyCodePoint(text.toString().toLower(), [](char32_t c) { return c >= 'a' && c <= 'z'; });
}

} // namespace lectorio
