/*
 * Lays out styled runs in a QTextDocument and paints it read-only. The text and span constructors
 * convert their input and delegate to the run constructor, which fills the document once.
 * Afterwards just the colours and the text width change: colours are read again at each paint, and
 * the width is set by measuring as well as by painting.
 */
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"

#include "theme/app_colors.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr int kUnboundedWidth = 100000;

QList<LexiconRichRun> plainRuns(const QList<LexiconTextSpan> &spans)
{
    QList<LexiconRichRun> runs;
    runs.reserve(spans.size());
    for (const LexiconTextSpan &span : spans)
        runs.append({.span = span});
    return runs;
}

// The font at another pixel size, set as the kit's fonts are.
QFont resized(const QFont &font, double pixelSize)
{
    QFont sized = font;
    // A font set in points has no pixel size, so its point size is scaled in proportion: 10.5 pt
    // measuring 14 pixels, asked for 20, becomes 15 pt.
    if (font.pixelSize() > 0)
        sized.setPixelSize(int(std::lround(pixelSize)));
    else
        sized.setPointSizeF(font.pointSizeF() * pixelSize / fontPixelSize(font));
    return sized;
}

} // namespace

LexiconRichText::LexiconRichText(const QString &text, KitTextStyle style, QWidget *parent)
    : LexiconRichText(lexiconRichSpans(text), std::move(style), parent)
{
}

LexiconRichText::LexiconRichText(const QList<LexiconTextSpan> &spans, KitTextStyle style, QWidget *parent)
    : LexiconRichText(plainRuns(spans), std::move(style), parent)
{
}

LexiconRichText::LexiconRichText(const QList<LexiconRichRun> &runs, KitTextStyle style, QWidget *parent)
    : QWidget(parent), _style(std::move(style)), _document(std::make_unique<QTextDocument>())
{
    _document->setDocumentMargin(0);
    _document->setDefaultFont(_style.font);
    QTextCursor cursor(_document.get());
    QTextBlockFormat block;
    // The proportional height is a percentage, so a factor of 1.4 is passed as 140.
    if (_style.lineHeight > 0)
        block.setLineHeight(_style.lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);
    for (const LexiconRichRun &run : runs) {
        QTextCharFormat format;
        // The whole font goes in first, because setting it later would overwrite the run's weight
        // and italics.
        format.setFont(run.pixelSize > 0 ? resized(_style.font, run.pixelSize) : _style.font);
        if (run.span.bold)
            format.setFontWeight(QFont::Bold);
        format.setFontItalic(run.span.italic);
        // The position is taken before the insertion, so it marks the run's first character. The
        // text is never edited afterwards, which keeps these ranges valid.
        if (run.colour && !run.span.text.isEmpty())
            _inked.append({.start = cursor.position(), .length = int(run.span.text.size()), .colour = run.colour});
        cursor.insertText(run.span.text, format);
    }
    applyRunColours();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

LexiconRichText::~LexiconRichText() = default;

void LexiconRichText::applyRunColours()
{
    for (InkedRange &range : _inked) {
        const QColor colour = range.colour();
        // The applied colour starts out invalid, so the first pass sets it; later passes leave the
        // document alone until the role returns another colour.
        if (colour == range.applied)
            continue;
        range.applied = colour;
        QTextCursor cursor(_document.get());
        cursor.setPosition(range.start);
        cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(colour);
        cursor.mergeCharFormat(format);
    }
}

QString LexiconRichText::plainText() const
{
    return _document->toPlainText();
}

int LexiconRichText::heightForWidth(int width) const
{
    // Measuring changes the shared document's width even though the method is const, so painting
    // must set its own width again. The lower bound of 1 keeps out negative widths, which would
    // turn wrapping off.
    _document->setTextWidth(std::max(1, width));
    return int(std::ceil(_document->size().height()));
}

QSize LexiconRichText::sizeHint() const
{
    // A width of -1 lays the text out unwrapped to find its natural width, which is rounded up so
    // that a fraction of a pixel doesn't force a wrap.
    _document->setTextWidth(-1);
    const QSizeF natural = _document->size();
    const int width = int(std::ceil(std::min<qreal>(natural.width(), kUnboundedWidth)));
    return {width, heightForWidth(width)};
}

QSize LexiconRichText::minimumSizeHint() const
{
    // Lets a layout squeeze the text below its natural width, where it wraps instead.
    return {0, 0};
}

void LexiconRichText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _document->setTextWidth(width());
}

void LexiconRichText::paintEvent(QPaintEvent *)
{
    applyRunColours();
    QPainter painter(this);
    _document->setTextWidth(width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The palette colour reaches the runs that have no foreground of their own.
    context.palette.setColor(QPalette::Text, _style.colour ? _style.colour() : AppColors::text());
    context.clip = rect();
    _document->documentLayout()->draw(&painter, context);
}

} // namespace lectorio
