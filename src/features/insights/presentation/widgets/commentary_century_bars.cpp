/*
 * Turns a book's commentary into columns per century and shows them as a painted chart with a
 * caption, or as a note if there are none. CommentaryCenturyBars gets the columns and the undated
 * count from commentaryCenturies() and passes the columns to CommentaryCenturyChart. The chart
 * works out its geometry from its current width whenever it is asked: _step() gives the column
 * width, _left() centres the columns, and barRect() and paintEvent() build on both. Nothing of it
 * is cached, so resizing needs no extra step.
 */
#include "features/insights/presentation/widgets/commentary_century_bars.h"

#include "features/insights/presentation/widgets/insights_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kChartHeight = 64;
constexpr double kColumnInset = 3;
constexpr double kCountGap = 2;
constexpr double kBarRadius = 3;
constexpr double kLabelGap = 4;
constexpr double kSmallText = 9.5;
// A lone century would otherwise stand as one bar across the card.
constexpr double kMaxColumn = 64;

QFont centurySmallFont() { return kitFont(kSmallText); }

} // namespace

// The highest entry count is found once, as the measure for all bars. It starts at 0, so an empty
// list is allowed.
CommentaryCenturyChart::CommentaryCenturyChart(QList<CenturyColumn> columns, QWidget *parent)
    : QWidget(parent), _columns(std::move(columns))
{
    setObjectName(QStringLiteral("CommentaryCenturyChart"));
    for (const CenturyColumn &column : _columns)
        _highest = std::max(_highest, column.entries);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString CommentaryCenturyChart::label(const CenturyColumn &column) { return QString::number(column.century) + QLatin1Char('c'); }

// The width of 320 is a mere suggestion, as the horizontal policy is Expanding. The height is
// fixed to the chart, the gap and one line of labels.
QSize CommentaryCenturyChart::sizeHint() const
{
    const double labels = QFontMetricsF(centurySmallFont()).height();
    return {320, int(std::ceil(kChartHeight + kLabelGap + labels))};
}

// At width 320 with 10 columns the step is 32, so the first bar starts at 3 and is 26 wide. One
// column alone gets a step of 64, starts at 128 + 3 = 131 and is 58 wide. In a very narrow widget
// the insets could exceed the step, so the width stops at 0. An index out of range gives an empty
// rectangle.
QRectF CommentaryCenturyChart::barRect(int index) const
{
    if (index < 0 || index >= _columns.size())
        return {};
    const double step = _step();
    const double height = centuryBarHeight(_columns[index].entries, _highest);
    return {_left() + step * index + kColumnInset, kChartHeight - height, std::max(0.0, step - 2 * kColumnInset),
            height};
}

// The divisor is at least 1, so a chart without columns doesn't divide by zero.
double CommentaryCenturyChart::_step() const
{
    return std::min(kMaxColumn, double(width()) / std::max<qsizetype>(1, _columns.size()));
}

// Comes to 0 once the columns fill the width, and is above 0 when the cap on the step leaves room
// at both sides.
double CommentaryCenturyChart::_left() const { return (width() - _step() * double(_columns.size())) / 2; }

void CommentaryCenturyChart::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QFont small = centurySmallFont();
    const double textHeight = QFontMetricsF(small).height();
    const double step = _step();
    painter.setFont(small);
    for (int index = 0; index < _columns.size(); ++index) {
        const QRectF bar = barRect(index);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        // The bar is painted twice: rounded all over, then with a plain rectangle that starts 3 px
        // below its top. For a bar less than 6 px high the rectangle starts at half its height, so
        // it can't begin below the bar.
        painter.drawRoundedRect(bar, kBarRadius, kBarRadius);
        // Square lower corners: the bars stand on one base line.
        painter.fillRect(bar.adjusted(0, std::min(kBarRadius, bar.height() / 2), 0, 0), AppColors::primary());
        painter.setPen(AppColors::textMuted());
        const QRectF column(_left() + step * index, 0, step, kChartHeight + kLabelGap + textHeight);
        // The commentator count rides just above its own bar, while the century labels further
        // down share one line.
        painter.drawText(QRectF(column.left(), bar.top() - kCountGap - textHeight, step, textHeight), Qt::AlignCenter,
                         QString::number(_columns[index].commentators));
        painter.drawText(QRectF(column.left(), kChartHeight + kLabelGap, step, textHeight), Qt::AlignCenter,
                         label(_columns[index]));
    }
}

CommentaryCenturyBars::CommentaryCenturyBars(const BookCommentary &commentary, const CommentatorDirectory &directory,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommentaryCenturyBars"));
    auto *column = flushColumn(this, 0);
    const CommentaryCenturies centuries = commentaryCenturies(commentary, directory);
    // Without a dated century no chart is made and chart() stays null, so callers have to check
    // it. The note doesn't mention the undated commentators.
    if (centuries.columns.isEmpty()) {
        _text = QStringLiteral("No dated commentators on this book.");
        column->addWidget(new InsightsCardNote(_text));
        return;
    }
    _chart = new CommentaryCenturyChart(centuries.columns);
    _text = caption(centuries.undated);
    column->addWidget(_chart);
    column->addSpacing(int(kLabelGap));
    column->addWidget(new KitText(_text, {.font = kitFont(10.5), .colour = &AppColors::textMuted}));
}

// The sentence on undated commentators is added for a count above 0, as in "3 undated.", so that
// readers know the bars don't cover everyone.
QString CommentaryCenturyBars::caption(int undated)
{
    QString text =
        QStringLiteral("Bar height is commentary entries on this book; the number above it is how many commentators.");
    if (undated > 0)
        text += QLatin1Char(' ') + QString::number(undated) + QStringLiteral(" undated.");
    return text;
}

} // namespace lectorio
