/*
 * Turns a tagged form into the text shown for it with two scans: a forward one that drops the
 * tagging marks and a backward one that strips the tail by Unicode category.
 */
#include "services/lexicon/index/lexeme_token.h"

#include <QChar>

namespace lectorio {
namespace {

bool isLetterOrMark(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

QString lexemeDisplayForm(QStringView form)
{
    // The cut comes before the trim, so the trim works on the end of the word and not of its
    // suffix: "ab/c.\d" becomes "ab/c.", then "abc.", then "abc".
    if (const qsizetype slash = form.indexOf(QLatin1Char('\\')); slash >= 0)
        form = form.left(slash);
    QString out;
    out.reserve(form.size());
    for (const QChar c : form)
        if (c != QLatin1Char('/'))
            out.append(c);
    qsizetype end = out.size();
    while (end > 0) {
        qsizetype start = end - 1;
        char32_t code = out.at(start).unicode();
        // A character outside the basic plane takes two code units, so the pair is joined before
        // its category is asked; half a pair counts as no letter and would be trimmed away.
        if (out.at(start).isLowSurrogate() && start > 0 && out.at(start - 1).isHighSurrogate()) {
            --start;
            code = QChar::surrogateToUcs4(out.at(start), out.at(start + 1));
        }
        if (isLetterOrMark(code))
            break;
        end = start;
    }
    // A form with no letter or mark at all reaches this with end at 0 and gives an empty string.
    out.truncate(end);
    return out;
}

QString LexemeToken::displayForm() const { return lexemeDisplayForm(form); }

} // namespace lectorio
