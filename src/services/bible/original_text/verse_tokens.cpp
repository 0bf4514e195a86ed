/*
 * Cuts a verse into consecutive runs by testing each character with two predicates.
 * scanVerseTokens does the cutting and yields positions only; splitVerseTokens and
 * tokenizeVerseText turn those spans into texts. The latter also asks WordStudyService for the
 * normalised form of each word run, to flag words and count repeats. Each run starts where the one
 * before it ended, which is why no character is lost.
 */
#include "services/bible/original_text/verse_tokens.h"

#include "services/word_study/word_study_service.h"

#include <QHash>

#include <array>

namespace lectorio {

// The gaps at 0xD7 and 0xF7 leave out the multiplication and division signs. The Hebrew range
// takes in the maqaf (0x5BE), so words bound by it form a single token.
bool isVerseWordCharacter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\''
           || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFF)
           || (c >= 0x300 && c <= 0x36F) || c == 0x200C || c == 0x200D || (c >= 0x370 && c <= 0x3FF)
           || (c >= 0x1F00 && c <= 0x1FFF) || (c >= 0x590 && c <= 0x5FF) || (c >= 0x700 && c <= 0x74F)
           || (c >= 0x2C80 && c <= 0x2CFF);
}

bool isVerseWhitespace(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
           || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

namespace {

// These two join a word only from inside it, unlike the straight apostrophe, which is a word
// character anywhere.
bool isInnerApostrophe(char16_t c) { return c == 0x2019 || c == 0x02BC; }

// Expects the index of a word's first character and returns the index after its last. In "don’t,"
// the first pass stops at 3, steps over the mark because a "t" follows, and the second ends at 5.
// A closing mark, as in "disciples’ ", stays outside the word.
qsizetype wordEnd(QStringView text, qsizetype at)
{
    const qsizetype n = text.size();
    while (true) {
        while (at < n && isVerseWordCharacter(text.at(at).unicode()))
            ++at;
        if (at + 1 < n && isInnerApostrophe(text.at(at).unicode()) && isVerseWordCharacter(text.at(at + 1).unicode()))
            ++at;
        else
            return at;
    }
}

// A token's text; the one-character ASCII tokens (a space, a comma) share one string each
// instead of a copy per token.
QString tokenText(const QString &text, const VerseTokenSpan &span)
{
    // The test against 0x80 also keeps the index inside the table, which is built once on first
    // use.
    if (span.length == 1) {
        const char16_t c = text.at(span.start).unicode();
        if (c < 0x80) {
            static const std::array<QString, 0x80> kSingles = [] {
                std::array<QString, 0x80> singles;
                for (char16_t unit = 0; unit < 0x80; ++unit)
                    singles[unit] = QString(QChar(unit));
                return singles;
            }();
            return kSingles[c];
        }
    }
    return text.mid(span.start, span.length);
}

} // namespace

QList<VerseTokenSpan> scanVerseTokens(QStringView text)
{
    QList<VerseTokenSpan> spans;
    const qsizetype n = text.size();
    // A verse alternates words and spaces: room for that many tokens grows the list once.
    spans.reserve(n / 2 + 1);
    qsizetype at = 0;
    while (at < n) {
        const char16_t c = text.at(at).unicode();
        // Starting one past the current position makes every pass advance, even for a lone
        // character. "In the" gives {0, 2, word}, {2, 1, whitespace} and {3, 3, word}.
        qsizetype end = at + 1;
        VerseTokenKind kind;
        if (isVerseWordCharacter(c)) {
            kind = VerseTokenKind::word;
            end = wordEnd(text, at);
        } else if (isVerseWhitespace(c)) {
            kind = VerseTokenKind::whitespace;
            while (end < n && isVerseWhitespace(text.at(end).unicode()))
                ++end;
        } else {
            kind = VerseTokenKind::other;
            while (end < n && !isVerseWordCharacter(text.at(end).unicode()) && !isVerseWhitespace(text.at(end).unicode()))
                ++end;
        }
        spans.append({at, end - at, kind});
        at = end;
    }
    return spans;
}

QStringList splitVerseTokens(const QString &text)
{
    QStringList tokens;
    for (const VerseTokenSpan &span : scanVerseTokens(text))
        tokens.append(text.mid(span.start, span.length));
    return tokens;
}

QList<VerseInteractiveToken> tokenizeVerseText(const QString &text)
{
    QList<VerseInteractiveToken> tokens;
    const QList<VerseTokenSpan> spans = scanVerseTokens(text);
    tokens.reserve(spans.size());
    QHash<QString, int> seen;
    for (const VerseTokenSpan &span : spans) {
        VerseInteractiveToken token{.text = tokenText(text, span), .kind = span.kind};
        // Only word runs hold letters of the normalised class or of the
        // ancient scripts, so the other kinds always normalise empty.
        if (span.kind == VerseTokenKind::word) {
            const QString normalised = WordStudyService::normalizeWord(token.text);
            if (!normalised.isEmpty()) {
                token.isWord = true;
                // A new key starts at 0 and is raised after reading, so the first two words of the
                // same form get 0 and 1.
                token.occurrence = seen[normalised]++;
            }
        }
        tokens.append(std::move(token));
    }
    return tokens;
}

// An empty text counts as blank, since the loop finds nothing to object to.
bool isBlankToken(QStringView text)
{
    // Trimming also takes the next-line character, which is no \s.
    for (const QChar c : text)
        if (!isVerseWhitespace(c.unicode()) && c.unicode() != 0x85)
            return false;
    return true;
}

} // namespace lectorio
