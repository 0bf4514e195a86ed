/*
 * Turns a journal entry into the strings its PDF is built from. The file name and facts line come
 * straight from the entry's fields, while the notes are decoded into blocks. An embed becomes one
 * line, a block with formatting ops goes through JournalPdfLineReader, and other readable blocks
 * are split by journalPdfParagraphs. The reader gathers text until a newline and only then settles
 * the kind of line, because the line's formatting arrives with that newline.
 */
#include "features/journal/application/journal_pdf_text.h"

#include "features/journal/application/journal_card_text.h"
#include "services/study/notes/note_document.h"
#include "utils/json.h"

#include <QRegularExpression>

namespace lectorio {

QString journalPdfFilename(const JournalEntry &entry)
{
    // "Grace & Peace!" becomes "grace-peace-" here; the loops below take the hyphens off both
    // ends.
    static const QRegularExpression kOthers(QStringLiteral("[^a-z0-9]+"));
    QString name = entry.title.toLower().replace(kOthers, QStringLiteral("-"));
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('-')))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("journal-entry");
    // The cut does not count the extension, so the whole name can reach 44 characters.
    return name.left(40) + QStringLiteral(".pdf");
}

QString journalPdfFactsLine(const JournalEntry &entry)
{
    QStringList parts{JournalEntryKindMeta::label(entry.kind)};
    if (!entry.label.isEmpty())
        parts.append(entry.label);
    parts.append(journalCardDate(entry));
    return parts.join(QStringLiteral(" \u00b7 "));
}

QStringList journalPdfParagraphs(const QString &text)
{
    // White space includes newlines, so several blank lines make one break, while a single newline
    // stays inside its paragraph: "a\n\n\nb\nc" gives "a" and "b\nc".
    static const QRegularExpression kBreak(QStringLiteral("\\n\\s*\\n"));
    QStringList paragraphs;
    for (const QString &piece : text.split(kBreak)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            paragraphs.append(trimmed);
    }
    return paragraphs;
}

namespace {

// Lines of one formatted text block: inline bold on the text, the line's
// own formatting on the newline that ends it.
class JournalPdfLineReader final {
public:
    explicit JournalPdfLineReader(QList<JournalPdfLine> &lines) : _lines(lines) {}

    void read(const Json &ops)
    {
        for (const Json &op : ops) {
            if (!op.is_object() || !op.contains("insert") || !op["insert"].is_string())
                continue;
            const Json attributes =
                op.contains("attributes") && op["attributes"].is_object() ? op["attributes"] : Json::object();
            const QStringList pieces = json::toQString(op["insert"]).split(QLatin1Char('\n'));
            // A newline lies between two pieces, so the line is ended before every piece but the
            // first. "One" followed by "\n" with list "ordered" adds "One", then ends it as item
            // 1.
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    endLine(attributes);
                addText(pieces.at(i), attributes.contains("bold") && attributes["bold"].is_boolean() &&
                                          attributes["bold"].get<bool>());
            }
        }
        // Text after the last newline still has to come out, as a line without formatting of its
        // own.
        endLine(Json::object());
    }

private:
    void addText(const QString &text, bool bold)
    {
        // White space keeps its place but has no say in boldness: bold "Main", plain " " and bold
        // "point" still make a heading.
        if (text.trimmed().isEmpty()) {
            _text += text;
            return;
        }
        _text += text;
        _allBold = _allBold && bold;
    }

    void endLine(const Json &attributes)
    {
        // The line's state is taken and reset before the early return below, so a blank line
        // leaves nothing behind for the next one.
        const QString text = _text.trimmed();
        const bool bold = _allBold;
        _text.clear();
        _allBold = true;
        const QString list = attributes.contains("list") && attributes["list"].is_string()
                                 ? json::toQString(attributes["list"])
                                 : QString();
        // Any line outside an ordered list, even a blank one, restarts the numbering; a blank
        // ordered line neither counts nor restarts it.
        if (list != QStringLiteral("ordered"))
            _number = 0;
        if (text.isEmpty())
            return;
        JournalPdfLine line{.text = text};
        // The list is tested first, so an item that is all bold stays an item and does not become
        // a heading.
        if (list == QStringLiteral("ordered")) {
            line.kind = JournalPdfLine::Kind::numbered;
            line.number = ++_number;
        } else if (!list.isEmpty()) {
            line.kind = JournalPdfLine::Kind::bullet;
        } else if (attributes.contains("header") || bold) {
            line.kind = JournalPdfLine::Kind::heading;
        }
        _lines.append(line);
    }

    QList<JournalPdfLine> &_lines;
    QString _text;
    bool _allBold = true;
    int _number = 0;
};

} // namespace

QList<JournalPdfLine> journalPdfLines(const QString &content)
{
    QList<JournalPdfLine> lines;
    for (const NoteBlock &block : NoteDocument::decode(content).blocks) {
        if (block.unreadable)
            continue;
        if (block.isEmbed) {
            const QString snapshot = block.snapshot.trimmed();
            lines.append({.text = snapshot.isEmpty() ? block.label : block.label + QStringLiteral(": ") + snapshot});
        } else if (block.ops.is_array() && !block.ops.empty()) {
            // Each block gets a new reader, so numbering starts again at 1 after an embed or
            // another block.
            JournalPdfLineReader(lines).read(block.ops);
        } else {
            for (const QString &paragraph : journalPdfParagraphs(block.text))
                lines.append({.text = paragraph});
        }
    }
    return lines;
}

} // namespace lectorio
