#include "features/analytics/presentation/widgets/topics_by_reference_radar_helpers.h"

#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QTransform>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kSentencePadding = 12;
constexpr double kEdgeWidth = 3;
constexpr double kRowPadX = 10;
constexpr double kRowPadLeft = kRowPadX + kEdgeWidth;
constexpr double kRowPadY = 8;
constexpr double kNamesGap = 2;
constexpr double kRowSpacing = 6;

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

ConnectedPassageList::ConnectedPassageList(QList<Row> rows, QColor color, QWidget *parent)
    : QWidget(parent), _rows(std::move(rows)), _color(color)
{
    setObjectName(QStringLiteral("ConnectedPassageList"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const QList<ConnectedPassageList::LaidOutRow> &ConnectedPassageList::rowsAt(int width) const
{
    if (const auto known = _laidOut.constFind(width); known != _laidOut.cend())
        return *known;
    if (_laidOut.size() > 8)
        _laidOut.clear();
    const double textWidth = std::max(1.0, width - kRowPadLeft - kRowPadX);
    const QFont titleFont = kitFont(13, 700);
    const QFont namesFont = kitFont(11);
    const QFontMetricsF titleMetrics(titleFont);
    QList<LaidOutRow> laidOut;
    laidOut.reserve(_rows.size());
    for (const Row &row : _rows) {
        LaidOutRow one;
        one.text.setText(titleMetrics.elidedText(row.text, Qt::ElideRight, textWidth));
        one.text.setTextFormat(Qt::PlainText);
        one.text.prepare(QTransform(), titleFont);
        one.height = 2 * kRowPadY + titleMetrics.height();
        if (!row.topicNames.isEmpty()) {
            one.topicNames.setText(row.topicNames);
            one.topicNames.setTextFormat(Qt::PlainText);
            one.topicNames.setTextWidth(textWidth);
            one.topicNames.prepare(QTransform(), namesFont);
            one.height += kNamesGap + one.topicNames.size().height();
        }
        one.height = std::ceil(one.height);
        laidOut.push_back(one);
    }
    return *_laidOut.insert(width, laidOut);
}

int ConnectedPassageList::heightForWidth(int width) const
{
    double height = 0;
    for (const LaidOutRow &row : rowsAt(width))
        height += row.height + kRowSpacing;
    return int(height);
}

QRectF ConnectedPassageList::rowRect(qsizetype row) const
{
    const QList<LaidOutRow> &rows = rowsAt(width());
    double top = 0;
    for (qsizetype i = 0; i < row && i < rows.size(); ++i)
        top += rows[i].height + kRowSpacing;
    return QRectF(0, top, width(), row < rows.size() ? rows[row].height : 0);
}

void ConnectedPassageList::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const BoxDecoration decoration = drillDownDecoration();
    const QFont titleFont = kitFont(13, 700);
    const QFont namesFont = kitFont(11);
    const double titleHeight = QFontMetricsF(titleFont).height();
    const QRectF dirty = event->rect();
    QHash<int, QPainterPath> edges; // rows of one height share their edge
    double top = 0;
    for (const LaidOutRow &row : rowsAt(width())) {
        const QRectF box(0, top, width(), row.height);
        top += row.height + kRowSpacing;
        if (!box.intersects(dirty))
            continue;
        paintBoxDecoration(painter, box, decoration, false);
        // The edge is the row's rounded outline cut to its first few pixels.
        auto edge = edges.find(int(row.height));
        if (edge == edges.end()) {
            QPainterPath outline;
            outline.addRoundedRect(QRectF(0, 0, width(), row.height), 8, 8);
            QPainterPath strip;
            strip.addRect(QRectF(0, 0, kEdgeWidth, row.height));
            edge = edges.insert(int(row.height), outline.intersected(strip));
        }
        painter.fillPath(edge->translated(0, box.top()), _color);
        painter.setFont(titleFont);
        painter.setPen(AppColors::text());
        painter.drawStaticText(QPointF(kRowPadLeft, box.top() + kRowPadY), row.text);
        if (!row.topicNames.text().isEmpty()) {
            painter.setFont(namesFont);
            painter.setPen(AppColors::textSecondary());
            painter.drawStaticText(QPointF(kRowPadLeft, box.top() + kRowPadY + titleHeight + kNamesGap), row.topicNames);
        }
    }
}

KitText *analyticsSectionHeader(const QString &text)
{
    return new KitText(text, {.font = kitFont(13, 700), .colour = &AppColors::textSecondary});
}

} // namespace lectorio
