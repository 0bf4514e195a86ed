/*
 * Paints the drill-down of a picked reference type: a tinted box with a multi-format sentence, and
 * a list of connected passages in rounded rows with a coloured edge. Both widgets compute their
 * text layout on demand, cache it, and use it for measuring as well as painting. Their heights
 * depend on the width, so fonts, paddings and text widths must agree between the measuring and the
 * painting code. Layouts ask for the height first, and painting then finds the work already done.
 */
#include "features/analytics/presentation/widgets/topics_by_reference_radar_helpers.h"

#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QTransform>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lectorio {

namespace {

constexpr double kSentencePadding = 12;
constexpr double kEdgeWidth = 3;
constexpr double kRowPadX = 10;
// Text starts 10 pixels after the coloured edge, so at 10 + 3 = 13 from the row's left side.
constexpr double kRowPadLeft = kRowPadX + kEdgeWidth;
constexpr double kRowPadY = 8;
constexpr double kNamesGap = 2;
constexpr double kRowSpacing = 6;

constexpr double kSentenceLineHeight = 1.45;

// The runs as one text with a format per run, in the colours of the current palette.
std::unique_ptr<QTextLayout> sentenceLayout(const QStringList &runs, const QColor &color)
{
    auto layout = std::make_unique<QTextLayout>(runs.join(QString()), kitFont(12));
    // Colours go by the position of the run: the first has the accent colour and is bold, and runs
    // past the fourth fall back to the text colour.
    const QList<QColor> colours{color, AppColors::text(), AppColors::textSecondary(), AppColors::text()};
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (int i = 0; i < runs.size(); ++i) {
        QTextLayout::FormatRange range;
        range.start = start;
        // Lengths count QString units, as QTextLayout does, so the ranges join without gaps. Runs
        // of 5 and 7 start at 0 and 5.
        range.length = int(runs[i].size());
        range.format.setFont(kitFont(12, i == 0 ? 700 : 400));
        range.format.setForeground(colours.value(i, AppColors::text()));
        formats.push_back(range);
        start += range.length;
    }
    layout->setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    return layout;
}

// Breaks the lines at a width, each line 1.45 times its natural height; returns the whole height.
double breakSentence(QTextLayout &layout, double width)
{
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the height is read, since it decides which text falls on
        // the line.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        // The extra space falls below each line, the last one included. A natural height of 14
        // moves on by 20.3, so three lines give 60.9.
        y += line.height() * kSentenceLineHeight;
    }
    layout.endLayout();
    return y;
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

// Defined where QTextLayout is a complete type, which deleting the owned layout needs.
SummarySentence::~SummarySentence() = default;

// Two levels of cache: the layout is rebuilt when the text colour has changed, because colours are
// baked into its formats, and the lines are broken again when the width differs. A width of -1
// marks lines not yet broken; callers pass at least 1, so it cannot match.
QTextLayout &SummarySentence::laidOutAt(double width) const
{
    const QRgb text = AppColors::text().rgba();
    if (!_layout || text != _layoutText) {
        _layout = sentenceLayout(_runs, _color);
        _layoutText = text;
        _layoutWidth = -1;
    }
    if (width != _layoutWidth) {
        _layoutHeight = breakSentence(*_layout, width);
        _layoutWidth = width;
    }
    return *_layout;
}

int SummarySentence::heightForWidth(int width) const
{
    // Heights are kept per widget width and survive a palette change, since colours do not alter
    // the line breaks. At width 300 the text gets 276; two lines of 20.3 give 40.6 + 24 = 64.6,
    // rounded up to 65.
    if (const auto known = _heights.constFind(width); known != _heights.cend())
        return *known;
    (void)laidOutAt(std::max(1.0, width - 2 * kSentencePadding));
    const int height = int(std::ceil(_layoutHeight + 2 * kSentencePadding));
    _heights.insert(width, height);
    return height;
}

void SummarySentence::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(_color, 0.4), 1));
    painter.setBrush(withAlpha(_color, 0.1));
    painter.drawRoundedRect(box, 10, 10);
    // Asks for the same text width as heightForWidth, so the lines fit the measured box. This also
    // picks up a changed palette.
    laidOutAt(std::max(1.0, width() - 2 * kSentencePadding)).draw(&painter, QPointF(kSentencePadding, kSentencePadding));
}

ConnectedPassageList::ConnectedPassageList(QList<Row> rows, QColor color, QWidget *parent)
    : QWidget(parent), _rows(std::move(rows)), _color(color)
{
    setObjectName(QStringLiteral("ConnectedPassageList"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The rows laid out for one width, from the cache if possible. The result refers into that cache,
// so it should not be held across a call with another width, which may insert or clear.
const QList<ConnectedPassageList::LaidOutRow> &ConnectedPassageList::rowsAt(int width) const
{
    if (const auto known = _laidOut.constFind(width); known != _laidOut.cend())
        return *known;
    // Resizing passes through many widths; with nine of them held, the next new one empties the
    // cache first.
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
        // The title is cut to one line with an ellipsis, while the topic names below may wrap.
        one.text.setText(titleMetrics.elidedText(row.text, Qt::ElideRight, textWidth));
        // Plain text keeps characters such as < in a passage or topic name from being read as rich
        // text.
        one.text.setTextFormat(Qt::PlainText);
        one.text.prepare(QTransform(), titleFont);
        one.height = 2 * kRowPadY + titleMetrics.height();
        if (!row.topicNames.isEmpty()) {
            one.topicNames.setText(row.topicNames);
            one.topicNames.setTextFormat(Qt::PlainText);
            one.topicNames.setTextWidth(textWidth);
            // The size read next is measured with the font given here, so paintEvent has to draw
            // with the same one.
            one.topicNames.prepare(QTransform(), namesFont);
            one.height += kNamesGap + one.topicNames.size().height();
        }
        // Whole heights and a whole spacing put every row on a pixel boundary. They also make the
        // int casts in heightForWidth and in the edge lookup exact. For a title of 17 and names of
        // 14: 16 + 17 + 2 + 14 = 49.
        one.height = std::ceil(one.height);
        laidOut.push_back(one);
    }
    return *_laidOut.insert(width, laidOut);
}

int ConnectedPassageList::heightForWidth(int width) const
{
    double height = 0;
    // The spacing follows the last row too: two rows of 49 give 2 * (49 + 6) = 110. An empty list
    // has height 0.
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
    // A row past the end gives an empty rectangle below the last row instead of reading outside
    // the list.
    return QRectF(0, top, width(), row < rows.size() ? rows[row].height : 0);
}

void ConnectedPassageList::paintEvent(QPaintEvent *event)
{
    SmoothPainter painter(this);
    const BoxDecoration decoration = drillDownDecoration();
    const QFont titleFont = kitFont(13, 700);
    const QFont namesFont = kitFont(11);
    const double titleHeight = QFontMetricsF(titleFont).height();
    const QRectF dirty = event->rect();
    QHash<int, QPainterPath> edges; // rows of one height share their edge
    double top = 0;
    for (const LaidOutRow &row : rowsAt(width())) {
        const QRectF box(0, top, width(), row.height);
        // Advances before the test, so rows outside the exposed area keep their place in the sum.
        top += row.height + kRowSpacing;
        if (!box.intersects(dirty))
            continue;
        paintBoxDecoration(painter, box, decoration, false);
        // The edge is the row's rounded outline cut to its first few pixels.
        auto edge = edges.find(int(row.height));
        // The shape is built once at the origin and moved to each row, which saves a costly path
        // intersection per row. Cutting the full outline makes the strip follow the rounded
        // corners.
        if (edge == edges.end()) {
            QPainterPath outline;
            outline.addRoundedRect(QRectF(0, 0, width(), row.height), 8, 8);
            QPainterPath strip;
            strip.addRect(QRectF(0, 0, kEdgeWidth, row.height));
            edge = edges.insert(int(row.height), outline.intersected(strip));
        }
        // Filled after the decoration, which would otherwise cover it.
        painter.fillPath(edge->translated(0, box.top()), _color);
        painter.setFont(titleFont);
        painter.setPen(AppColors::text());
        painter.drawStaticText(QPointF(kRowPadLeft, box.top() + kRowPadY), row.text);
        if (!row.topicNames.text().isEmpty()) {
            painter.setFont(namesFont);
            painter.setPen(AppColors::textSecondary());
            // Repeats the sum from rowsAt: padding, title height, gap. A change there must be made
            // here as well.
            painter.drawStaticText(QPointF(kRowPadLeft, box.top() + kRowPadY + titleHeight + kNamesGap), row.topicNames);
        }
    }
}

KitText *analyticsSectionHeader(const QString &text)
{
    return new KitText(text, {.font = kitFont(13, 700), .colour = &AppColors::textSecondary});
}

} // namespace lectorio
