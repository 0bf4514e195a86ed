/*
 * Lays commentary spans out in one read-only text document and handles taps on glossary words and
 * introduction headings. setSpans writes the document and tags its special blocks with a kind,
 * which painting and hit testing read back later. Gloss positions go into the caller's marks
 * object, kept here by pointer, so it has to stay alive as long as the view uses it. A press on a
 * control is remembered and becomes a signal only when the release lands on the same control.
 */
#include "features/commentaries/presentation/widgets/commentary_text_view.h"

#include "features/commentaries/application/commentary_gloss_marks.h"
#include "features/commentaries/presentation/widgets/commentary_gloss_sheet.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/text_view_look.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QAbstractTextDocumentLayout>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <cmath>

namespace lectorio {
namespace {

// prose has to stay 0: intProperty gives 0 for a block without the property, so an untagged block
// reads as prose.
enum class BlockKind { prose = 0, note, introHeading, introBody };

// Qt leaves the ids from UserProperty upwards to applications, so these do not collide with its
// own format properties.
constexpr int kKindProperty = QTextFormat::UserProperty + 1;
constexpr int kEntryProperty = QTextFormat::UserProperty + 2;
constexpr int kOpenProperty = QTextFormat::UserProperty + 3;

constexpr double kDefaultProseSize = 14;
constexpr double kIntroPadX = 10;
constexpr double kIntroPadY = 9;
constexpr double kIntroArrow = 18;
constexpr double kIntroArrowGap = 6;
constexpr double kIntroRadius = 10;

BlockKind blockKind(const QTextBlock &block)
{
    return BlockKind(block.blockFormat().intProperty(kKindProperty));
}

QTextBlockFormat proseBlock()
{
    QTextBlockFormat format;
    // ProportionalHeight takes a percentage, so a ratio of 1.5 would be passed as 150.
    format.setLineHeight(CommentaryTextView::kLineHeight * 100, QTextBlockFormat::ProportionalHeight);
    format.setProperty(kKindProperty, int(BlockKind::prose));
    return format;
}

QTextCharFormat charFormat(const QFont &font, const QColor &colour)
{
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(colour);
    return format;
}

// The rectangle of a block's lines in document coordinates.
QRectF linesRect(const QTextBlock &block, const QAbstractTextDocumentLayout *layout)
{
    // Line rectangles are relative to the layout's position, hence the shift. The block's vertical
    // margins stay out, and callers add their own padding; they use just the top, height and
    // centre line and set x themselves.
    const QTextLayout *lines = block.layout();
    if (!lines || lines->lineCount() == 0)
        return layout->blockBoundingRect(block);
    const QPointF origin = lines->position();
    QRectF box;
    for (int i = 0; i < lines->lineCount(); ++i)
        box |= lines->lineAt(i).rect().translated(origin);
    return box;
}

// Each corner is a curve with the box's corner as its control point; with a radius of 0 it shrinks
// to a square corner. An open heading rounds its top and its body rounds the bottom, so the two
// read as one frame.
QPainterPath roundedBox(const QRectF &box, double radius, bool top, bool bottom)
{
    QPainterPath path;
    const double t = top ? radius : 0;
    const double b = bottom ? radius : 0;
    path.moveTo(box.left() + t, box.top());
    path.lineTo(box.right() - t, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + t));
    path.lineTo(box.right(), box.bottom() - b);
    path.quadTo(box.bottomRight(), QPointF(box.right() - b, box.bottom()));
    path.lineTo(box.left() + b, box.bottom());
    path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - b));
    path.lineTo(box.left(), box.top() + t);
    path.quadTo(box.topLeft(), QPointF(box.left() + t, box.top()));
    path.closeSubpath();
    return path;
}

} // namespace

CommentaryTextView::CommentaryTextView(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    lookLikeText(*this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The card's own colours show through: never the light base of a text view.
    setAutoFillBackground(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Window, Qt::transparent);
    setPalette(colours);
    // Qt's default document margin would shift the text away from the painted boxes and rules.
    document()->setDocumentMargin(0);
    setMouseTracking(true);
    setSelectable(true);
    // The view opens the sheet itself, so a host need not connect to the signal for that. The task
    // runs detached, as nothing here waits for the sheet to close.
    connect(this, &CommentaryTextView::glossTapped, this,
            [this](const QString &abbreviation) { startDetached(showCommentaryGlossSheet(this, abbreviation)); });
}

// Takes effect with the next setSpans; text already laid out keeps its font.
void CommentaryTextView::setBaseFont(const std::optional<QFont> &font) { _baseFont = font; }

double CommentaryTextView::noteFontSize() const
{
    // Notes are half a pixel smaller than the prose: 15.5 for a base font of 16, and 13.5 when
    // there is no base font or it has no usable pixel size.
    const double size = _baseFont ? fontPixelSize(*_baseFont) : 0;
    return (size > 0 ? size : kDefaultProseSize) - 0.5;
}

void CommentaryTextView::setSelectable(bool selectable)
{
    _selectable = selectable;
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard : Qt::NoTextInteraction);
    // Turning the interaction off does not drop a selection already made, so it is cleared by
    // hand.
    if (!selectable) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    viewport()->setCursor(selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void CommentaryTextView::setSpans(const CommentarySpans &spans, CommentaryGlossMarks &marks)
{
    // Kept for glossAt and for the new layout after a palette change.
    _marks = &marks;
    _spans = spans;
    const QFont prose = _baseFont.value_or(kitFont(kDefaultProseSize));
    QFont noteFont = kitFont(noteFontSize(), prose.weight());
    // Notes follow the prose in family and weight and differ in size alone.
    noteFont.setFamilies(prose.families());
    const QTextCharFormat text = charFormat(prose, AppColors::textSecondary());
    QTextCharFormat gloss = text;
    gloss.setUnderlineStyle(QTextCharFormat::DotLine);
    gloss.setUnderlineColor(AppColors::textSecondary());
    const QTextCharFormat verseHeading = charFormat(kitFont(11, 700, 0.3), AppColors::textSecondary());
    const QTextCharFormat workHeading = charFormat(kitFont(11, 700, 0.3), AppColors::textMuted());
    const QTextCharFormat note = charFormat(noteFont, AppColors::textSecondary());
    const QTextCharFormat introTitle = charFormat(kitFont(12, 700, 0.4), AppColors::primary());
    const QTextCharFormat introHint = charFormat(kitFont(11.5, 500), withAlpha(AppColors::primary(), 0.85));

    QTextDocument *doc = document();
    doc->clear();
    QTextCursor cursor(doc);
    // A cleared document still has one empty block. It gets the prose format here, or the first
    // paragraph would lack the line height of the others.
    cursor.setBlockFormat(proseBlock());
    cursor.setCharFormat(text);
    // True while the last block written belongs to a note or an introduction; whatever comes next
    // has to open a block of its own.
    bool pendingBreak = false;

    // Each newline becomes a new block, so "a\n\nb" gives three blocks with an empty one in the
    // middle. After a note, the break is already made by the pending block, so a leading newline
    // is dropped: "\nNext" follows directly, without a blank line.
    const auto insertInline = [&](QString part, const QTextCharFormat &format) {
        if (pendingBreak) {
            pendingBreak = false;
            if (part.startsWith(QLatin1Char('\n')))
                part.remove(0, 1);
            cursor.insertBlock(proseBlock(), format);
        }
        const QStringList lines = part.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                cursor.insertBlock(proseBlock(), format);
            if (!lines.at(i).isEmpty())
                cursor.insertText(lines.at(i), format);
        }
    };
    // An empty current block is reused, so text that ends in a newline leaves no blank line before
    // a note. The format copies base before adding the kind, which keeps the entry and open
    // properties of a heading.
    const auto startOwnBlock = [&](BlockKind kind, const QTextBlockFormat &base) {
        if (pendingBreak || !cursor.block().text().isEmpty())
            cursor.insertBlock(base);
        else
            cursor.setBlockFormat(base);
        QTextBlockFormat format = base;
        format.setProperty(kKindProperty, int(kind));
        cursor.setBlockFormat(format);
        pendingBreak = true;
    };

    for (const CommentarySpan &span : spans) {
        switch (span.kind) {
        case CommentarySpan::Kind::text: insertInline(span.text, text); break;
        case CommentarySpan::Kind::gloss: {
            // Inserts no text but settles a pending break. It has to run before start is read, or
            // the recorded position would lie in front of the new block.
            insertInline(QString(), text);
            const int start = cursor.position();
            cursor.insertText(span.text, gloss);
            // The range is read from the cursor before and after the insertion, so it holds
            // document positions and not offsets within the span.
            marks.place(span.handler, start, cursor.position());
            break;
        }
        case CommentarySpan::Kind::verseHeading: insertInline(span.text, verseHeading); break;
        case CommentarySpan::Kind::workHeading: insertInline(span.text, workHeading); break;
        case CommentarySpan::Kind::note: {
            QTextBlockFormat format;
            format.setLeftMargin(kNoteRule + kNoteGap);
            format.setTopMargin(kNoteSpace);
            format.setBottomMargin(kNoteSpace);
            format.setLineHeight(CommentaryTextView::kLineHeight * 100, QTextBlockFormat::ProportionalHeight);
            startOwnBlock(BlockKind::note, format);
            // A plain newline would make insertText start another block; the line separator keeps
            // the note in one, so that a single rule runs down its whole side.
            cursor.insertText(QString(span.text).replace(QLatin1Char('\n'), QChar::LineSeparator), note);
            break;
        }
        case CommentarySpan::Kind::introHeading: {
            QTextBlockFormat format;
            // 10 + 18 + 6 = 34 px on the left leave room for the arrow that paintDecorations
            // draws.
            format.setLeftMargin(kIntroPadX + kIntroArrow + kIntroArrowGap);
            format.setRightMargin(kIntroPadX);
            // Of these 13 px, 9 are the padding inside the painted box and 4 keep it off the text
            // above.
            format.setTopMargin(kIntroPadY + 4);
            format.setBottomMargin(kIntroPadY);
            format.setProperty(kEntryProperty, span.entry);
            format.setProperty(kOpenProperty, span.open);
            startOwnBlock(BlockKind::introHeading, format);
            cursor.insertText(span.text.toUpper(), introTitle);
            // The hint shows the open state given by the span. A tap does not change it here; a
            // new call of setSpans with other spans does.
            cursor.insertText(QStringLiteral("\u2003") + (span.open ? QStringLiteral("hide") : QStringLiteral("tap to read")),
                              introHint);
            break;
        }
        case CommentarySpan::Kind::introBody: {
            QTextBlockFormat format;
            format.setLeftMargin(10);
            format.setRightMargin(10);
            format.setTopMargin(10);
            format.setBottomMargin(12);
            format.setLineHeight(CommentaryTextView::kLineHeight * 100, QTextBlockFormat::ProportionalHeight);
            startOwnBlock(BlockKind::introBody, format);
            // Line separators again, so that the body stays one block and gets one frame.
            cursor.insertText(QString(span.text).replace(QLatin1Char('\n'), QChar::LineSeparator), text);
            break;
        }
        }
    }
    // Text built through another cursor leaves the view's own at the end: a new
    // text opens at its top.
    QTextCursor start(doc);
    setTextCursor(start);
    verticalScrollBar()->setValue(0);
    fitHeight();
    viewport()->update();
}

bool CommentaryTextView::hasSelectedText() const
{
    const QTextCursor cursor = textCursor();
    // Selected spaces or empty lines alone do not count, so they do not block a tap.
    return cursor.hasSelection() && !cursor.selectedText().trimmed().isEmpty();
}

int CommentaryTextView::positionAt(QPoint position) const
{
    const QPointF at(position.x() + horizontalScrollBar()->value(), position.y() + verticalScrollBar()->value());
    // ExactHit gives -1 beside the text. A fuzzy hit would return the nearest letter, and a tap in
    // the empty end of a line could open a gloss.
    return document()->documentLayout()->hitTest(at, Qt::ExactHit);
}

std::optional<QString> CommentaryTextView::glossAt(QPoint position) const
{
    if (!_marks)
        return std::nullopt;
    const int at = positionAt(position);
    if (at < 0)
        return std::nullopt;
    if (const GlossHandler *handler = _marks->handlerAt(at))
        return handler->abbreviation;
    return std::nullopt;
}

// The whole painted box is the target, over the full width: lines from y 13 with a height of 15
// give a box from 13 - 9 = 4 to 4 + 33 = 37, in document coordinates. That is why the scroll value
// is added to the point first.
std::optional<int> CommentaryTextView::introductionAt(QPoint position) const
{
    const QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const QPointF at(position.x(), position.y() + verticalScrollBar()->value());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (blockKind(block) != BlockKind::introHeading)
            continue;
        const QRectF lines = linesRect(block, layout);
        const QRectF box(0, lines.top() - kIntroPadY, viewport()->width(), lines.height() + 2 * kIntroPadY);
        if (box.contains(at))
            return block.blockFormat().intProperty(kEntryProperty);
    }
    return std::nullopt;
}

bool CommentaryTextView::isOnControl(QPoint position) const
{
    return glossAt(position).has_value() || introductionAt(position).has_value();
}

// cursorRect works in viewport coordinates, so the result is already shifted by the scroll
// position.
QRect CommentaryTextView::rangeRect(int start, int end) const
{
    QTextCursor cursor(document());
    cursor.setPosition(start);
    QRect box = cursorRect(cursor);
    cursor.setPosition(end);
    return box.united(cursorRect(cursor));
}

// The same box as in introductionAt, rounded outwards to whole pixels and moved into viewport
// coordinates. An entry without a heading gives a null rectangle.
QRect CommentaryTextView::introductionRect(int entry) const
{
    const QAbstractTextDocumentLayout *layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (blockKind(block) == BlockKind::introHeading && block.blockFormat().intProperty(kEntryProperty) == entry) {
            const QRectF lines = linesRect(block, layout);
            return QRectF(0, lines.top() - kIntroPadY, viewport()->width(), lines.height() + 2 * kIntroPadY)
                .toAlignedRect()
                .translated(0, -verticalScrollBar()->value());
        }
    }
    return {};
}

// Expects a painter already shifted to document coordinates, as paintEvent sets it up.
void CommentaryTextView::paintDecorations(QPainter &painter) const
{
    const QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const double width = viewport()->width();
    painter.setRenderHint(QPainter::Antialiasing);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const BlockKind kind = blockKind(block);
        if (kind == BlockKind::prose)
            continue;
        const QRectF lines = linesRect(block, layout);
        if (kind == BlockKind::note) {
            // The rule reaches half of kNoteSpace above and below the lines, which stays within
            // the note's margins.
            painter.fillRect(QRectF(0, lines.top() - kNoteSpace / 2, kNoteRule, lines.height() + kNoteSpace), AppColors::border());
            continue;
        }
        const QColor primary = AppColors::primary();
        if (kind == BlockKind::introHeading) {
            const bool open = block.blockFormat().boolProperty(kOpenProperty);
            // Half a pixel of inset puts the 1 px outline on pixel centres, so it stays sharp. The
            // bottom edge is not inset, nor is the top of the body, where the two boxes meet.
            const QRectF box = QRectF(0, lines.top() - kIntroPadY, width, lines.height() + 2 * kIntroPadY).adjusted(0.5, 0.5, -0.5, 0);
            const QPainterPath path = roundedBox(box, kIntroRadius, true, !open);
            painter.fillPath(path, withAlpha(primary, open ? 0.1 : 0.06));
            painter.strokePath(path, QPen(withAlpha(primary, 0.35), 1));
            const QRectF arrow(kIntroPadX, lines.center().y() - kIntroArrow / 2, kIntroArrow, kIntroArrow);
            paintIcon(painter, arrow, open ? QStringLiteral("expand_more") : QStringLiteral("chevron_right"), std::nullopt,
                      primary, kIntroArrow);
            continue;
        }
        // The 22 px are the body's own margins, 10 above and 12 below its lines.
        const QRectF box = QRectF(0, lines.top() - 10, width, lines.height() + 22).adjusted(0.5, 0, -0.5, -0.5);
        const QPainterPath path = roundedBox(box, kIntroRadius, false, true);
        painter.fillPath(path, withAlpha(primary, 0.05));
        painter.strokePath(path, QPen(withAlpha(primary, 0.35), 1));
    }
}

void CommentaryTextView::paintEvent(QPaintEvent *event)
{
    {
        // This painter has to be gone before the base class opens its own on the same viewport,
        // hence the inner scope. The text then lands on top of the boxes, and the transparent base
        // colour lets them show.
        QPainter painter(viewport());
        painter.translate(0, -verticalScrollBar()->value());
        paintDecorations(painter);
    }
    QTextEdit::paintEvent(event);
}

void CommentaryTextView::fitHeight()
{
    // The width goes in first, so that the size hint asked for after updateGeometry fits the new
    // text.
    document()->setTextWidth(viewport()->width());
    updateGeometry();
}

void CommentaryTextView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    const int before = int(std::ceil(document()->size().height()));
    document()->setTextWidth(viewport()->width());
    if (int(std::ceil(document()->size().height())) != before)
        updateGeometry();
}

// Measures by laying the real document out at the given width, so the old width has to be put
// back, or the text on screen would keep the wrapping of the trial.
int CommentaryTextView::heightForWidth(int width) const
{
    QTextDocument *doc = document();
    const double previous = doc->textWidth();
    doc->setTextWidth(width);
    const int height = int(std::ceil(doc->size().height()));
    doc->setTextWidth(previous);
    return height;
}

QSize CommentaryTextView::sizeHint() const
{
    // Before the viewport has a width, 320 px stand in for it, so the hint still gives a usable
    // height.
    const int width = viewport()->width() > 0 ? viewport()->width() : 320;
    return {width, heightForWidth(width)};
}

// Replaces the larger minimum of a scroll area, so that a layout may make the view as small as it
// needs.
QSize CommentaryTextView::minimumSizeHint() const { return {0, 0}; }

void CommentaryTextView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    _controlDown.reset();
    if (event->button() == Qt::LeftButton && isOnControl(at)) {
        _controlDown = at;
        // The claim runs during the press itself. A card body handles the same press later,
        // through a queued call, and so finds it already claimed.
        if (_claim)
            _claim();
    }
    // Without selection the event is ignored and passes on to the widgets around the view.
    if (_selectable)
        QTextEdit::mousePressEvent(event);
    else
        event->ignore();
}

void CommentaryTextView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Once the pointer has moved too far the press is no longer a tap, even if it comes back to
    // the control.
    if (_controlDown && QLineF(*_controlDown, at).length() > kTapSlop)
        _controlDown.reset();
    viewport()->setCursor(isOnControl(at) ? Qt::PointingHandCursor : _selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
    if (_selectable)
        QTextEdit::mouseMoveEvent(event);
    else
        event->ignore();
}

void CommentaryTextView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Emptied at once, so that no path out of this method leaves a stale press behind.
    const std::optional<QPoint> down = std::exchange(_controlDown, std::nullopt);
    // The base class goes first, as the selection it settles is what hasSelectedText looks at
    // below.
    if (_selectable)
        QTextEdit::mouseReleaseEvent(event);
    else
        event->ignore();
    if (!down || event->button() != Qt::LeftButton || hasSelectedText())
        return;
    // Both ends have to lie on the same entry; pressing one heading and releasing on another does
    // nothing. The signal is the last step, because its receiver may call setSpans and replace the
    // document.
    if (const std::optional<int> entry = introductionAt(at); entry && introductionAt(*down) == entry) {
        Q_EMIT introductionTapped(*entry);
        return;
    }
    if (const std::optional<QString> abbreviation = glossAt(at); abbreviation && glossAt(*down) == abbreviation)
        Q_EMIT glossTapped(*abbreviation);
}

// Colours are read when the runs are laid out: a new palette lays them out again.
void CommentaryTextView::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    // The spans are copied because setSpans assigns to _spans while it still reads its argument.
    // The marks are not reset, as the stored spans refer to handlers already in them. Without
    // marks no text has been set yet, as during the constructor's own palette change. The new
    // layout also drops the selection and scrolls back to the top.
    if (event->type() == QEvent::PaletteChange && _marks)
        setSpans(CommentarySpans(_spans), *_marks);
}

} // namespace lectorio
