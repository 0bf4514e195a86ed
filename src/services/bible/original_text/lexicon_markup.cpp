/*
 * Reduces lexicon markup to tidy lines, plain text or styled runs. Both the plain-text and the
 * rich-text route begin with normalizeLexiconHtml(), because their later steps count on breaks
 * being line feeds. Both take tags out before decoding entities, so an escaped "&lt;" ends as a
 * visible sign and is not read as a tag. The shared patterns are compiled on first use and then
 * only read.
 */
#include "services/bible/original_text/lexicon_markup.h"

#include "services/bible/original_text/lexicon_markup_patterns.h"

#include <QStringList>

#include <optional>

namespace lectorio {
namespace {

struct MarkupPatterns {
    // Lets tidyLexiconLine() turn "__ (with) gen." into "__ (c) gen."; group 1 keeps the
    // underscores and the space.
    QRegularExpression withSense = lexiconPattern(QStringLiteral("^(_+\\s*)\\(with\\)"));
    // Finds "l.with" and "ll.with", which become "l.c." and "ll.c.".
    QRegularExpression withCitation = lexiconPattern(QStringLiteral("\\b(l+)\\.with\\b"));
    QRegularExpression spaceBeforeClosing = lexiconPattern(QStringLiteral(" +(</\\s*[a-zA-Z]+\\s*>)"));
    QRegularExpression spaceAfterOpening = lexiconPattern(QStringLiteral("(<\\s*[a-zA-Z]+[^>]*>) +"));
    QRegularExpression spaceRun = lexiconPattern(QStringLiteral(" {2,}"));
    QRegularExpression spaceBeforeMark = lexiconPattern(QStringLiteral(" +(?=[;,:])"));
    // The inner lookahead spares an ellipsis: "a ." becomes "a.", but "a ..." keeps its space.
    QRegularExpression spaceBeforeStop = lexiconPattern(QStringLiteral(" +(?=\\.(?!\\.))"));
    QRegularExpression lineBreak =
        lexiconPattern(QStringLiteral("<\\s*br\\s*/?\\s*>"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpression sourceTag = lexiconPattern(QStringLiteral("\\s*\\((?:AS|ML)\\)\\s*\\z"));
    QRegularExpression refTag =
        lexiconPattern(QStringLiteral("<\\s*/?\\s*ref[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpression anyTag = lexiconPattern(QStringLiteral("<[^>]+>"));
    QRegularExpression decimalReference = lexiconPattern(QStringLiteral("&#(\\d+);"));
    QRegularExpression hexReference = lexiconPattern(QStringLiteral("&#x([0-9a-fA-F]+);"));
    QRegularExpression lineIndent = lexiconPattern(QStringLiteral("^_+\\s*"), QRegularExpression::MultilineOption);
    QRegularExpression whiteRun = lexiconPattern(QStringLiteral("\\s+"));
    // Group 1 is empty for an opening tag and "/" for a closing one.
    QRegularExpression styleTag = lexiconPattern(QStringLiteral("<(/?)([a-zA-Z]+)[^>]*>"));
};

const MarkupPatterns &markupPatterns()
{
    static const MarkupPatterns patterns;
    return patterns;
}

QString tidyLexiconLine(const QString &line)
{
    const MarkupPatterns &p = markupPatterns();
    QString text = line.trimmed();
    if (const QRegularExpressionMatch m = p.withSense.match(text); m.hasMatch())
        text.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + QStringLiteral("(c)"));
    text.replace(p.withCitation, QStringLiteral("\\1.c."));
    // Spaces move out of the tags rather than vanish, so words do not run together: "foo </b>,
    // bar" becomes "foo</b> , bar", and the space before the comma is removed further down. The
    // steps for space runs and marks must therefore come after these two.
    text.replace(p.spaceBeforeClosing, QStringLiteral("\\1 "));
    text.replace(p.spaceAfterOpening, QStringLiteral(" \\1"));
    text.replace(p.spaceRun, QStringLiteral(" "));
    text.remove(p.spaceBeforeMark);
    text.remove(p.spaceBeforeStop);
    return text.trimmed();
}

// The character of a numeric reference, or none when the value names none.
std::optional<QString> referencedCharacter(const QString &digits, int base)
{
    bool ok = false;
    // Too many digits overflow and clear ok, so such a reference is refused like an out-of-range
    // one.
    const qulonglong value = digits.toULongLong(&ok, base);
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    const char32_t code = char32_t(value);
    return QString::fromUcs4(&code, 1);
}

QString decodeReferences(const QString &text, const QRegularExpression &pattern, int base)
{
    QString out;
    qsizetype last = 0;
    for (const QRegularExpressionMatch &m : pattern.globalMatch(text)) {
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += referencedCharacter(m.captured(1), base).value_or(m.captured(0));
        last = m.capturedEnd();
    }
    // A match ends past position 0, so 0 here means there was none.
    if (last == 0)
        return text;
    out += QStringView(text).mid(last);
    return out;
}

} // namespace

QString normalizeLexiconHtml(const QString &text)
{
    const MarkupPatterns &p = markupPatterns();
    QString broken = text;
    broken.replace(p.lineBreak, QStringLiteral("\n"));
    // The tag is sought after breaks have become line feeds, so "text (AS)<br/>" still matches at
    // the end and leaves "text".
    if (const QRegularExpressionMatch m = p.sourceTag.match(broken); m.hasMatch())
        broken.remove(m.capturedStart(), m.capturedLength());
    QStringList kept;
    for (const QString &line : broken.split(QLatin1Char('\n'))) {
        const QString tidy = tidyLexiconLine(line);
        if (tidy.isEmpty() && (kept.isEmpty() || kept.back().isEmpty()))
            continue;
        kept << tidy;
    }
    while (!kept.isEmpty() && kept.back().isEmpty())
        kept.removeLast();
    return kept.join(QLatin1Char('\n'));
}

QString decodeLexiconEntities(const QString &text)
{
    QString out = text;
    // The ampersand goes first, so a twice-escaped "&amp;lt;" becomes "&lt;" here and "<" in the
    // next step.
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    out = decodeReferences(out, markupPatterns().decimalReference, 10);
    return decodeReferences(out, markupPatterns().hexReference, 16);
}

QString withoutStepIndents(const QString &text)
{
    QString out = text;
    return out.remove(markupPatterns().lineIndent);
}

QString lexiconPlainText(const QString &text)
{
    const MarkupPatterns &p = markupPatterns();
    QString plain = normalizeLexiconHtml(text);
    plain.remove(p.refTag);
    plain.remove(p.anyTag);
    // Indents must go while the line feeds are still there, since their pattern is anchored to
    // line starts; the next step turns the feeds into spaces.
    plain = withoutStepIndents(decodeLexiconEntities(plain));
    plain.replace(p.whiteRun, QStringLiteral(" "));
    return plain.trimmed();
}

QList<LexiconTextSpan> lexiconRichSpans(const QString &text)
{
    const QString normalized = withoutStepIndents(normalizeLexiconHtml(text));
    QList<LexiconTextSpan> spans;
    // Bold and italic are switches, not nesting depths: "<b>x<i>y</i>z</b>" gives x bold, y bold
    // italic and z bold, while an inner "</strong>" would already end an outer "<b>".
    bool bold = false;
    bool italic = false;
    qsizetype last = 0;
    const auto addPiece = [&](qsizetype end) {
        // Adjacent tags have no text between them and add no span.
        if (end > last)
            spans << LexiconTextSpan{decodeLexiconEntities(normalized.mid(last, end - last)), bold, italic};
    };
    for (const QRegularExpressionMatch &m : markupPatterns().styleTag.globalMatch(normalized)) {
        // The text before the tag is stored first, because it still has the old style.
        addPiece(m.capturedStart());
        last = m.capturedEnd();
        const bool opening = m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (name == QLatin1String("b") || name == QLatin1String("strong"))
            bold = opening;
        else if (name == QLatin1String("i") || name == QLatin1String("em"))
            italic = opening;
    }
    // Adds what follows the last tag, or the whole text when there was none.
    addPiece(normalized.size());
    return spans;
}

} // namespace lectorio
