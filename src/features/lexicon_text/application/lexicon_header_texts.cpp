/*
 * Makes short plain texts from lexicon data. _shortSense chooses between gloss and definition,
 * with _isJustTransliteration deciding whether the gloss says enough, then shortens the result.
 * _stripLexiconHtml is separate from that path and does its own replacements in a fixed order.
 */
#include "features/lexicon_text/application/lexicon_header_texts.h"

#include "services/bible/original_text/lexicon_markup.h"
#include "services/bible/original_text/lexicon_markup_patterns.h"

namespace lectorio {
namespace {

// The cut leaves room for the ellipsis: a sense of 181 characters becomes 177 plus one, while one
// of 180 stays whole.
constexpr qsizetype kShortSenseLimit = 180;
constexpr qsizetype kShortSenseCut = 177;

QString asciiLowerAlnum(const QString &text)
{
    QString out;
    for (const QChar c : text.toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            out += c;
    return out;
}

QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

// "love; affection" gives "love". A definition that starts with a separator has an empty first
// clause and is returned whole.
QString firstClause(const QString &definition)
{
    qsizetype end = definition.size();
    for (qsizetype i = 0; i < definition.size(); ++i) {
        if (definition.at(i) == u';' || definition.at(i) == u'\n') {
            end = i;
            break;
        }
    }
    const QString first = definition.left(end).trimmed();
    return first.isEmpty() ? definition : first;
}

} // namespace

QString LexiconHeaderTexts::_shortSense(const std::optional<LexiconEntryRecord> &entry)
{
    if (!entry)
        return {};
    const QString gloss = trimmedOrEmpty(entry->gloss);
    const QString transliteration = trimmedOrEmpty(entry->transliteration);
    QString sense;
    if (!gloss.isEmpty() && !_isJustTransliteration(gloss, transliteration)) {
        sense = lexiconPlainText(gloss);
    } else {
        const QString definition = lexiconPlainText(trimmedOrEmpty(entry->definition));
        if (definition.isEmpty())
            return {};
        sense = firstClause(definition);
    }
    if (sense.size() <= kShortSenseLimit)
        return sense;
    QString cut = sense.left(kShortSenseCut);
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut + QChar(0x2026);
}

// Without a transliteration there is nothing to compare, and the gloss is kept. Otherwise a gloss
// with no a-z or 0-9 at all, such as one in Greek letters, also counts as saying nothing. "Agápē"
// reduces to "agp" on both sides.
bool LexiconHeaderTexts::_isJustTransliteration(const QString &gloss, const QString &transliteration)
{
    if (transliteration.isEmpty())
        return false;
    const QString reduced = asciiLowerAlnum(gloss);
    return reduced.isEmpty() || reduced == asciiLowerAlnum(transliteration);
}

QString LexiconHeaderTexts::_stripLexiconHtml(const QString &text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineBreak =
        lexiconPattern(QStringLiteral("<\\s*br\\s*/?\\s*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyTag = lexiconPattern(QStringLiteral("<[^>]+>"));
    static const QRegularExpression semicolons = lexiconPattern(QStringLiteral("(\\s*;\\s*)+"));
    static const QRegularExpression whiteRun = lexiconPattern(QStringLiteral("\\s+"));
    QString out = text;
    // Breaks go first, because the general tag pattern would remove them without a trace.
    out.replace(lineBreak, QStringLiteral("; "));
    out.remove(anyTag);
    // Entities are decoded after the tags are gone, so that "&lt;b&gt;" stays as the visible text
    // "<b>".
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // This must follow the decoding, or the semicolons that end entities would gain a space. Two
    // breaks in a row leave "; ; ", which shrinks to one "; ".
    out.replace(semicolons, QStringLiteral("; "));
    out.replace(whiteRun, QStringLiteral(" "));
    return out.trimmed();
}

} // namespace lectorio
