/*
 * Shows runs of styled text, some highlighted and some tappable, through a QTextDocument that is
 * laid out on demand. documentAt() is the centre: measuring, painting, hit testing and shownText()
 * all go through it, and it reuses the layout while the width is unchanged. Setting _laidOutWidth
 * to -1 marks that layout as stale, which new runs, a new style and each paint do. A link travels
 * as a number in the anchor's href, which linkAt() reads back for the mouse handlers.
 */
#include "features/analysis/presentation/widgets/analysis_span_text.h"

#include "theme/app_colors.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr int kSpanTextUnbounded = 100000;

// Where the text stops after maxLines lines, or -1 when it fits.
int cutAfterLines(QTextDocument &document, int maxLines)
{
    (void)document.size(); // the layout is made lazily; its lines exist only after this
    // Counts wrapped lines across all blocks, not paragraphs, so the answer holds only for the
    // document's current text width.
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            if (++lines == maxLines) {
                const QTextLine line = layout->lineAt(i);
                const int end = block.position() + line.textStart() + line.textLength();
                // characterCount() includes the closing paragraph separator, hence the minus one:
                // 50 characters count as 51, and a last allowed line ending at 50 means that
                // everything fits.
                return end < document.characterCount() - 1 ? end : -1;
            }
        }
    }
    return -1;
}

// Keeps the first length characters across the runs, each with its own styling, and adds an
// ellipsis. "Hello " and "world" cut at 8 give "Hello ", "wo" and "…".
QList<AnalysisTextRun> runsCutAt(const QList<AnalysisTextRun> &runs, int length)
{
    QList<AnalysisTextRun> kept;
    int left = std::max(0, length);
    for (const AnalysisTextRun &run : runs) {
        if (left <= 0)
            break;
        AnalysisTextRun part = run;
        part.text = run.text.left(left);
        left -= int(part.text.size());
        kept.append(part);
    }
    // Runs holding only whitespace are dropped from the end, so that the ellipsis follows a
    // visible character.
    while (!kept.isEmpty() && kept.back().text.trimmed().isEmpty())
        kept.removeLast();
    if (!kept.isEmpty())
        kept.back().text = kept.back().text.trimmed();
    // The ellipsis is a run of its own without background or link, so it is neither highlighted
    // nor tappable.
    kept.append({QString(QChar(0x2026)), std::nullopt, -1});
    return kept;
}

} // namespace

AnalysisSpanText::AnalysisSpanText(QList<AnalysisTextRun> runs, KitTextStyle style, QWidget *parent)
    : QWidget(parent), _runs(std::move(runs)), _style(std::move(style)), _document(std::make_unique<QTextDocument>())
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without tracking, move events arrive only while a button is held, and the cursor would not
    // change on hovering over a link.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

AnalysisSpanText::~AnalysisSpanText() = default;

void AnalysisSpanText::setRuns(QList<AnalysisTextRun> runs)
{
    if (runs == _runs)
        return;
    _runs = std::move(runs);
    _laidOutWidth = -1;
    updateGeometry();
    update();
}

void AnalysisSpanText::setStyle(KitTextStyle style)
{
    _style = std::move(style);
    _laidOutWidth = -1;
    updateGeometry();
    update();
}

void AnalysisSpanText::fill(QTextDocument &document, const QList<AnalysisTextRun> &runs) const
{
    document.clear();
    document.setDocumentMargin(0);
    document.setDefaultFont(_style.font);
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    if (_style.lineHeight > 0)
        // A multiple of the font size, as the kit's texts read it, not of the font's line spacing.
        block.setLineHeight(_style.lineHeight * fontPixelSize(_style.font), QTextBlockFormat::FixedHeight);
    block.setAlignment(_style.alignment & Qt::AlignHorizontal_Mask);
    cursor.setBlockFormat(block);
    const QColor text = _style.colour ? _style.colour() : AppColors::text();
    for (const AnalysisTextRun &run : runs) {
        QTextCharFormat format;
        format.setFont(_style.font);
        format.setForeground(text);
        if (run.background) {
            format.setFontWeight(run.regularWeight ? _style.font.weight() : 600);
            format.setBackground(*run.background);
        }
        // Comes after the background so that a run with both keeps its highlight but takes the
        // link's weight and colour.
        if (run.link >= 0) {
            format.setFontWeight(700);
            format.setForeground(AppColors::primary());
            format.setFontUnderline(true);
            QColor underline = AppColors::primary();
            underline.setAlphaF(0.4f);
            format.setUnderlineColor(underline);
            format.setAnchor(true);
            format.setAnchorHref(QString::number(run.link));
        }
        cursor.insertText(run.text, format);
    }
}

QTextDocument &AnalysisSpanText::documentAt(int width) const
{
    if (width == _laidOutWidth)
        return *_document;
    fill(*_document, _runs);
    _document->setTextWidth(width < 0 ? -1 : std::max(1, width));
    if (_style.maxLines > 0) {
        const int cut = cutAfterLines(*_document, _style.maxLines);
        // Each try refills the document with fewer characters and counts the lines again, as the
        // ellipsis itself can push a word onto another line. The step is a twentieth of the
        // length, at least one: 200 goes to 190, while below 40 it shrinks one by one. At 0 the
        // ellipsis stands alone and the loop ends.
        if (cut >= 0) {
            // Shorten until the ellipsis fits on the last line.
            for (int keep = std::max(0, cut - 1); keep >= 0; keep -= std::max(1, keep / 20)) {
                fill(*_document, runsCutAt(_runs, keep));
                _document->setTextWidth(std::max(1, width));
                if (cutAfterLines(*_document, _style.maxLines) < 0 || keep == 0)
                    break;
            }
        }
    }
    _laidOutWidth = width;
    return *_document;
}

QString AnalysisSpanText::shownText() const
{
    return documentAt(width()).toPlainText();
}

int AnalysisSpanText::heightForWidth(int width) const
{
    QTextDocument &document = documentAt(width);
    return int(std::ceil(document.size().height()));
}

QSize AnalysisSpanText::sizeHint() const
{
    // The natural, unwrapped width is measured in a scratch document holding all the runs. The
    // height then comes from the shared document at that width, so a line limit still applies to
    // it.
    QTextDocument scratch;
    fill(scratch, _runs);
    scratch.setTextWidth(-1);
    const int natural = int(std::ceil(std::min<qreal>(scratch.size().width(), kSpanTextUnbounded)));
    const int width = std::max(1, natural);
    return {width, heightForWidth(width)};
}

int AnalysisSpanText::linkAt(const QPoint &point) const
{
    const QString href = documentAt(width()).documentLayout()->anchorAt(point);
    bool ok = false;
    // Outside a link the href is empty and toInt fails, which gives -1; the ok flag keeps that
    // apart from link 0.
    const int link = href.toInt(&ok);
    return ok ? link : -1;
}

void AnalysisSpanText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    _laidOutWidth = -1; // the colours are read from the palette at each paint
    QTextDocument &document = documentAt(width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, _style.colour ? _style.colour() : AppColors::text());
    context.clip = rect();
    document.documentLayout()->draw(&painter, context);
}

void AnalysisSpanText::mousePressEvent(QMouseEvent *event)
{
    // Remembers the link under a left press. Any other press goes to the base class, so that a
    // parent widget can still handle it.
    _pressedLink = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : -1;
    if (_pressedLink < 0)
        QWidget::mousePressEvent(event);
    else
        event->accept();
}

void AnalysisSpanText::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap counts only if the release lands on the link that was pressed; sliding off cancels it.
    // The field is cleared before the signal, so a slot already finds the press finished.
    const int pressed = _pressedLink;
    _pressedLink = -1;
    if (pressed >= 0 && linkAt(event->position().toPoint()) == pressed) {
        event->accept();
        Q_EMIT linkTapped(pressed);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AnalysisSpanText::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(linkAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

} // namespace lectorio
