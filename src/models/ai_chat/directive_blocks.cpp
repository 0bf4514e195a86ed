/*
 * Cuts a marked block out of a reply and tidies the texts found in such payloads, leaving the
 * parsing of the payload to the caller.
 */
#include "models/ai_chat/directive_blocks.h"

namespace lectorio {

QRegularExpression directiveBlockPattern(const QString &kind)
{
    // The lazy capture ends at the first closing marker, so two blocks don't merge into one, and
    // the dot option lets a payload span lines.
    return QRegularExpression(QStringLiteral("\\[\\[%1\\]\\](.*?)\\[\\[/%1\\]\\]").arg(kind),
                              QRegularExpression::DotMatchesEverythingOption);
}

TakenDirectiveBlock takeFirstDirectiveBlock(const QString &text, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {text.trimmed(), std::nullopt};
    QString remaining = text;
    remaining.remove(match.capturedStart(0), match.capturedLength(0));
    // An empty block still yields a payload, an empty text, unlike a reply without a block.
    return {remaining.trimmed(), match.captured(1).trimmed()};
}

QString jsonElementText(const Json &element)
{
    if (element.is_string())
        return json::toQString(element);
    return json::dump(element);
}

QStringList nonEmptyTextsOf(const Json *value, int cap)
{
    QStringList out;
    if (!value || !value->is_array())
        return out;
    for (const Json &element : *value) {
        const QString text = jsonElementText(element).trimmed();
        if (text.isEmpty())
            continue;
        out.push_back(text);
        // Blank entries were skipped above and don't use up the cap.
        if (out.size() == cap)
            break;
    }
    return out;
}

QString cappedText(const QString &text, int cap)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= cap)
        return trimmed;
    // The cut may end on a space: "ab cd" capped at 3 is "ab ", then "ab".
    return trimmed.left(cap).trimmed();
}

} // namespace lectorio
