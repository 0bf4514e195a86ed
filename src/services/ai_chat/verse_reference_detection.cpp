/*
 * Scans text for citations with one regular expression and keeps those whose book name the
 * reference parser can resolve. Each hit becomes a span with numbers taken straight from the
 * captures and a label built from the loaded book lists. detectVerseReferences runs the same scan
 * and then reduces it to distinct references.
 */
#include "services/ai_chat/verse_reference_detection.h"

#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"
#include "utils/ecma_white_space.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace lectorio {
namespace {

const QRegularExpression &candidatePattern()
{
    static const QRegularExpression pattern = [] {
        const QString s = ecmaWhiteSpaceClass();
        // Groups are book, chapter, first verse and optional last verse: "1 Cor. 13:4-7" gives "1
        // Cor.", 13, 4 and 7. The "of" part admits names such as "Song of Solomon". In "See John
        // 3:16" the match cannot start at "See", because a number has to follow the name, so it
        // starts at "John".
        return QRegularExpression(QStringLiteral("\\b((?:[1-3]%1+)?[A-Z][a-z]+\\.?(?:%1of%1[A-Z][a-z]+)?)%1+"
                                                 "([0-9]{1,3}):([0-9]{1,3})(?:%1*[-\u2013\u2014]%1*([0-9]{1,3}))?")
                                      .arg(s));
    }();
    return pattern;
}

// The display name of each book in the first loaded index that has it, read
// once per scan: a reply names the same few books again and again.
class DetectedBookNames final {
public:
    // A book that no index has is cached as an empty optional, so it is not searched for again
    // either. The returned reference points into the hash and holds only until the next call,
    // which may insert.
    [[nodiscard]] const std::optional<QString> &nameOf(const QString &bookId)
    {
        auto found = _names.constFind(bookId);
        if (found == _names.constEnd())
            found = _names.insert(bookId, lookUp(bookId));
        return *found;
    }

private:
    [[nodiscard]] static std::optional<QString> lookUp(const QString &bookId)
    {
        const BibleJsonService &text = BibleJsonService::instance();
        // The order decides which spelling wins. A translation that is not loaded, or is loaded
        // without this book, passes the question on to the next.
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

    QHash<QString, std::optional<QString>> _names;
};

QString detectedLabel(DetectedBookNames &names, const DetectedVerse &verse, const QString &matched)
{
    const std::optional<QString> &name = names.nameOf(verse.bookId);
    if (!name)
        return matched.trimmed();
    QString label = *name + QLatin1Char(' ') + QString::number(verse.chapter) + QLatin1Char(':')
        + QString::number(verse.verseStart);
    // A range is written with a plain hyphen whatever dash the text used, and "3:16-16" is
    // labelled like "3:16".
    if (verse.verseEnd != verse.verseStart)
        label += QLatin1Char('-') + QString::number(verse.verseEnd);
    return label;
}

} // namespace

QList<DetectedVerseSpan> detectVerseSpans(const QString &text)
{
    // The candidate pattern has already split the citation into book,
    // chapter and verses (at most three digits each), so only the book's name
    // is left to resolve.
    QList<DetectedVerseSpan> spans;
    DetectedBookNames names;
    QRegularExpressionMatchIterator matches = candidatePattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Ordinary text such as "Monday 10:30" fits the pattern as well; the name lookup is what
        // filters it.
        const std::optional<QString> bookId = BibleReferenceParser::bookIdFromName(match.captured(1));
        if (!bookId)
            continue;
        DetectedVerse verse;
        verse.bookId = *bookId;
        verse.chapter = match.captured(2).toInt();
        verse.verseStart = match.captured(3).toInt();
        // An absent fourth group means a single verse. Three digits at most always fit an int, so
        // these conversions cannot overflow.
        verse.verseEnd = match.hasCaptured(4) ? match.captured(4).toInt() : verse.verseStart;
        verse.label = detectedLabel(names, verse, match.captured(0));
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
        // The key uses the resolved id and not the wording, so two spellings of one book fall
        // together, while 3:16 and 3:16-17 stay separate. It is built before the verse is moved
        // out, since v refers to that same object.
        const QString key = QStringLiteral("%1_%2_%3-%4").arg(v.bookId).arg(v.chapter).arg(v.verseStart).arg(v.verseEnd);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        references.push_back(std::move(span.verse));
    }
    return references;
}

} // namespace lectorio
