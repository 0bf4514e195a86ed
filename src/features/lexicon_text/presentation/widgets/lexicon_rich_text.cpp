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

} // namespace

LexiconRichText::LexiconRichText(const QString &text, KitTextStyle style, QWidget *parent)
    : LexiconRichText(lexiconRichSpans(text), std::move(style), parent)
{
}

LexiconRichText::LexiconRichText(const QList<LexiconTextSpan> &spans, KitTextStyle style, QWidget *parent)
    : QWidget(parent), _style(std::move(style)), _document(std::make_unique<QTextDocument>())
{
    _document->setDocumentMargin(0);
    _document->setDefaultFont(_style.font);
    QTextCursor cursor(_document.get());
    QTextBlockFormat block;
    if (_style.lineHeight > 0)
        block.setLineHeight(_style.lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);
    for (const LexiconTextSpan &span : spans) {
        QTextCharFormat format;
        format.setFont(_style.font);
        if (span.bold)
            format.setFontWeight(QFont::Bold);
        format.setFontItalic(span.italic);
        cursor.insertText(span.text, format);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

LexiconRichText::~LexiconRichText() = default;

QString LexiconRichText::plainText() const
{
    return _document->toPlainText();
}

int LexiconRichText::heightForWidth(int width) const
{
    _document->setTextWidth(std::max(1, width));
    return int(std::ceil(_document->size().height()));
}

QSize LexiconRichText::sizeHint() const
{
    _document->setTextWidth(-1);
    const QSizeF natural = _document->size();
    const int width = int(std::ceil(std::min<qreal>(natural.width(), kUnboundedWidth)));
    return {width, heightForWidth(width)};
}

QSize LexiconRichText::minimumSizeHint() const
{
    return {0, 0};
}

void LexiconRichText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _document->setTextWidth(width());
}

void LexiconRichText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    _document->setTextWidth(width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, _style.colour ? _style.colour() : AppColors::text());
    context.clip = rect();
    _document->documentLayout()->draw(&painter, context);
}

} // namespace lectorio
