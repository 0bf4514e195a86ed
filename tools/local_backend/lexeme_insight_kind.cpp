/*
 * Produces the "lexeme_insight" answers from the lines of the request's passage_text, using
 * templates instead of a model. The first line selects the mode, and each mode reads the other
 * lines by position, so their order is part of the contract. History also searches the Bible
 * source files on disk for verses to cite; chart and compare use the request alone.
 * lexemeInsightOutput makes the choice and is what gets registered with the backend.
 */
#include "lexeme_insight_kind.h"

#include "local_backend.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

namespace lectorio::local {
namespace {

// A line of another shape leaves all four fields empty; compareOutput uses an empty strong to
// recognise this.
struct InsightIdentity {
    QString strong;
    QString lemma;
    QString translit;
    QString gloss;
};

// "G0026 ἀγάπη (agápē) — gloss: love", possibly followed by "; …" parts.
InsightIdentity insightIdentity(const QString &line)
{
    // The lemma runs to the first opening parenthesis and the gloss stops before the first
    // semicolon, so the parts that may follow never enter the gloss.
    static const QRegularExpression shape(QStringLiteral("^(\\S+) (.*?) \\((.*?)\\) \u2014 gloss: ([^;]*)"));
    const QRegularExpressionMatch match = shape.match(line);
    if (!match.hasMatch())
        return {};
    return {match.captured(1), match.captured(2), match.captured(3), match.captured(4).trimmed()};
}

// Empty lines are kept, because the modes address lines by number and dropping one would shift the
// rest. A body without a passage_text string gives an empty list.
QStringList insightLines(const Json &body)
{
    const auto it = body.is_object() ? body.find("passage_text") : body.end();
    if (it == body.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>()).split(QLatin1Char('\n'));
}

std::string insightUtf8(const QString &text) { return text.toStdString(); }

// The books the history digest names as densest, in its order.
QStringList densestBooks(const QStringList &lines)
{
    // The prefix is 15 characters long. Each entry is cut at its last space, which removes the
    // trailing figure but keeps names with spaces: "1 John 21" becomes "1 John".
    QStringList books;
    for (const QString &line : lines)
        if (line.startsWith(QStringLiteral("densest books: ")))
            for (const QString &entry : line.mid(15).split(QStringLiteral(", "), Qt::SkipEmptyParts))
                books << entry.left(entry.lastIndexOf(QLatin1Char(' ')));
    return books;
}

// The first verse of the named book where the KJV's Strong's tags find the number ("1 John 2:10"),
// read from the build's study source; empty when none does.
QString firstTaggedVerse(const QString &bookName, const QString &strong)
{
    const QDir sources(QStringLiteral(LECTORIO_LOCAL_BACKEND_ASSETS "/bible/sources/kjv"));
    // The closing quote belongs to the tag; without it a search for G002 would also stop at G0026.
    const QString tag = QStringLiteral("strong=\"") + strong + QLatin1Char('"');
    // Files are tried in name order, and one that cannot be opened is skipped. The search reads
    // from disk on each call and ends at the first hit.
    for (const QString &name : sources.entryList({QStringLiteral("*.usfm")}, QDir::Files, QDir::Name)) {
        QFile file(sources.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        QString chapter;
        for (int row = 0; !in.atEnd(); ++row) {
            const QString line = in.readLine();
            // The \h line names the book, so a file of another book is left without reading its
            // verses.
            if (line.startsWith(QStringLiteral("\\h ")) && line.mid(3).trimmed() != bookName)
                break;
            if (line.startsWith(QStringLiteral("\\c ")))
                chapter = line.mid(3).trimmed();
            else if (line.startsWith(QStringLiteral("\\v ")) && line.contains(tag))
                return bookName + QLatin1Char(' ') + chapter + QLatin1Char(':') + line.section(QLatin1Char(' '), 1, 1);
            // Each file names its book on its first lines.
            if (row > 2 && chapter.isEmpty())
                break;
        }
    }
    return {};
}

Json historyOutput(const QStringList &lines)
{
    const InsightIdentity word = insightIdentity(lines.value(1));
    const bool hebrew = word.strong.startsWith(QLatin1Char('H'));
    // A word without transliteration is called by its lemma.
    const QString name = word.translit.isEmpty() ? word.lemma : word.translit;
    // The figures are taken from the last line but one, counted from the end, so lines added in
    // the middle do not disturb them.
    const QString figures = lines.size() > 2 ? lines.value(lines.size() - 2) : QString();
    // Where the word stands in its densest books, not the same opening verses for every word.
    Json ntRefs = Json::array();
    // Looks at no more than two books and leaves out those without a tagged verse, so the list
    // holds zero to two references.
    for (const QString &book : densestBooks(lines).mid(0, 2))
        if (const QString verse = firstTaggedVerse(book, word.strong); !verse.isEmpty())
            ntRefs.push_back(insightUtf8(verse));
    Json eras = Json::array();
    // Passing all values to one arg() call fills the places together, so a "%1" inside a gloss is
    // not replaced in turn.
    eras.push_back({{"era", "classical"},
                    {"text", insightUtf8(QStringLiteral("Before Scripture, %1 (\u201c%2\u201d) belonged to the %3 of everyday speech.")
                                      .arg(name, word.gloss, hebrew ? QStringLiteral("Semitic world") : QStringLiteral("Greek")))},
                    {"refs", Json::array()}});
    // The Greek Old Testament is no text this server reads: the era cites no verse rather than one
    // the word may not stand in.
    eras.push_back({{"era", "septuagint"},
                    {"text", insightUtf8(QStringLiteral("The Greek translators of the Hebrew Scriptures took %1 up for \u201c%2\u201d.")
                                      .arg(name, word.gloss))},
                    {"refs", Json::array()}});
    // Drops the figures' first part: "a; b; c" reads "b; c". ntRefs is moved from here and must
    // not be used afterwards.
    eras.push_back({{"era", "nt"},
                    {"text", insightUtf8(QStringLiteral("In the tagged text: %1.").arg(figures.section(QStringLiteral("; "), 1)))},
                    {"refs", std::move(ntRefs)},
                    {"beyond_corpus", false}});
    eras.push_back({{"era", "reception"},
                    {"text", insightUtf8(QStringLiteral("The church kept %1 as a word for \u201c%2\u201d in its preaching and prayer.")
                                      .arg(name, word.gloss))},
                    {"refs", Json::array()},
                    {"beyond_corpus", true}});
    return Json{{"eras", std::move(eras)},
                {"summary", insightUtf8(QStringLiteral("%1 moved from ordinary speech into the vocabulary of faith.").arg(name))}};
}

Json chartOutput(const QStringList &lines)
{
    // "author_share" reads "author share".
    const QString chart = lines.value(1).mid(6).replace(QLatin1Char('_'), QLatin1Char(' '));
    const InsightIdentity word = insightIdentity(lines.value(2));
    Json reading = Json::array();
    // Lines four to six each become one point. Blank ones are skipped, and a shorter request
    // simply gives fewer points.
    for (const QString &line : lines.mid(3, 3))
        if (!line.trimmed().isEmpty())
            reading.push_back({{"point", insightUtf8(QStringLiteral("The figures read: ") + line.trimmed() + QLatin1Char('.'))}});
    return Json{{"headline", insightUtf8(QStringLiteral("Why the %1 chart of %2 looks this way").arg(chart, word.translit))},
                {"reading", std::move(reading)},
                {"caution", "Counts follow the tagged text, not every manuscript."}};
}

Json compareOutput(const QStringList &lines)
{
    Json words = Json::array();
    QStringList names;
    // The words start at the third line, after the mode and the corpus. Lines that do not parse
    // are skipped, so words and names stay in step.
    for (const QString &line : lines.mid(2)) {
        const InsightIdentity word = insightIdentity(line);
        if (word.strong.isEmpty())
            continue;
        names << word.translit;
        words.push_back({{"lemma", insightUtf8(word.lemma)},
                         {"line", insightUtf8(QStringLiteral("%1 (%2) is used for \u201c%3\u201d.").arg(word.translit, word.strong, word.gloss))}});
    }
    // Only this exact line selects the Hebrew passage; any other value, or none, gets the Greek
    // one.
    const bool hebrew = lines.value(1) == QStringLiteral("corpus:hebrew");
    // Three names read "a, b and c", two read "a and b", and a single name stands alone.
    return Json{{"words", std::move(words)},
                {"divergence", insightUtf8(QStringLiteral("Where %1 overlap, their books and company set them apart.")
                                        .arg(names.size() > 1 ? names.mid(0, names.size() - 1).join(QStringLiteral(", "))
                                                                    + QStringLiteral(" and ") + names.last()
                                                              : names.join(QString())))},
                {"key_passage",
                 {{"ref", hebrew ? "Deuteronomy 6:5" : "John 21:15"},
                  {"note", "Words of this set meet in one exchange here."}}}};
}

} // namespace

// value(0) gives an empty string for an empty list, so a missing text ends like an unknown mode:
// with an empty object, not an error.
Json lexemeInsightOutput(const Json &body)
{
    const QStringList lines = insightLines(body);
    const QString mode = lines.value(0);
    if (mode == QStringLiteral("MODE:history"))
        return historyOutput(lines);
    if (mode == QStringLiteral("MODE:chart"))
        return chartOutput(lines);
    if (mode == QStringLiteral("MODE:compare"))
        return compareOutput(lines);
    return Json::object();
}

void registerLexemeInsightKind(LocalBackend &backend)
{
    backend.registerAiGenerateKind(QStringLiteral("lexeme_insight"), lexemeInsightOutput, AiGenerateCallers::signedIn);
}

} // namespace lectorio::local
