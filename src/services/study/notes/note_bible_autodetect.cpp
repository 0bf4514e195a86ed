#include "services/study/notes/note_bible_autodetect.h"

#include "services/study/notes/note_text_patterns.h"
#include "services/bible/bible_reference_parser.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

// An optional book number, one word of letters and dots, chapter, colon,
// verse and an optional range (hyphen, en or em dash), at the very end.
const QRegularExpression &trailingRef()
{
    static const QRegularExpression pattern([] {
        const QString s = noteWhiteSpaceClass();
        return QStringLiteral("(?:[1-3]%1+)?[A-Za-z][A-Za-z.]*%1+[0-9]+%1*:%1*[0-9]+(?:%1*[-\u2013\u2014]%1*[0-9]+)?\\z")
            .arg(s);
    }());
    return pattern;
}

} // namespace

std::optional<DetectedBibleRef> detectBibleRefAtCaret(const QString &text, int caret)
{
    if (caret <= 0 || caret > text.size())
        return std::nullopt;
    const QChar typed = text.at(caret - 1);
    if (typed != QLatin1Char(' ') && typed != QLatin1Char('\n'))
        return std::nullopt;
    const QString before = text.left(caret - 1);
    const QRegularExpressionMatch match = trailingRef().match(before);
    if (!match.hasMatch())
        return std::nullopt;
    const auto parsed = BibleReferenceParser::parse(match.captured(0));
    if (!parsed)
        return std::nullopt;
    return DetectedBibleRef{int(before.size() - match.capturedLength(0)), caret, parsed->bookId, parsed->chapter,
                            parsed->verseStart, parsed->verseEnd};
}

} // namespace lectorio
