/*
 * Carries notes between Quill deltas and a QTextDocument and changes their attributes in place.
 * The delta attributes are kept as JSON text in properties of the character and block formats, and
 * the visible look is derived from them, so a later restyle or export reads the properties and not
 * the look. insertDeltaAt writes text first and formats the lines afterwards through
 * setNoteLineAttributes, which also handles lists. deltaFromRange walks the blocks and fragments
 * back into ops. An embed is one object replacement character whose format holds its insert
 * object.
 */
#include "features/study/presentation/widgets/note_delta_bridge.h"

#include "features/study/presentation/widgets/note_text_styles.h"
#include "services/study/notes/note_quill_codec.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <array>

namespace lectorio {
namespace {

constexpr std::array<const char *, 8> kLineAttributeNames{"header", "list", "blockquote", "code-block",
                                                          "align",  "indent", "direction", "script-line"};

// A missing property, text that does not parse and JSON that is not an object all give {}, so
// callers can look up keys without a test. It also reads back the insert object of an embed.
Json parseAttributes(const QVariant &property)
{
    const QString text = property.toString();
    if (text.isEmpty())
        return Json::object();
    try {
        Json parsed = json::parse(text);
        return parsed.is_object() ? parsed : Json::object();
    } catch (const JsonError &) {
        return Json::object();
    }
}

QString attributesText(const Json &attributes)
{
    // No attributes are stored as an empty string and not as "{}"; parseAttributes turns that back
    // into {}.
    return attributes.is_object() && !attributes.empty() ? json::dump(attributes) : QString();
}

Json objectAttributes(const Json &op)
{
    const auto it = op.find("attributes");
    return it != op.end() && it->is_object() ? *it : Json::object();
}

QTextCharFormat runFormat(const Json &inlineAttributes, const Json &lineAttributes, const NoteTextStyles &styles)
{
    QTextCharFormat format = noteCharFormat(inlineAttributes, lineAttributes, styles);
    format.setProperty(kNoteInlineAttributes, attributesText(inlineAttributes));
    return format;
}

// The look is made from empty attributes, so an embed's character format follows neither its line
// nor its own inline attributes. Those are still stored, as the export would lose them otherwise.
// The object type is what isEmbed tests.
QTextCharFormat embedFormat(const Json &insert, const Json &inlineAttributes, const NoteTextStyles &styles)
{
    QTextCharFormat format = noteCharFormat(Json::object(), Json::object(), styles);
    format.setObjectType(kNoteEmbedObjectType);
    format.setProperty(kNoteEmbedInsert, json::dump(insert));
    format.setProperty(kNoteInlineAttributes, attributesText(inlineAttributes));
    return format;
}

bool isEmbed(const QTextFormat &format) { return format.objectType() == kNoteEmbedObjectType; }

// Ranges and their new formats, collected before any is set: setting a
// format can merge the fragments being walked.
using RunFormats = QList<QPair<QPair<int, int>, QTextCharFormat>>;

void applyRunFormats(QTextCursor &cursor, const RunFormats &runs)
{
    for (const auto &[range, format] : runs) {
        cursor.setPosition(range.first);
        cursor.setPosition(range.second, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

// A run redrawn for its line, with its own attributes and embed kept.
QTextCharFormat restyled(const QTextCharFormat &current, const Json &lineAttributes, const NoteTextStyles &styles)
{
    const Json attributes = noteInlineAttributes(current);
    if (isEmbed(current))
        return embedFormat(parseAttributes(current.property(kNoteEmbedInsert)), attributes, styles);
    return runFormat(attributes, lineAttributes, styles);
}

// Text with the same attributes as the op before it is joined to that op: "ab" and then a plain
// "\n" become one insert "ab\n". Embeds are not joined, and text after an embed starts a new op.
void appendOp(Json &ops, Json insert, const Json &attributes)
{
    if (insert.is_string() && !ops.empty()) {
        Json &last = ops.back();
        const auto lastInsert = last.find("insert");
        if (lastInsert != last.end() && lastInsert->is_string() && objectAttributes(last) == attributes) {
            *lastInsert = lastInsert->get<std::string>() + insert.get<std::string>();
            return;
        }
    }
    Json op = Json::object();
    op["insert"] = std::move(insert);
    if (!attributes.empty())
        op["attributes"] = attributes;
    ops.push_back(std::move(op));
}

// Soft line breaks and stray object characters outside embeds read as Delta would keep them.
QString deltaText(QString text)
{
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void appendRuns(Json &ops, const QTextBlock &block, int from, int to)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Clips the fragment to the range: a fragment from 10 to 20 and a range from 15 to 30
        // leave 15 to 20, which is mid(5, 5) of its text.
        const int start = qMax(from, fragment.position());
        const int end = qMin(to, fragment.position() + fragment.length());
        if (start >= end)
            continue;
        const QTextCharFormat format = fragment.charFormat();
        const Json attributes = noteInlineAttributes(format);
        const QString text = fragment.text().mid(start - fragment.position(), end - start);
        if (isEmbed(format)) {
            const Json insert = parseAttributes(format.property(kNoteEmbedInsert));
            // Equal embeds side by side can share one fragment, so each character in it gives an
            // op of its own.
            for (qsizetype i = 0; i < text.size(); ++i)
                appendOp(ops, insert, attributes);
        } else {
            appendOp(ops, deltaText(text).toStdString(), attributes);
        }
    }
}

// Joins the list of the line above when it is the same kind, so numbering
// and spacing run on.
void applyListLook(QTextCursor &cursor, const QTextBlock &block, const Json &lineAttributes)
{
    const auto list = lineAttributes.find("list");
    QTextList *current = block.textList();
    if (list == lineAttributes.end() || !list->is_string()) {
        if (current) {
            current->remove(block);
            // Read after the removal, because a block's list membership is part of its format; a
            // copy taken earlier would put the block back into the list.
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);
            format.setMarker(QTextBlockFormat::MarkerType::NoMarker);
            cursor.setBlockFormat(format);
        }
        return;
    }
    const std::string kind = list->get<std::string>();
    // Bullets, checked and unchecked lines all use the disc style and differ only in the marker,
    // so the style alone cannot tell the kinds apart. That is why the line above is compared by
    // its stored "list" value.
    const QTextListFormat::Style style = kind == "ordered" ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    QTextBlockFormat format = block.blockFormat();
    format.setMarker(kind == "checked"     ? QTextBlockFormat::MarkerType::Checked
                     : kind == "unchecked" ? QTextBlockFormat::MarkerType::Unchecked
                                           : QTextBlockFormat::MarkerType::NoMarker);
    cursor.setBlockFormat(format);
    const QTextBlock previous = block.previous();
    QTextList *above = previous.isValid() ? previous.textList() : nullptr;
    const bool sameKindAbove = above && noteLineAttributes(previous).value("list", Json()) == *list;
    // The block stays in its list when the style fits and the line above offers no other list of
    // the same kind. Otherwise it leaves, then joins the list above or starts a new one. An
    // ordered line below another ordered list thus moves into that list and its numbers run on.
    if (current && current->format().style() == style && (!sameKindAbove || current == above))
        return;
    if (current)
        current->remove(block);
    if (sameKindAbove && above->format().style() == style) {
        above->add(block);
        return;
    }
    QTextListFormat listFormat;
    listFormat.setStyle(style);
    listFormat.setIndent(1);
    cursor.createList(listFormat);
}

void restyleBlock(QTextDocument &document, const QTextBlock &block, const Json &lineAttributes, const NoteTextStyles &styles)
{
    QTextCursor cursor(&document);
    RunFormats runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        runs.append({{fragment.position(), fragment.position() + fragment.length()},
                     restyled(fragment.charFormat(), lineAttributes, styles)});
    }
    applyRunFormats(cursor, runs);
    cursor.setPosition(block.position());
    // The fragments do not include the block's own end, so its character format is set apart; it
    // gives an empty line the right look.
    QTextCharFormat empty = runFormat(Json::object(), lineAttributes, styles);
    cursor.setBlockCharFormat(empty);
}

} // namespace

bool isNoteLineAttribute(const std::string &name)
{
    for (const char *known : kLineAttributeNames)
        if (name == known)
            return true;
    return false;
}

Json noteInlineAttributes(const QTextFormat &format) { return parseAttributes(format.property(kNoteInlineAttributes)); }

Json noteLineAttributes(const QTextBlock &block) { return parseAttributes(block.blockFormat().property(kNoteLineAttributes)); }

void setNoteLineAttributes(QTextCursor &cursor, const QTextBlock &block, Json attributes, const NoteTextStyles &styles)
{
    // The steps depend on their order. The attributes are stored in the block format first,
    // applyListLook then builds on that format, and the runs are restyled last for the new line
    // attributes. Passing {} turns the line back into a plain one and takes it out of its list.
    QTextCursor at(block);
    QTextBlockFormat format = noteBlockFormat(block.blockFormat(), attributes);
    format.setProperty(kNoteLineAttributes, attributesText(attributes));
    at.setBlockFormat(format);
    applyListLook(at, block, attributes);
    restyleBlock(*at.document(), block, attributes, styles);
    Q_UNUSED(cursor);
}

void loadDeltaIntoDocument(QTextDocument &document, const Json &delta, const NoteTextStyles &styles)
{
    const bool undo = document.isUndoRedoEnabled();
    // Turning undo off also clears the undo history, so a user cannot undo past the loaded note.
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    insertDeltaAt(cursor, delta, styles);
    // The last line's "\n" is the document's own end; any empty line the
    // inserts left after it is not part of the note.
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

// A "\n" in a delta comes after the text it formats, so the text goes in first and each line's
// block number is noted for later. The next block is made only when more content follows. For
// "a\nb\n" the segments are "a", "b" and "": block 0 gets "a", block 1 gets "b", both are noted,
// and no empty block is left at the end. Formatting late also keeps openLine from copying a
// finished line's format to the next line. A delta that is not an array changes nothing.
void insertDeltaAt(QTextCursor &cursor, const Json &delta, const NoteTextStyles &styles)
{
    if (!delta.is_array())
        return;
    QTextDocument &document = *cursor.document();
    bool lineOpen = false; // a "\n" closed the line and the next one is not made yet
    QList<QPair<int, Json>> lines; // block numbers and the attributes of their "\n"
    const auto openLine = [&] {
        if (!lineOpen)
            return;
        // The new line carries on the line it was split from, as its "\n" does.
        cursor.insertBlock(cursor.blockFormat(), cursor.blockCharFormat());
        lineOpen = false;
    };
    for (const Json &op : delta) {
        const Json *insert = quillInsertOf(op);
        if (!insert)
            continue;
        const Json attributes = objectAttributes(op);
        if (insert->is_object()) {
            openLine();
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), embedFormat(*insert, attributes, styles));
            continue;
        }
        if (!insert->is_string())
            continue;
        const QString text = json::toQString(*insert);
        const QStringList segments = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < segments.size(); ++i) {
            if (!segments[i].isEmpty()) {
                openLine();
                QString plain = segments[i];
                // U+FFFC marks the place of an embed, so it is taken out of ordinary text.
                plain.remove(QChar::ObjectReplacementCharacter);
                // No line attributes are known yet at this point; setNoteLineAttributes redraws
                // the run once they are.
                cursor.insertText(plain, runFormat(attributes, Json::object(), styles));
            }
            if (i + 1 < segments.size()) {
                openLine();
                lines.append(qMakePair(cursor.blockNumber(), attributes));
                lineOpen = true;
            }
        }
    }
        // Every attribute of a "\n" belongs to its line, known or not.
    for (const auto &[number, attributes] : lines) {
        const QTextBlock block = document.findBlockByNumber(number);
        // A line without attributes still needs the full call when its block carries a list or
        // attributes over from the line the text was inserted into; the call clears them.
        if (!attributes.empty() || block.textList() || !noteLineAttributes(block).empty()) {
            setNoteLineAttributes(cursor, block, attributes, styles);
            continue;
        }
        // A plain line's runs already have their look: only the line spacing.
        QTextCursor at(block);
        at.setBlockFormat(noteBlockFormat(block.blockFormat(), attributes));
    }
    // Text that joined a formatted line takes that line's look.
    if (const QTextBlock tail = cursor.block(); !noteLineAttributes(tail).empty())
        setNoteLineAttributes(cursor, tail, noteLineAttributes(tail), styles);
}

void insertEmbedAt(QTextCursor &cursor, const Json &insert, const NoteTextStyles &styles)
{
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), embedFormat(insert, Json::object(), styles));
}

Json deltaFromRange(const QTextDocument &document, int from, int to)
{
    Json ops = Json::array();
    // characterCount includes the end of the last block, so a full export closes the last line
    // with "\n" too. For blocks "ab" and "cd" it is 6, with line ends at 2 and 5. A range from 1
    // to 3 gives "b" and the first "\n", which carries that line's attributes.
    const int end = qMin(to, document.characterCount());
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < end; block = block.next()) {
        appendRuns(ops, block, from, end);
        const int lineEnd = block.position() + block.length() - 1;
        if (lineEnd >= from && lineEnd < end)
            appendOp(ops, "\n", noteLineAttributes(block));
    }
    return ops;
}

Json deltaFromDocument(const QTextDocument &document) { return deltaFromRange(document, 0, document.characterCount()); }

QString notePlainText(const QTextDocument &document)
{
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // The raw text leaves out the final block end. With it added, and each separator replaced by
    // one character, an index in this text equals the position in the document.
    if (text.size() < document.characterCount())
        text.append(QLatin1Char('\n'));
    return text;
}

void changeNoteInlineAttributes(QTextDocument &document, int from, int to, const std::function<void(Json &)> &change,
                                const NoteTextStyles &styles)
{
    QTextCursor cursor(&document);
    // One edit block makes the whole change a single undo step.
    cursor.beginEditBlock();
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        const Json line = noteLineAttributes(block);
        RunFormats runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (start >= end)
                continue;
            QTextCharFormat format = fragment.charFormat();
            Json attributes = noteInlineAttributes(format);
            // Called once for each fragment in the range with that fragment's own attributes, so a
            // run of mixed formats keeps its differences. Line ends are not fragments, so line
            // attributes stay as they are.
            change(attributes);
            QTextCharFormat next = isEmbed(format)
                                       ? embedFormat(parseAttributes(format.property(kNoteEmbedInsert)), attributes, styles)
                                       : runFormat(attributes, line, styles);
            runs.append({{start, end}, next});
        }
        applyRunFormats(cursor, runs);
    }
    cursor.endEditBlock();
}

void restyleNoteDocument(QTextDocument &document, const NoteTextStyles &styles)
{
    // Derives the character formats again from the stored attributes, as needed when the styles
    // change. Block formats and lists are left alone.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        restyleBlock(document, block, noteLineAttributes(block), styles);
}

} // namespace lectorio
