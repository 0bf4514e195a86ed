/*
 * Lays out and paints a paragraph as one large glyph plus a QTextLayout of the remaining text.
 * Nothing is cached: painting, height queries and hit tests each run metrics() and then lay(), so
 * they agree on where every line is. The selection is the pair _anchor and _cursor, positions in
 * the whole text with -1 for none, which mouse, keys and menu change. The layout lacks the cap and
 * the spaces after it, so restStartOf() converts between its positions and those of the whole
 * text.
 */
#include "shared/widgets/text/drop_cap_paragraph.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/text/kit_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Where the text after the cap starts: its own spacing gives way to the gap.
qsizetype restStartOf(const QString &text)
{
    // The minimum keeps an empty text at 0. "Once" gives 1, and "A man" gives 2, past the space.
    qsizetype start = std::min<qsizetype>(1, text.size());
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return start;
}

} // namespace

DropCapParagraph::DropCapParagraph(QString text, DropCapStyle style, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style))
{
    setObjectName(QStringLiteral("DropCapParagraph"));
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    // Without focus on click, the copy and select-all keys would not reach keyPressEvent().
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
}

DropCapParagraph::Metrics DropCapParagraph::metrics() const
{
    Metrics m;
    const QFontMetricsF text(_style.text);
    const QFontMetricsF cap(_style.cap);
    m.pitch = fontPixelSize(_style.text) * _style.lineHeight;
    // The first line's baseline, and the top of its capitals.
    const double baseline = (m.pitch - text.height()) / 2 + text.ascent();
    // With a pitch of 24, a font height of 20, an ascent of 15 and a capital height of 11, the
    // baseline is at 17 and the capitals' top at 6.
    const double capitalsTop = baseline - text.capHeight();
    const QRectF ink = cap.tightBoundingRect(this->cap());
    // The ink rectangle is relative to the glyph's origin on the baseline, so its top is negative.
    // Ink at left 2 and top -40, with the capitals' top at 6, puts the origin at (-2, 46), and the
    // ink starts exactly at x 0 and y 6.
    m.capOrigin = QPointF(-ink.left(), capitalsTop - ink.top());
    m.capInk = QRectF(0, capitalsTop, ink.width(), ink.height());
    const QString rest = _text.mid(restStartOf(_text));
    // The blank space before the first letter's ink is taken off the indent, so the gap runs from
    // ink to ink: ink 30 wide, a gap of 6 and a bearing of 1 indent by 35. A letter that overhangs
    // to the left counts as 0.
    const double bearing = rest.isEmpty() ? 0.0 : std::max(0.0, text.tightBoundingRect(rest.left(1)).left());
    m.indent = ink.width() + _style.gap - bearing;
    return m;
}

int DropCapParagraph::lay(QTextLayout &layout, double width, const Metrics &m) const
{
    const QFontMetricsF text(_style.text);
    layout.setText(_text.mid(restStartOf(_text)));
    layout.setFont(_style.text);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int beside = 0;
    for (int index = 0;; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        const double top = index * m.pitch;
        // Half a pixel of tolerance keeps a cap that barely reaches into a line from indenting it:
        // with a pitch of 24 and a foot at 48.3, the lines at 0 and 24 are beside the cap and the
        // one at 48 is not.
        const bool besideCap = top < m.capInk.bottom() - 0.5;
        const double indent = besideCap ? m.indent : 0.0;
        beside += besideCap ? 1 : 0;
        // Setting the width decides which text the line takes, so it must precede the next
        // createLine(). The floor of 1 px covers a widget narrower than the indent.
        line.setLineWidth(std::max(1.0, width - indent));
        // The font's height is centred in the pitch by the same offset metrics() uses for the
        // baseline, which keeps the cap level with the first line.
        line.setPosition(QPointF(indent, top + (m.pitch - text.height()) / 2));
    }
    layout.endLayout();
    return beside;
}

QRectF DropCapParagraph::capInk() const { return metrics().capInk; }

int DropCapParagraph::linesBesideCap() const
{
    QTextLayout layout;
    return lay(layout, width(), metrics());
}

int DropCapParagraph::heightForWidth(int width) const
{
    const Metrics m = metrics();
    QTextLayout layout;
    lay(layout, width, m);
    const double lines = std::max(1, layout.lineCount()) * m.pitch;
    // A short text can end above the cap's foot: one line of 24 px beside a cap reaching 46 needs
    // 46.
    return int(std::ceil(std::max(lines, m.capInk.bottom())));
}

QSize DropCapParagraph::sizeHint() const { return {320, heightForWidth(320)}; }

void DropCapParagraph::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Metrics m = metrics();
    QTextLayout layout;
    lay(layout, width(), m);
    const int from = std::min(_anchor, _cursor);
    const int to = std::max(_anchor, _cursor);
    const qsizetype restStart = restStartOf(_text);
    QList<QTextLayout::FormatRange> selections;
    if (from >= 0 && to > from) {
        // The cap is outside the layout, so its highlight is filled by hand, and before the glyph
        // is drawn over it.
        if (from == 0)
            painter.fillRect(m.capInk.adjusted(-1, -1, 1, 1), palette().color(QPalette::Highlight));
        // Both ends are moved into the layout's positions and held at its start: with the rest
        // starting at 2, a selection of 0 to 5 becomes 0 to 3, and one of the cap alone becomes
        // empty.
        const int start = int(std::max<qsizetype>(from, restStart) - restStart);
        const int end = int(std::max<qsizetype>(to, restStart) - restStart);
        if (end > start) {
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = end - start;
            range.format.setBackground(palette().color(QPalette::Highlight));
            range.format.setForeground(palette().color(QPalette::HighlightedText));
            selections.append(range);
        }
    }
    painter.setFont(_style.cap);
    painter.setPen(_style.capColour);
    painter.drawText(m.capOrigin, cap());
    painter.setPen(_style.textColour ? _style.textColour() : palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0), selections);
}

int DropCapParagraph::positionAt(const QPointF &at) const
{
    const Metrics m = metrics();
    QTextLayout layout;
    lay(layout, width(), m);
    // Only a point over the cap's own column answers 0; one in the gap goes on to the line beside
    // it.
    if (layout.lineCount() == 0 || (at.x() < m.indent && at.y() < m.capInk.bottom() && at.x() < m.capInk.right()))
        return 0;
    const int index = std::clamp(int(std::floor(at.y() / m.pitch)), 0, layout.lineCount() - 1);
    const QTextLine line = layout.lineAt(index);
    const int position = at.y() < 0 ? 0 : line.xToCursor(at.x());
    return int(restStartOf(_text)) + position;
}

QString DropCapParagraph::selectedText() const
{
    const int from = std::min(_anchor, _cursor);
    const int to = std::max(_anchor, _cursor);
    return from >= 0 && to > from ? _text.mid(from, to - from) : QString();
}

void DropCapParagraph::selectAll()
{
    _anchor = 0;
    _cursor = int(_text.size());
    update();
}

void DropCapParagraph::copySelection() const
{
    if (const QString selected = selectedText(); !selected.isEmpty())
        QApplication::clipboard()->setText(selected);
}

void DropCapParagraph::mousePressEvent(QMouseEvent *event)
{
    // Other buttons leave the selection alone, so a right click can still copy it from the menu.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Equal ends select nothing, so a press clears the old selection and fixes the end from which
    // a drag extends.
    _anchor = _cursor = positionAt(event->position());
    update();
}

void DropCapParagraph::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || _anchor < 0)
        return;
    _cursor = positionAt(event->position());
    update();
}

void DropCapParagraph::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The word under the pointer, as a label selects it.
    const int at = positionAt(event->position());
    // Grows both ways over letters and digits, in the whole text, so the opening word includes its
    // cap. In "Once upon", position 6 grows to 5 and 9; between two spaces nothing is selected.
    int from = at;
    int to = at;
    while (from > 0 && _text.at(from - 1).isLetterOrNumber())
        --from;
    while (to < _text.size() && _text.at(to).isLetterOrNumber())
        ++to;
    _anchor = from;
    _cursor = to;
    update();
}

void DropCapParagraph::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    // Keys not handled here go to the base class, which lets the parent widget have them.
    QWidget::keyPressEvent(event);
}

void DropCapParagraph::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copy = menu.addAction(QStringLiteral("Copy"), this, &DropCapParagraph::copySelection);
    copy->setEnabled(!selectedText().isEmpty());
    menu.addAction(QStringLiteral("Select All"), this, &DropCapParagraph::selectAll);
    menu.exec(event->globalPos());
}

void DropCapParagraph::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace lectorio
