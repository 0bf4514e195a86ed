#include "services/word_study/word_study_service.h"

#include "services/word_study/study_letters.h"
#include "services/word_study/tagged_text_service.h"
#include "services/word_study/usfm_display_text.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

QString trimmedLeft(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i);
}

} // namespace

QString WordStudyService::normalizeWord(QStringView word)
{
    if (TaggedTextService::hasAncientScript(word))
        return TaggedTextService::normalizeAncient(word);
    qsizetype first = 0;
    qsizetype last = word.size();
    while (first < last && !isStudyLetter(word.at(first)))
        ++first;
    while (last > first && !isStudyLetter(word.at(last - 1)))
        --last;
    QString out;
    out.reserve(last - first);
    for (qsizetype i = first; i < last; ++i) {
        // Lower-cased before the inner clean-up, as a few letters outside
        // the class lower-case into it (the Kelvin sign). Only the dotted
        // capital I lower-cases to two characters, and its second (a
        // combining dot) would be removed: the one-character form is enough.
        const QChar lower = word.at(i).toLower();
        if (isStudyLetter(lower))
            out.append(lower);
    }
    return out;
}

std::pair<QString, std::optional<QString>> WordStudyService::splitSuperscription(const QString &text)
{
    const QString rest = trimmedLeft(text);
    if (!rest.startsWith(QLatin1Char('[')))
        return {text, std::nullopt};
    const qsizetype close = rest.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {text, std::nullopt};
    const QString superscription = rest.mid(1, close - 1).trimmed();
    const QString body = trimmedLeft(rest.mid(close + 1));
    if (superscription.isEmpty() || body.isEmpty())
        return {text, std::nullopt};
    return {body, superscription};
}

namespace {

// Text with no markers, no asterisk and only single spaces between words
// comes out of the clean-up unchanged; most verses are such text.
bool isCleanDisplayText(QStringView text)
{
    if (text.isEmpty() || text.front() == QLatin1Char('[') || text.front().isSpace() || text.back().isSpace())
        return false;
    bool afterSpace = false;
    for (const QChar c : text) {
        // U+180E is a blank to the pattern below but no longer a space to Unicode.
        if (c == QLatin1Char('\\') || c == QLatin1Char('*') || c.unicode() == 0x180E)
            return false;
        const bool space = c.isSpace();
        if (space && (c != QLatin1Char(' ') || afterSpace))
            return false;
        afterSpace = space;
    }
    return true;
}

} // namespace

QString WordStudyService::cleanDisplayText(const QString &text)
{
    if (isCleanDisplayText(text))
        return text;
    if (std::optional<QString> quick = cleanPlainUsfmText(text))
        return *std::move(quick);
    static const QRegularExpression footnote(QStringLiteral(R"(\\f .*?\\f\*)"));
    static const QRegularExpression wordMarker(QStringLiteral(R"(\\\+?w\s+([^|\\]+?)\|([^\\]*?)\\\+?w\*)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression marker(QStringLiteral(R"(\\[a-z0-9+\-]+\*?)"));
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"), QRegularExpression::UseUnicodePropertiesOption);
    const QString space = QStringLiteral(" ");

    QString out = splitSuperscription(text).first;
    out.replace(footnote, space);
    QString words;
    qsizetype last = 0;
    for (const QRegularExpressionMatch &match : wordMarker.globalMatch(out)) {
        words += QStringView(out).mid(last, match.capturedStart() - last);
        words += match.captured(1).trimmed();
        last = match.capturedEnd();
    }
    words += QStringView(out).mid(last);
    // An "\add*" loses its "\add" here and its asterisk below.
    words.replace(QStringLiteral("\\add"), space);
    words.replace(marker, space);
    words.replace(QLatin1Char('*'), space);
    words.replace(blanks, space);
    return words.trimmed();
}

} // namespace lectorio
