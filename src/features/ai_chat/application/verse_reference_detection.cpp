/*
 * Finds Bible references in free text in two stages: a pattern proposes candidates by shape, and
 * BibleReferenceParser accepts or refuses them. Accepted ones become spans with a label and their
 * position; detectVerseReferences() reduces those spans to distinct verses.
 */
#include "features/ai_chat/application/verse_reference_detection.h"

#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"
#include "utils/ecma_white_space.h"

#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace lectorio {
namespace {

// A chapter and verse are both required, so "1 John 4:7-8" fits and "John 3" does not. Each %1
// becomes the white-space class, and the range accepts a hyphen, an en dash or an em dash.
const QRegularExpression &candidatePattern()
{
    static const QRegularExpression pattern = [] {
        const QString s = ecmaWhiteSpaceClass();
        return QRegularExpression(QStringLiteral("\\b((?:[1-3]%1+)?[A-Z][a-z]+\\.?(?:%1of%1[A-Z][a-z]+)?)%1+"
                                                 "([0-9]{1,3}):([0-9]{1,3})(?:%1*[-\u2013\u2014]%1*([0-9]{1,3}))?")
                                      .arg(s));
    }();
    return pattern;
}

// The first loaded translation that lists the book gives its name, so the order of ids is a
// preference. With none loaded there is no name, and the label falls back to the matched text.
std::optional<QString> detectedBookName(const QString &bookId)
{
    const BibleJsonService &text = BibleJsonService::instance();
    for (const char *id : {"kjv", "web", "asv", "bsb"}) {
        const QString translation = QLatin1String(id);
        if (!text.isBibleLoaded(translation))
            continue;
        for (const BibleBookMeta &book : text.getBibleIndex(translation).books)
            if (book.id == bookId)
                return book.name;
    }
    return std::nullopt;
}

QString detectedLabel(const ParsedBibleReference &ref, const QString &matched)
{
    const std::optional<QString> name = detectedBookName(ref.bookId);
    if (!name)
        return matched.trimmed();
    // Rebuilt from the parsed numbers, so a range typed with an en dash reads "John 3:16-18" with
    // a plain hyphen.
    QString label = *name + QLatin1Char(' ') + QString::number(ref.chapter) + QLatin1Char(':')
        + QString::number(ref.verseStart);
    if (ref.verseEnd != ref.verseStart)
        label += QLatin1Char('-') + QString::number(ref.verseEnd);
    return label;
}

} // namespace

QList<DetectedVerseSpan> detectVerseSpans(const QString &text)
{
    QList<DetectedVerseSpan> spans;
    QRegularExpressionMatchIterator matches = candidatePattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString matched = match.captured(0);
        // "At 10:30" has the right shape too, so a match counts only once the parser accepts it.
        const std::optional<ParsedBibleReference> ref = BibleReferenceParser::parse(matched);
        if (!ref)
            continue;
        DetectedVerse verse{detectedLabel(*ref, matched), ref->bookId, ref->chapter, ref->verseStart, ref->verseEnd};
        // Positions count UTF-16 units of the given text, with the end exclusive.
        spans.push_back({int(match.capturedStart(0)), int(match.capturedEnd(0)), std::move(verse)});
    }
    return spans;
}

QList<DetectedVerse> detectVerseReferences(const QString &text)
{
    QList<DetectedVerse> references;
    QSet<QString> seen;
    for (DetectedVerseSpan &span : detectVerseSpans(text)) {
        const DetectedVerse &v = span.verse;
        // Keyed on parsed values, not on wording, so two spellings of one verse merge and the
        // first label stays. John 3:16 and John 3:16-18 remain separate.
        const QString key = QStringLiteral("%1_%2_%3-%4").arg(v.bookId).arg(v.chapter).arg(v.verseStart).arg(v.verseEnd);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        // v refers into this span, so the move has to come after the key is built.
        references.push_back(std::move(span.verse));
    }
    return references;
}

} // namespace lectorio
