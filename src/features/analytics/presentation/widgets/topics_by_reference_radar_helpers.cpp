#include "features/analytics/presentation/widgets/topics_by_reference_radar_helpers.h"

#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kSentencePadding = 12;
constexpr double kEdgeWidth = 3;

// The runs laid out at a width, in the colours of the current palette.
void layOutSentence(QTextDocument &document, const QStringList &runs, const QColor &color, double width)
{
    document.setDocumentMargin(0);
    document.setDefaultFont(kitFont(12));
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setLineHeight(145, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);
    const QList<QColor> colours{color, AppColors::text(), AppColors::textSecondary(), AppColors::text()};
    for (int i = 0; i < runs.size(); ++i) {
        QTextCharFormat format;
        format.setFont(kitFont(12, i == 0 ? 700 : 400));
        format.setForeground(colours.value(i, AppColors::text()));
        cursor.insertText(runs[i], format);
    }
    document.setTextWidth(width);
}

BoxDecoration drillDownDecoration() { return analyticsCardDecoration(8, AppColors::surfaceLight(), false); }

} // namespace

SummarySentence::SummarySentence(QStringList runs, QColor color, QWidget *parent)
    : QWidget(parent), _runs(std::move(runs)), _color(color)
{
    setObjectName(QStringLiteral("SummarySentence"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

SummarySentence::~SummarySentence() = default;

QTextDocument &SummarySentence::laidOutAt(double width) const
{
    const QRgb text = AppColors::text().rgba();
    if (!_document || width != _documentWidth || text != _documentText) {
        _document = std::make_unique<QTextDocument>();
        layOutSentence(*_document, _runs, _color, width);
        _documentWidth = width;
        _documentText = text;
    }
    return *_document;
}

int SummarySentence::heightForWidth(int width) const
{
    if (const auto known = _heights.constFind(width); known != _heights.cend())
        return *known;
    const QTextDocument &document = laidOutAt(std::max(1.0, width - 2 * kSentencePadding));
    const int height = int(std::ceil(document.size().height() + 2 * kSentencePadding));
    _heights.insert(width, height);
    return height;
}

void SummarySentence::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(_color, 0.4), 1));
    painter.setBrush(withAlpha(_color, 0.1));
    painter.drawRoundedRect(box, 10, 10);
    painter.translate(kSentencePadding, kSentencePadding);
    laidOutAt(std::max(1.0, width() - 2 * kSentencePadding)).drawContents(&painter);
}

ConnectedPassageRowView::ConnectedPassageRowView(const QString &text, const QStringList &topicNames, QColor color,
                                                 QWidget *parent)
    : QWidget(parent), _color(color)
{
    setObjectName(QStringLiteral("ConnectedPassageRow:") + text);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(int(10 + kEdgeWidth), 8, 10, 8);
    column->setSpacing(2);
    column->addWidget(new KitText(text, {.font = kitFont(13, 700), .colour = &AppColors::text}));
    if (!topicNames.isEmpty())
        column->addWidget(new KitText(topicNames.join(QStringLiteral("  ·  ")),
                                      {.font = kitFont(11), .colour = &AppColors::textSecondary}));
}

void ConnectedPassageRowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBoxDecoration(painter, QRectF(rect()), drillDownDecoration(), false);
    // The edge is the card's rounded outline cut to its first few pixels.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), 8, 8);
    painter.setClipRect(QRectF(0, 0, kEdgeWidth, height()));
    painter.fillPath(outline, _color);
}

KitText *analyticsSectionHeader(const QString &text)
{
    return new KitText(text, {.font = kitFont(13, 700), .colour = &AppColors::textSecondary});
}

} // namespace lectorio
