/*
 * Edits a note held as a QTextDocument that is loaded from a delta and read back as one.
 * Formatting works on Json attributes kept with blocks and character formats: methods read them,
 * change them and write them back through helpers that derive the visible style. Embeds are cards
 * of a single object character, measured by the embed builder; mouse handling finds them with
 * embedAtPoint() and embedRect(), which convert between viewport and document coordinates. Copying
 * offers a delta fragment beside plain text, and pasting prefers the fragment.
 */
#include "features/study/presentation/widgets/note_text_edit.h"

#include "services/study/notes/note_image_attachments.h"
#include "services/study/notes/note_quill_codec.h"
#include "features/study/presentation/widgets/note_delta_bridge.h"
#include "features/study/presentation/widgets/note_document_layout.h"
#include "features/study/presentation/widgets/note_embed_builder.h"
#include "theme/app_colors.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <array>
#include <utility>

namespace lectorio {
namespace {

// Kinds that exclude one another on a line: formatSelection() removes all four before it sets one.
// Other line attributes are left alone.
constexpr std::array<const char *, 4> kLineKinds{"header", "list", "blockquote", "code-block"};

bool hasLineKind(const Json &line)
{
    for (const char *kind : kLineKinds)
        if (line.contains(kind))
            return true;
    return false;
}

void dropLineKinds(Json &line)
{
    for (const char *kind : kLineKinds)
        line.erase(kind);
}

// Common attributes of several: a key stays only where every one agrees.
void keepShared(Json &shared, const Json &other, bool &first)
{
    // The flag tells "nothing seen yet" from "nothing in common". Bold-italic, then bold, leaves
    // bold; a plain run then leaves nothing, and a further bold run must not start the set anew.
    if (first) {
        shared = other;
        first = false;
        return;
    }
    Json kept = Json::object();
    for (const auto &[name, value] : shared.items())
        if (other.contains(name) && other[name] == value)
            kept[name] = value;
    shared = std::move(kept);
}

QString plainPasteText(QString text)
{
    // This character stands for an object such as a card and means nothing without its format.
    text.remove(QChar::ObjectReplacementCharacter);
    // Pairs go first: turning lone returns into breaks before this would make "a\r\nb" into
    // "a\n\nb", with an extra empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

// Images load solely through noteImageFile(). The base class is not consulted, so other resource
// types, unresolved names and undecodable files yield an empty value.
QVariant NoteTextDocument::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource)
        return {};
    Json ref = Json::object();
    ref["path"] = (name.isLocalFile() ? name.toLocalFile() : name.toString()).toStdString();
    const std::optional<QString> path = noteImageFile(ref);
    if (!path)
        return {};
    const QImage image(*path);
    return image.isNull() ? QVariant() : QVariant(image);
}

NoteTextEdit::NoteTextEdit(NoteTextStyles styles, QWidget *parent)
    : QTextEdit(parent), _styles(std::move(styles)), _document(new NoteTextDocument(this)),
      _builder(new NoteEmbedBuilder(_styles, [this] { return !isReadOnly(); }, this))
{
    NoteDocumentLayout::installOn(*_document);
    setDocument(_document);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    // Automatic bullets would create Qt lists from typed text without going through the line
    // attributes.
    setAutoFormatting(QTextEdit::AutoNone);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // As every scrolling surface of the kit: no platform bar, whose light
    // colours stand out in the dark themes; the wheel and the keys scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _document->setDocumentMargin(2);
    _document->setDefaultFont(noteFont(_styles, kNoteParagraphSize));
    _builder->installOn(*_document);
    // Without tracking, move events come only while a button is held, and the cursor could not
    // change on hovering over a card's close area.
    viewport()->setMouseTracking(true);
    connect(this, &QTextEdit::currentCharFormatChanged, this, [this] { keepTypingFormatPlain(); });
}

void NoteTextEdit::setStyles(const NoteTextStyles &styles)
{
    // Restyling goes through the whole document, so equal styles are turned away early.
    if (styles == _styles)
        return;
    _styles = styles;
    _builder->setStyles(styles);
    _document->setDefaultFont(noteFont(_styles, kNoteParagraphSize));
    restyleNoteDocument(*_document, _styles);
}

void NoteTextEdit::loadDelta(const Json &delta)
{
    loadDeltaIntoDocument(*_document, delta, _styles);
    _builder->installOn(*_document);
    // The note opens at its top, with no caret placed yet.
    setTextCursor(QTextCursor(_document));
    // An editor that already has focus gets no new focus event, so its caret counts as placed at
    // once. Otherwise insertionPoint() gives the end of the note until focus arrives.
    _caretPlaced = hasFocus();
}

int NoteTextEdit::insertionPoint() const
{
    // Qt counts a final paragraph separator: "abc" has a character count of 4 and its last caret
    // position is 3; an empty note gives 0.
    const int last = qMax(0, _document->characterCount() - 1);
    return _caretPlaced ? qBound(0, textCursor().anchor(), last) : last;
}

void NoteTextEdit::relayoutCards()
{
    // Shaped objects keep the size they had when first laid out, so the
    // whole document is marked for layout again.
    const bool before = std::exchange(_relayingOut, true);
    _document->markContentsDirty(0, _document->characterCount());
    _relayingOut = before;
    viewport()->update();
}

void NoteTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // Only a new width calls for laying out the cards again; a change of height alone skips that
    // work. The base call comes first, as it updates the viewport.
    if (viewport()->width() != _laidOutWidth) {
        _laidOutWidth = viewport()->width();
        relayoutCards();
    }
}

void NoteTextEdit::focusInEvent(QFocusEvent *event)
{
    _caretPlaced = true;
    QTextEdit::focusInEvent(event);
}

Json NoteTextEdit::delta() const { return deltaFromDocument(*_document); }

QString NoteTextEdit::plainText() const { return notePlainText(*_document); }

void NoteTextEdit::keepTypingFormatPlain()
{
    // Text typed after a card must not take the card's object format.
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() || cursor.charFormat().objectType() != kNoteEmbedObjectType)
        return;
    // The card's inline attributes carry over to the typed text; just the object type is dropped,
    // because the format is built anew from them.
    const Json attributes = noteInlineAttributes(cursor.charFormat());
    QTextCharFormat plain = noteCharFormat(attributes, noteLineAttributes(cursor.block()), _styles);
    plain.setProperty(kNoteInlineAttributes, attributes.empty() ? QString() : json::dump(attributes));
    setCurrentCharFormat(plain);
}

// Gives the attributes that hold for the whole selection, or those at the caret. Selecting a bold
// run and a bold-italic run reports bold; a header line together with a plain one reports no
// header.
Json NoteTextEdit::selectionStyle() const
{
    const QTextCursor cursor = textCursor();
    Json line = Json::object();
    Json inlineAttributes = Json::object();
    if (!cursor.hasSelection()) {
        line = noteLineAttributes(cursor.block());
        inlineAttributes = noteInlineAttributes(cursor.charFormat());
    } else {
        const int from = cursor.selectionStart();
        const int to = cursor.selectionEnd();
        bool firstLine = true;
        bool firstRun = true;
        // A line that starts exactly where the selection ends is not part of it.
        for (QTextBlock block = _document->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
            keepShared(line, noteLineAttributes(block), firstLine);
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Keeps fragments overlapping the half-open range from..to: with from at 6, a
                // fragment covering 3 to 5 ends at 6 and is skipped. Cards are skipped too, or one
                // without bold would hide the bold of the text around it.
                if (fragment.position() + fragment.length() <= from || fragment.position() >= to
                    || fragment.charFormat().objectType() == kNoteEmbedObjectType)
                    continue;
                keepShared(inlineAttributes, noteInlineAttributes(fragment.charFormat()), firstRun);
            }
        }
    }
    Json style = line;
    for (const auto &[name, value] : inlineAttributes.items())
        style[name] = value;
    return style;
}

// A null value removes the attribute, any other sets it. Line attributes apply to whole lines even
// from a bare caret; inline ones apply to the selected characters or, without a selection, to what
// is typed next.
void NoteTextEdit::formatSelection(const std::string &name, const Json &value)
{
    QTextCursor cursor = textCursor();
    if (isNoteLineAttribute(name)) {
        // Groups the changes to several lines into one undo step.
        cursor.beginEditBlock();
        const int from = cursor.selectionStart();
        const int to = cursor.selectionEnd();
        // The bound is inclusive because a caret at the start of a line has from and to equal to
        // the line's position; a strict test would skip that line.
        for (QTextBlock block = _document->findBlock(from); block.isValid() && block.position() <= to;
             block = block.next()) {
            Json line = noteLineAttributes(block);
            // Making a header line a list drops "header" first, so the two never stand together.
            // An attribute outside the four kinds leaves the current kind in place.
            if (std::find(kLineKinds.begin(), kLineKinds.end(), name) != kLineKinds.end())
                dropLineKinds(line);
            if (value.is_null())
                line.erase(name);
            else
                line[name] = value;
            setNoteLineAttributes(cursor, block, std::move(line), _styles);
            // The line holding the end of the selection is the last: one at 0 with length 6 ends
            // the loop when to is 3.
            if (block.position() + block.length() > to)
                break;
        }
        cursor.endEditBlock();
        return;
    }
    const auto change = [&name, &value](Json &attributes) {
        if (value.is_null())
            attributes.erase(name);
        else
            attributes[name] = value;
    };
    if (cursor.hasSelection()) {
        changeNoteInlineAttributes(*_document, cursor.selectionStart(), cursor.selectionEnd(), change, _styles);
        return;
    }
    // A caret: the format of what is typed next.
    Json attributes = noteInlineAttributes(cursor.charFormat());
    change(attributes);
    QTextCharFormat typing = noteCharFormat(attributes, noteLineAttributes(cursor.block()), _styles);
    // The attributes are stored beside the visible format as Json text, empty for none, so that
    // they can be read back from typed text.
    typing.setProperty(kNoteInlineAttributes, attributes.empty() ? QString() : json::dump(attributes));
    setCurrentCharFormat(typing);
    // Announced by hand, so listeners learn of a typing format that changed without the caret
    // moving.
    Q_EMIT currentCharFormatChanged(typing);
}

void NoteTextEdit::replaceWithEmbed(int index, int length, const NoteBlock &block)
{
    QTextCursor cursor(_document);
    const int last = _document->characterCount() - 1;
    // Both ends are clamped to the text. In "abcdef", index 5 with length 3 selects from 5 to 6
    // and replaces only the "f".
    cursor.setPosition(qBound(0, index, last));
    cursor.setPosition(qBound(0, index + length, last), QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    Json insert = Json::object();
    insert[NoteEmbedBuilder::kKey] = encodeNoteEmbed(block);
    insertEmbedAt(cursor, insert, _styles);
    cursor.endEditBlock();
    // A card takes one character, so the caret goes right behind it. The character count is read
    // again because the replacement changed it.
    cursor.setPosition(qBound(0, index + 1, _document->characterCount() - 1));
    setTextCursor(cursor);
}

void NoteTextEdit::removeEmbedAt(int position)
{
    // The final separator is no card: in "abc" position 2 passes and position 3 is refused.
    if (position < 0 || position + 1 >= _document->characterCount())
        return;
    QTextCursor cursor(_document);
    cursor.setPosition(position);
    // charFormat() reports the character before the cursor's position, so the cursor has to stand
    // behind the card to read its format. The other card lookups here do the same.
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    if (cursor.charFormat().objectType() != kNoteEmbedObjectType)
        return;
    cursor.removeSelectedText();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

// Returns the card's rectangle in viewport coordinates, ready to compare with mouse positions, or
// nothing when the position holds no card or its line is not laid out.
std::optional<QRectF> NoteTextEdit::embedRect(int position) const
{
    // A card is one character: none starts at the end of the text.
    if (position < 0 || position + 1 >= _document->characterCount())
        return std::nullopt;
    const QTextBlock block = _document->findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    QTextCursor at(_document);
    at.setPosition(position);
    at.setPosition(position + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = at.charFormat();
    if (format.objectType() != kNoteEmbedObjectType)
        return std::nullopt;
    const QTextLayout *layout = block.layout();
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid())
        return std::nullopt;
    const QSizeF size = _builder->intrinsicSize(_document, position, format);
    // The card's bottom rests on the baseline. With the layout at 100, the line at 20, an ascent
    // of 50 and a card 48 high, the top is 122 and the bottom 170.
    const QPointF origin = layout->position();
    const QRectF inDocument(origin.x() + line.cursorToX(inBlock), origin.y() + line.y() + line.ascent() - size.height(),
                            size.width(), size.height());
    return inDocument.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

std::optional<int> NoteTextEdit::embedAtPoint(const QPointF &point) const
{
    const QPointF inDocument = point + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int hit = _document->documentLayout()->hitTest(inDocument, Qt::FuzzyHit);
    // The hit test gives a caret position, so a click on the right half of a card at 4 can yield
    // 5. The position before it is therefore tried too, and the rectangle decides.
    for (const int candidate : {hit, hit - 1})
        if (candidate >= 0)
            if (const auto rect = embedRect(candidate); rect && rect->contains(point))
                return candidate;
    return std::nullopt;
}

bool NoteTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(QString::fromLatin1(kNoteFragmentMimeType)) || source->hasText();
}

void NoteTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    if (source->hasFormat(QString::fromLatin1(kNoteFragmentMimeType))) {
        Json ops;
        // A damaged fragment is no array, so the paste falls through to the plain text.
        try {
            ops = json::parse(source->data(QString::fromLatin1(kNoteFragmentMimeType)));
        } catch (const JsonError &) {
            ops = Json();
        }
        if (ops.is_array()) {
            cursor.beginEditBlock();
            cursor.removeSelectedText();
            insertDeltaAt(cursor, ops, _styles);
            cursor.endEditBlock();
            // textCursor() returned a copy; without this the visible caret would not follow the
            // pasted content.
            setTextCursor(cursor);
            ensureCursorVisible();
            return;
        }
    }
    // Never HTML, rich text or pictures: only the words.
    if (source->hasText())
        insertPlainText(plainPasteText(source->text()));
}

// Offers two forms: the fragment keeps cards and formatting for a paste into a note, the text
// serves other targets. The caller takes ownership of the returned object.
QMimeData *NoteTextEdit::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    const QTextCursor cursor = textCursor();
    data->setData(QString::fromLatin1(kNoteFragmentMimeType),
                  json::dumpUtf8(deltaFromRange(*_document, cursor.selectionStart(), cursor.selectionEnd())));
    QString text = cursor.selectedText();
    // Qt joins selected paragraphs with U+2029 instead of a newline, so these separators are
    // translated for other programs.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    data->setText(plainPasteText(text));
    return data;
}

void NoteTextEdit::keyPressEvent(QKeyEvent *event)
{
    QTextCursor cursor = textCursor();
    // Applies only with the caret at the start of a line and nothing selected. The line keeps its
    // place and its text; the next backspace, finding no kind, joins it to the line above.
    if (!isReadOnly() && event->key() == Qt::Key_Backspace && !cursor.hasSelection() && cursor.positionInBlock() == 0) {
        Json line = noteLineAttributes(cursor.block());
        if (hasLineKind(line)) {
            // As in a list or header elsewhere: the first backspace ends the line's format.
            dropLineKinds(line);
            setNoteLineAttributes(cursor, cursor.block(), std::move(line), _styles);
            return;
        }
    }
    if (!isReadOnly() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Read before the break, while the caret is still on the old line. A header does not
        // continue and a checked item is followed by an unchecked one, while other attributes pass
        // on unchanged.
        const Json line = noteLineAttributes(cursor.block());
        // One line break, never a soft one, so every line has its "\n".
        QKeyEvent plain(event->type(), event->key(), Qt::NoModifier, QStringLiteral("\n"));
        QTextEdit::keyPressEvent(&plain);
        QTextCursor after = textCursor();
        Json next = line;
        if (next.contains("header"))
            next.erase("header");
        if (next.value("list", Json()) == Json("checked"))
            next["list"] = "unchecked";
        // The new line inherits the old one's block format, so it is rewritten only where the
        // attributes differ.
        if (next != line)
            setNoteLineAttributes(after, after.block(), std::move(next), _styles);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void NoteTextEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        if (const auto position = embedAtPoint(event->position())) {
            // Can be dereferenced without a test: embedAtPoint() returns only positions for which
            // embedRect() gave a rectangle.
            const QRectF space = *embedRect(*position);
            const NoteEmbedCard card = _builder->cardAt([&] {
                QTextCursor at(_document);
                at.setPosition(*position);
                at.setPosition(*position + 1, QTextCursor::KeepAnchor);
                return at.charFormat();
            }());
            // Tested before opening, so a press on the close area removes the card without opening
            // it too. The early return also keeps the press from the base class, as the position
            // no longer names that card.
            if (!isReadOnly() && card.closeRect(space).contains(event->position())) {
                removeEmbedAt(*position);
                event->accept();
                return;
            }
            if (onOpenEmbed)
                onOpenEmbed(card.block());
        }
    // Reached after opening a card as well, so the press still places the caret.
    QTextEdit::mousePressEvent(event);
}

void NoteTextEdit::mouseMoveEvent(QMouseEvent *event)
{
    const auto position = embedAtPoint(event->position());
    bool overClose = false;
    // A read-only note offers no closing, so the hand cursor is not shown there.
    if (position && !isReadOnly()) {
        const QRectF space = *embedRect(*position);
        QTextCursor at(_document);
        at.setPosition(*position);
        at.setPosition(*position + 1, QTextCursor::KeepAnchor);
        overClose = _builder->cardAt(at.charFormat()).closeRect(space).contains(event->position());
    }
    viewport()->setCursor(overClose ? Qt::PointingHandCursor : Qt::IBeamCursor);
    QTextEdit::mouseMoveEvent(event);
}

void NoteTextEdit::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    // Opened after the base class has finished its own painting, since a device takes one active
    // painter at a time. The bars therefore lie over the text layer.
    QPainter painter(viewport());
    QColor bar = AppColors::primary();
    bar.setAlphaF(0.5);
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (QTextBlock block = _document->begin(); block.isValid(); block = block.next()) {
        const Json line = noteLineAttributes(block);
        const auto quote = line.find("blockquote");
        // An absent, null or false value means no quote; any other value draws the bar.
        if (quote == line.end() || quote->is_null() || (quote->is_boolean() && !quote->get<bool>()))
            continue;
        const QRectF box = _document->documentLayout()->blockBoundingRect(block).translated(-scroll);
        // The bar is inset by 2 above and below: a line from 10 to 50 gets one from 12 to 48.
        painter.fillRect(QRectF(box.left() + 2, box.top() + 2, kNoteQuoteBorder, box.height() - 4), bar);
    }
}

} // namespace lectorio
