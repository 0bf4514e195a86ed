/*
 * Draws a list of styled spans as one wrapped paragraph by way of a QTextDocument. The
 * PreviewRichText constructor fills the document once: text and pilcrows go in as characters,
 * verse numbers and plate marks as placeholder objects whose data sits in their character format.
 * During layout and drawing the document calls PreviewInlineMarks, which reads that data back. The
 * document is shared by measuring and painting, so each sets the width it needs first.
 */
#include "features/settings/presentation/widgets/preview_rich_text.h"

#include "features/plates/presentation/widgets/plate_mark_glyph.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/height_for_width.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace lectorio {

namespace {

// Keys under which the constructor stores a mark's data in its format and PreviewInlineMarks finds
// it again. They start above UserProperty to stay clear of Qt's own.
enum PreviewMarkProperty { kPreviewMarkKind = QTextFormat::UserProperty + 1, kPreviewMarkText, kPreviewMarkSize, kPreviewMarkColour };

constexpr double kPreviewNumberShare = 0.7;
constexpr double kPreviewNumberBefore = 2;
constexpr double kPreviewNumberAfter = 4;

// Takes the body size and reduces it itself: a body of 20 gives numbers of 14. Callers must not
// scale beforehand.
QFont previewNumberFont(const QString &family, double size) { return verseFont(family, size * kPreviewNumberShare, 700); }

} // namespace

// The width includes 2 px before and 4 px after the number, so the gaps belong to the object and
// no spaces are needed in the text. drawObject takes the same amounts off again.
QSizeF PreviewInlineMarks::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    const double size = format.doubleProperty(kPreviewMarkSize);
    if (format.intProperty(kPreviewMarkKind) == int(PreviewSpanKind::plateMark))
        return PlateMarkGlyph::outerSizeFor(size);
    const QFontMetricsF metrics(previewNumberFont(document->defaultFont().family(), size));
    return {kPreviewNumberBefore + metrics.horizontalAdvance(format.stringProperty(kPreviewMarkText)) + kPreviewNumberAfter, metrics.height()};
}

void PreviewInlineMarks::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                                    const QTextFormat &format)
{
    const double size = format.doubleProperty(kPreviewMarkSize);
    if (format.intProperty(kPreviewMarkKind) == int(PreviewSpanKind::plateMark)) {
        PlateMarkGlyph::paint(*painter, rect, size, 0.0);
        return;
    }
    // The painter is shared with the rest of the document's drawing, so the font and pen set here
    // must not leak into the text that follows.
    painter->save();
    painter->setFont(previewNumberFont(document->defaultFont().family(), size));
    painter->setPen(format.colorProperty(kPreviewMarkColour));
    painter->drawText(rect.adjusted(kPreviewNumberBefore, 0, -kPreviewNumberAfter, 0), Qt::AlignLeft | Qt::AlignTop,
                      format.stringProperty(kPreviewMarkText));
    painter->restore();
}

PreviewRichText::PreviewRichText(QList<PreviewSpan> spans, VerseTextStyle style, Qt::Alignment alignment,
                                 QWidget *parent)
    : QWidget(parent), _spans(std::move(spans)), _style(std::move(style)), _alignment(alignment),
      _document(std::make_unique<QTextDocument>())
{
    setObjectName(QStringLiteral("PreviewRichText"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));

    const QFont body = verseFont(_style.family, _style.size, _style.weight);
    _document->setDocumentMargin(0);
    _document->setDefaultFont(body);
    // Registered before any mark is inserted, so that the layout can size each one. The document
    // is the handler's parent and deletes it.
    _document->documentLayout()->registerHandler(PreviewInlineMarks::kObjectType, new PreviewInlineMarks(_document.get()));
    QTextCursor cursor(_document.get());
    QTextBlockFormat block;
    block.setAlignment(_alignment);
    // A fixed height keeps the lines evenly spaced whatever the marks measure: size 20 with a line
    // height of 1.5 gives 30 px for every line.
    block.setLineHeight(_style.size * _style.lineHeight, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(block);
    for (const PreviewSpan &span : std::as_const(_spans)) {
        QTextCharFormat format;
        format.setFont(body);
        format.setForeground(span.colour);
        switch (span.kind) {
        case PreviewSpanKind::text:
            cursor.insertText(span.text, format);
            break;
        case PreviewSpanKind::pilcrow:
            format.setFontWeight(QFont::Bold);
            cursor.insertText(span.text, format);
            break;
        case PreviewSpanKind::verseNumber:
        case PreviewSpanKind::plateMark:
            format.setObjectType(PreviewInlineMarks::kObjectType);
            format.setProperty(kPreviewMarkKind, int(span.kind));
            format.setProperty(kPreviewMarkText, span.text);
            // The full body size, since both kinds of mark derive their own size from it.
            format.setProperty(kPreviewMarkSize, _style.size);
            format.setProperty(kPreviewMarkColour, span.colour);
            format.setVerticalAlignment(span.kind == PreviewSpanKind::verseNumber ? QTextCharFormat::AlignTop
                                                                                 : QTextCharFormat::AlignMiddle);
            // One replacement character stands for the whole mark, so a number such as 12 can't be
            // split at a line end.
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
            break;
        }
    }
}

// Defined here because the header only declares QTextDocument, and unique_ptr needs the full type
// to delete it.
PreviewRichText::~PreviewRichText() = default;

// Skips the costly new layout when the width hasn't changed. It is const, yet it changes the
// document that measuring and painting share.
void PreviewRichText::layOutAt(double width) const
{
    if (!qFuzzyCompare(_document->textWidth(), width))
        _document->setTextWidth(width);
}

int PreviewRichText::heightForWidth(int width) const
{
    // At least 1, because a negative text width would turn wrapping off.
    layOutAt(std::max(1, width));
    return int(std::ceil(_document->size().height()));
}

QSize PreviewRichText::sizeHint() const
{
    // Before the widget has a width, 400 px stands in for it.
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

void PreviewRichText::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // heightForWidth may have left the document laid out for another width that was only being
    // tried.
    layOutAt(width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, _style.color);
    _document->documentLayout()->draw(&painter, context);
}

} // namespace lectorio
