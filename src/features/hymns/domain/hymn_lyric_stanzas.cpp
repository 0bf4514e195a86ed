/*
 * Splits lyric text into stanzas in two passes. The first decodes entities, evens out line ends
 * and turns blocks into drafts, stopping at a block that opens with a rule or a language name. The
 * second numbers the verses, and needs all the drafts because a one-line verse is kept or left out
 * depending on the others.
 */
#include "features/hymns/domain/hymn_lyric_stanzas.h"

#include <QRegularExpression>

#include <algorithm>

namespace lectorio {
namespace {

using Re = QRegularExpression;

// Compiled once; \d and \b keep their ASCII meaning.
const Re &stanzaEntityPattern()
{
    static const Re re(QStringLiteral("&(#\\d+|#x[0-9a-fA-F]+|amp|quot|apos|lt|gt|nbsp);"));
    return re;
}
const Re &stanzaBlockBreak()
{
    static const Re re(QStringLiteral("\\n\\s*\\n"));
    return re;
}
// Three or more dashes, stars, underscores, equals signs, tildes or spaces: "---" and "* * *"
// match, "--" does not.
const Re &stanzaRuleLine()
{
    static const Re re(QStringLiteral("^[-\\x{2013}\\x{2014}_*=~\\s]{3,}$"));
    return re;
}
// The closing word boundary keeps "Germany" from matching as "german".
const Re &stanzaTranslationStart()
{
    static const Re re(QStringLiteral("^(latin|latine|spanish|espa[n\\x{00F1}]ol|german|deutsch|french|"
                                      "fran[c\\x{00E7}]ais|italian|original|estribillo)\\b"),
                       Re::CaseInsensitiveOption);
    return re;
}
// Matches "[Chorus] Sing", "Refrain: Sing" and "Chorus" alone. "Chorus of angels" is not a tag,
// because a bracket, colon, full stop or line end must follow the word.
const Re &stanzaRefrainTag()
{
    static const Re re(QStringLiteral("^\\[?(refrain|chorus)(?:\\]\\s*[:.]?|\\s*[:.]|\\s*$)\\s*"),
                       Re::CaseInsensitiveOption);
    return re;
}
const Re &stanzaBareNumber()
{
    static const Re re(QStringLiteral("^\\d+[.)]?$"));
    return re;
}
const Re &stanzaHeading()
{
    static const Re re(QStringLiteral("^[A-Z][A-Z0-9 ]{2,24}\\s*[-\\x{2013}\\x{2014}:]\\s*$"));
    return re;
}
// Letters and spaces before a colon, as in "Soprano solo:". "CODA:" fits the heading pattern too,
// and verseOf tests that one first, so such a block loses one line instead of being dropped.
const Re &stanzaLabel()
{
    static const Re re(QStringLiteral("^[A-Za-z\\x{00C0}-\\x{00FF}][A-Za-z\\x{00C0}-\\x{00FF} ]{2,24}:\\s*$"));
    return re;
}
// The space is required, so "2. Sing" becomes "Sing" while "2nd" stays. The lookahead makes sure
// that some text remains.
const Re &stanzaLeadingNumber()
{
    static const Re re(QStringLiteral("^\\d+[.)]?\\s+(?=\\S)"));
    return re;
}
const Re &stanzaRefrainCue()
{
    static const Re re(QStringLiteral("\\s*[\\[(]?\\b(refrain|chorus)\\b[\\])]?\\s*[:.]?\\s*$"),
                       Re::CaseInsensitiveOption);
    return re;
}

// The character a numeric entity names, or none (not a character, a
// surrogate, or too long to read).
std::optional<char32_t> entityCodePoint(const QString &body)
{
    bool ok = false;
    // The body comes without "&" and ";": "#x41" is read from its third character in base 16 and
    // "#65" from its second in base 10, and both give "A". An overflowing number clears ok.
    const uint code = body.startsWith(QLatin1String("#x")) ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return char32_t(code);
}

QString entityText(const QString &body)
{
    if (body == QLatin1String("amp"))
        return QStringLiteral("&");
    if (body == QLatin1String("quot"))
        return QStringLiteral("\"");
    if (body == QLatin1String("apos"))
        return QStringLiteral("'");
    if (body == QLatin1String("lt"))
        return QStringLiteral("<");
    if (body == QLatin1String("gt"))
        return QStringLiteral(">");
    if (body == QLatin1String("nbsp"))
        return QStringLiteral(" ");
    if (const auto code = entityCodePoint(body))
        return QString::fromUcs4(&*code, 1);
    return QLatin1Char('&') + body + QLatin1Char(';');
}

struct StanzaDraft {
    bool refrain = false;
    QStringList lines;
};

QStringList trimmedLines(const QString &block)
{
    QStringList lines;
    for (const QString &line : block.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.push_back(trimmed);
    }
    return lines;
}

// A verse's draft, or none when the block holds no verse.
std::optional<StanzaDraft> verseOf(QStringList lines)
{
    // Needs at least one line, which the caller has checked. The reference points into the list
    // and must not be read after removeFirst.
    const QString &first = lines.front();
    if (stanzaBareNumber().match(first).hasMatch() || stanzaHeading().match(first).hasMatch())
        lines.removeFirst();
    else if (stanzaLabel().match(first).hasMatch())
        return std::nullopt;
    if (lines.isEmpty())
        return std::nullopt;
    lines.front().remove(stanzaLeadingNumber());
    lines.back().remove(stanzaRefrainCue());
    // "3. Refrain" loses its number and then its cue, which leaves an empty line and, once that is
    // removed, no verse.
    if (lines.back().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return std::nullopt;
    return StanzaDraft{.refrain = false, .lines = lines};
}

} // namespace

// Works in one pass and does not scan decoded text again, so "&amp;lt;" becomes "&lt;" and not
// "<".
QString _unescape(const QString &text)
{
    QString out;
    qsizetype from = 0;
    for (auto it = stanzaEntityPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).sliced(from, match.capturedStart() - from);
        out += entityText(match.captured(1));
        from = match.capturedEnd();
    }
    out += QStringView(text).sliced(from);
    return out;
}

QList<HymnStanza> hymnLyricStanzas(const QString &text)
{
    // Entities are decoded first, so a line break written as "&#10;" also parts lines and stanzas.
    const QString cleaned = _unescape(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    if (cleaned.isEmpty())
        return {};
    QList<StanzaDraft> drafts;
    for (const QString &block : cleaned.split(stanzaBlockBreak())) {
        QStringList lines = trimmedLines(block);
        if (lines.isEmpty())
            continue;
        const QString &first = lines.front();
        if (stanzaRuleLine().match(first).hasMatch() || stanzaTranslationStart().match(first).hasMatch())
            break;
        if (const QRegularExpressionMatch tag = stanzaRefrainTag().match(first); tag.hasMatch()) {
            // Copied before removeFirst, since first refers to the line being removed. Words after
            // the tag become the refrain's first line; a tag with nothing after it adds no draft.
            const QString rest = first.mid(tag.capturedEnd()).trimmed();
            lines.removeFirst();
            if (!rest.isEmpty())
                lines.prepend(rest);
            if (!lines.isEmpty())
                drafts.push_back({.refrain = true, .lines = lines});
            continue;
        }
        if (auto verse = verseOf(lines))
            drafts.push_back(*verse);
    }
    // Beside a longer verse, one-line verses are left out: drafts of 4, 1 and 4 lines give verses
    // 1 and 2. When all verses have one line they are all kept. The number rises for kept verses
    // alone, so it has no gaps.
    const bool anyLongVerse = std::ranges::any_of(
        drafts, [](const StanzaDraft &draft) { return !draft.refrain && draft.lines.size() > 1; });
    QList<HymnStanza> stanzas;
    int number = 0;
    for (const StanzaDraft &draft : drafts) {
        if (draft.refrain)
            stanzas.push_back({.number = std::nullopt, .lines = draft.lines});
        else if (!anyLongVerse || draft.lines.size() > 1)
            stanzas.push_back({.number = ++number, .lines = draft.lines});
    }
    return stanzas;
}

} // namespace lectorio
