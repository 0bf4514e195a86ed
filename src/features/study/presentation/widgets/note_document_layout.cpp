/*
 * Breaks and paints a note's blocks top to bottom. Every change arrives through documentChanged,
 * which re-breaks the affected blocks with layoutBlock and then lets placeBlocks stack all of them
 * and compute the document size. Drawing, hit testing and bounding rectangles only read the
 * positions stored in each block's QTextLayout, so they depend on that pass having run. While a
 * line is being broken, _lineStart tells positionInlineObject which object opens the line and may
 * give it height.
 */
#include "features/study/presentation/widgets/note_document_layout.h"

#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

namespace lectorio {
namespace {

// Lines of a document without a width are not wrapped.
constexpr double kUnwrappedWidth = 1e6;
constexpr double kSelectedCardAlpha = 0.3;

// Only the LineDistanceHeight type adds space below a line; any other line height type counts as 0
// here.
double lineDistance(const QTextBlockFormat &format)
{
    return format.lineHeightType() == QTextBlockFormat::LineDistanceHeight ? format.lineHeight() : 0;
}

double blockHeight(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return 0;
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    // The distance after the last line is included, matching how layoutBlock advances y. Two lines
    // of height 20 with distance 4 sit at 0 and 24, so the block is 24 + 20 + 4 = 48 high.
    return last.y() + last.height() + lineDistance(block.blockFormat());
}

// Translates document selections into ranges relative to the block, cut to its length. For a block
// at position 10 with length 6, a selection from 12 to 30 becomes start 2, end 20, and so a range
// of 4 characters from 2. Empty selections and those outside the block are dropped.
QList<QTextLayout::FormatRange> selectionsIn(const QTextBlock &block,
                                             const QList<QAbstractTextDocumentLayout::Selection> &selections)
{
    QList<QTextLayout::FormatRange> ranges;
    for (const auto &selection : selections) {
        const int start = selection.cursor.selectionStart() - block.position();
        const int end = selection.cursor.selectionEnd() - block.position();
        if (end <= start || start >= block.length() || end <= 0)
            continue;
        QTextLayout::FormatRange range;
        range.start = qMax(0, start);
        range.length = qMin(end, block.length()) - range.start;
        range.format = selection.format;
        ranges.append(range);
    }
    return ranges;
}

// Cards draw their own box, so a selected one is tinted over its line.
void tintSelectedObjects(QPainter &painter, const QTextBlock &block, const QList<QTextLayout::FormatRange> &ranges)
{
    const QTextLayout *layout = block.layout();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().objectType() == QTextFormat::NoObject)
            continue;
        // Neighbouring objects with equal formats share one fragment, so each character is tinted
        // by itself. The first range that covers it wins, which keeps overlapping selections from
        // tinting a card twice.
        for (int at = fragment.position(); at < fragment.position() + fragment.length(); ++at) {
            const int inBlock = at - block.position();
            for (const auto &range : ranges) {
                if (inBlock < range.start || inBlock >= range.start + range.length)
                    continue;
                const QTextLine line = layout->lineForTextPosition(inBlock);
                if (!line.isValid())
                    break;
                const double left = line.cursorToX(inBlock);
                // Line coordinates are relative to the layout, so its position is added to get
                // document coordinates.
                const QRectF box(layout->position().x() + left, layout->position().y() + line.y(),
                                 line.cursorToX(inBlock + 1) - left, line.height());
                QColor tint = range.format.background().color();
                tint.setAlphaF(kSelectedCardAlpha);
                painter.fillRect(box, tint);
                break;
            }
        }
    }
}

} // namespace

NoteDocumentLayout::NoteDocumentLayout(QTextDocument *document) : QAbstractTextDocumentLayout(document) {}

NoteDocumentLayout *NoteDocumentLayout::installOn(QTextDocument &document)
{
    // Repeated calls keep the installed layout, and with it the handlers already registered on it.
    if (auto *own = qobject_cast<NoteDocumentLayout *>(document.documentLayout()))
        return own;
    auto *layout = new NoteDocumentLayout(&document);
    document.setDocumentLayout(layout);
    // _laidOutWidth starts at -1, a value availableWidth never returns, so this first call lays
    // out every block.
    layout->documentChanged(0, 0, document.characterCount());
    return layout;
}

double NoteDocumentLayout::availableWidth() const
{
    const double width = document()->textWidth();
    // With a text width of 400 and a margin of 4, lines get 392. The floor of 1 keeps a very
    // narrow document from giving a zero or negative width.
    return width > 0 ? qMax(1.0, width - 2 * document()->documentMargin()) : kUnwrappedWidth;
}

// The block's own indent and its list's indent add up: 1 and 1 with an indent width of 40 put the
// text 80 to the right of the left margin.
double NoteDocumentLayout::lineLeft(const QTextBlock &block) const
{
    const QTextBlockFormat format = block.blockFormat();
    int indent = format.indent();
    if (const QTextList *list = block.textList())
        indent += list->format().indent();
    return format.leftMargin() + indent * document()->indentWidth();
}

void NoteDocumentLayout::layoutBlock(const QTextBlock &block)
{
    QTextLayout *layout = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(block.textDirection());
    option.setAlignment(format.alignment());
    if (document()->textWidth() <= 0)
        option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);

    const double left = lineLeft(block);
    const double width = qMax(1.0, availableWidth() - left - format.rightMargin());
    const double distance = lineDistance(format);
    double y = 0;
    int start = 0;
    layout->beginLayout();
    for (;;) {
        // Set before createLine, because the objects of the line are positioned during that call.
        // It is a document position, the same unit positionInlineObject receives.
        _lineStart = block.position() + start;
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(left, y));
        y += line.height() + distance;
        // The next line starts where this one ended, so an object that was tried here and moved
        // down will match _lineStart on the next pass.
        start = line.textStart() + line.textLength();
    }
    // Back to -1, so that outside of line breaking an object gets its ordinary size.
    _lineStart = -1;
    layout->endLayout();
}

void NoteDocumentLayout::positionInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat &format)
{
    // An object tried at the end of a line that it does not fit on must not
    // lend that line its height: it only counts on the line it starts.
    if (_lineStart >= 0 && posInDocument != _lineStart) {
        // The width stays as it is; only the height is taken away. For a line starting at 100, an
        // object at 107 counts with no height; if it wraps, the next line starts at 107 and the
        // object is sized in full.
        item.setAscent(0);
        item.setDescent(0);
        return;
    }
    resizeInlineObject(item, posInDocument, format);
}

// Moves blocks without breaking their lines again, except for blocks that have no lines yet. It
// walks the whole document because a height change in one block shifts all those below it.
bool NoteDocumentLayout::placeBlocks()
{
    const double margin = document()->documentMargin();
    double y = margin;
    double previousBottom = 0;
    const bool wrapped = document()->textWidth() > 0;
    double widest = 0;
    bool first = true;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout *layout = block.layout();
        if (layout->lineCount() == 0)
            layoutBlock(block);
        const QTextBlockFormat format = block.blockFormat();
        // Margins between two lines collapse into the larger one.
        y += first ? format.topMargin() : qMax(previousBottom, format.topMargin());
        layout->setPosition(QPointF(margin, y));
        y += blockHeight(block);
        previousBottom = format.bottomMargin();
        first = false;
        // Without a text width, the document is as wide as its widest line, measured from the
        // line's indented left edge, plus the margin on both sides.
        if (!wrapped)
            for (int i = 0; i < layout->lineCount(); ++i)
                widest = qMax(widest, layout->lineAt(i).x() + layout->lineAt(i).naturalTextWidth());
    }
    const double width = wrapped ? document()->textWidth() : widest + 2 * margin;
    const QSizeF size(width, y + previousBottom + margin);
    // An unchanged size returns false, which spares listeners a documentSizeChanged signal on
    // ordinary typing.
    if (size == _size)
        return false;
    _size = size;
    return true;
}

void NoteDocumentLayout::documentChanged(int from, int, int charsAdded)
{
    const double width = availableWidth();
    // A new width can move every line break, so all blocks are laid out again; otherwise only
    // those touched by the change are.
    if (width != _laidOutWidth) {
        _laidOutWidth = width;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            layoutBlock(block);
    } else {
        // If the end of the change lies past the last block, this is an invalid block that matches
        // none, and the loop runs to the end of the document.
        const QTextBlock last = document()->findBlock(from + charsAdded);
        for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
            layoutBlock(block);
            if (block == last)
                break;
        }
    }
    const bool resized = placeBlocks();
    // Repainting is requested even when the size is the same, since the content may differ.
    Q_EMIT update();
    if (resized)
        Q_EMIT documentSizeChanged(_size);
}

// Covers the full available width, not just the text, and leaves out the block's top and bottom
// margins. A block that is invalid or has no lines gives an empty rectangle.
QRectF NoteDocumentLayout::blockBoundingRect(const QTextBlock &block) const
{
    const QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
    if (!layout || layout->lineCount() == 0)
        return {};
    return QRectF(layout->position(), QSizeF(availableWidth(), blockHeight(block)));
}

QRectF NoteDocumentLayout::frameBoundingRect(QTextFrame *frame) const
{
    return frame == document()->rootFrame() ? QRectF(QPointF(0, 0), _size) : QRectF();
}

int NoteDocumentLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingRect(block);
        // A point in the gap between two blocks passes the upper one and lands in the lower one.
        // The last block takes everything beneath it.
        if (point.y() >= box.bottom() && block.next().isValid())
            continue;
        const QTextLayout *layout = block.layout();
        if (layout->lineCount() == 0)
            return accuracy == Qt::ExactHit ? -1 : block.position();
        if (accuracy == Qt::ExactHit && point.y() < box.top())
            return -1;
        const QPointF local = point - layout->position();
        const double distance = lineDistance(block.blockFormat());
        // The last line is the fallback for a point below all lines; the loop picks the first line
        // whose bottom, with its distance, is under the point.
        QTextLine line = layout->lineAt(layout->lineCount() - 1);
        for (int i = 0; i < layout->lineCount(); ++i)
            if (local.y() < layout->lineAt(i).y() + layout->lineAt(i).height() + distance) {
                line = layout->lineAt(i);
                break;
            }
        // An exact hit must lie within the line's text. A fuzzy one accepts the nearest cursor
        // position on the chosen line.
        if (accuracy == Qt::ExactHit
            && (local.x() < line.x() || local.x() > line.x() + line.naturalTextWidth() || local.y() < line.y()
                || local.y() > line.y() + line.height()))
            return -1;
        return block.position() + line.xToCursor(local.x());
    }
    return -1;
}

// Markers are painted to the left of the first line and are not part of the document's text, so
// they take up no positions. A checkbox marker on the block takes precedence over the list's
// style.
void NoteDocumentLayout::drawListMarker(QPainter &painter, const QTextBlock &block, const QPalette &palette) const
{
    const QTextList *list = block.textList();
    const QTextLayout *layout = block.layout();
    if (!list || layout->lineCount() == 0)
        return;
    const QTextLine first = layout->lineAt(0);
    const QTextCharFormat look = block.charFormat();
    const QFontMetricsF metrics(look.font());
    const double textLeft = layout->position().x() + first.x();
    const double baseline = layout->position().y() + first.y() + first.ascent();
    // Half the x-height above the baseline, so boxes and bullets are centred on lowercase letters.
    const double middle = baseline - metrics.xHeight() / 2;
    const double gap = metrics.horizontalAdvance(QLatin1Char(' '));
    const QColor ink = look.foreground().style() == Qt::NoBrush ? palette.color(QPalette::Text) : look.foreground().color();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QTextBlockFormat::MarkerType marker = block.blockFormat().marker();
    if (marker != QTextBlockFormat::MarkerType::NoMarker) {
        const double side = qRound(metrics.ascent());
        const QRectF box(textLeft - gap - side, middle - side / 2, side, side);
        if (marker == QTextBlockFormat::MarkerType::Checked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppColors::primary());
            painter.drawRoundedRect(box, 3, 3);
            QPainterPath tick;
            tick.moveTo(box.left() + side * 0.24, box.top() + side * 0.52);
            tick.lineTo(box.left() + side * 0.43, box.top() + side * 0.72);
            tick.lineTo(box.left() + side * 0.78, box.top() + side * 0.3);
            painter.setPen(QPen(AppColors::background(), qMax(1.5, side / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
        } else {
            painter.setPen(QPen(AppColors::textMuted(), 1.5));
            painter.setBrush(Qt::NoBrush);
            // The inset is half the 1.5 pen, which keeps the outer edge of the outline on the same
            // box a checked marker fills.
            painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
        }
    } else if (list->format().style() == QTextListFormat::ListDecimal) {
        // itemNumber counts from 0, so the first item shows "1.".
        const QString number = QString::number(list->itemNumber(block) + 1) + QLatin1Char('.');
        painter.setFont(look.font());
        painter.setPen(ink);
        // Aligned at its right end, one space before the text, so "9." and "10." line up at the
        // dot.
        painter.drawText(QPointF(textLeft - gap - metrics.horizontalAdvance(number), baseline), number);
    } else {
        const double size = metrics.ascent() / 2.5;
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QRectF(textLeft - gap - size, middle - size / 2, size, size));
    }
    painter.restore();
}

void NoteDocumentLayout::draw(QPainter *painter, const PaintContext &context)
{
    const QRectF clip = context.clip;
    const int cursorWidth = property("cursorWidth").isValid() ? property("cursorWidth").toInt() : 1;
    painter->setPen(context.palette.color(QPalette::Text));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingRect(block);
        if (clip.isValid() && box.bottom() < clip.top())
            continue;
        // Blocks are stacked downwards, so once one starts below the clip the rest do too.
        if (clip.isValid() && box.top() > clip.bottom())
            break;
        QTextLayout *layout = block.layout();
        drawListMarker(*painter, block, context.palette);
        const QList<QTextLayout::FormatRange> selections = selectionsIn(block, context.selections);
        // The offset is zero because placeBlocks has already put the position into the layout.
        layout->draw(painter, QPointF(), selections, clip);
        // Must follow the layout's drawing, or the cards would cover the tint.
        tintSelectedObjects(*painter, block, selections);
        const int cursor = context.cursorPosition - block.position();
        // The block's length includes its separator, so a cursor at the end of the text is drawn
        // here and not in the next block. A negative cursor position draws none.
        if (context.cursorPosition >= 0 && cursor >= 0 && cursor < block.length())
            layout->drawCursor(painter, QPointF(), cursor, cursorWidth);
    }
}

} // namespace lectorio
