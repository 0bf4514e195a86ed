/*
 * Paints a title, a row of fixed-width bars with century labels under them and, after the last
 * bar, the number of undated commentators. The constructor does all the sorting out: it splits the
 * map into dated centuries and the undated count, finds the largest dated count and words the
 * title. barHeight() and barOpacity() both scale against that largest count, and paintEvent()
 * takes its bars from them. sizeHint() adds up the same gaps and fonts that paintEvent() uses, so
 * the two must be changed together.
 */
#include "features/insights/presentation/widgets/century_strip.h"

#include "services/commentators/commentator_directory.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kStripMinBar = 4;
constexpr double kStripColumn = 26;
constexpr double kStripBarInset = 5;
constexpr double kStripTitleGap = 4;
constexpr double kStripLabelGap = 2;
constexpr double kStripUndatedGap = 6;

QFont stripTitleFont()
{
    return kitFont(10.5, 700, 0.3);
}
QFont stripLabelFont()
{
    return kitFont(9.5);
}

} // namespace

// The map iterates in key order, which is what makes _dated ascending. Keys below zero are passed
// over. The undated count stays out of _busiest, so a large number of undated commentators doesn't
// flatten the dated bars. With no dated century the strip is hidden, even if some are undated.
CenturyStrip::CenturyStrip(std::map<int, int> centuries, double height, QWidget *parent)
    : QWidget(parent), _counts(std::move(centuries)), _height(height)
{
    setObjectName(QStringLiteral("CenturyStrip"));
    for (const auto &[century, count] : _counts) {
        // A century nobody read in draws no bar.
        if (count <= 0)
            continue;
        if (century > 0) {
            _dated.push_back(century);
            _busiest = std::max(_busiest, count);
        } else if (century == 0) {
            _undated = count;
        }
    }
    if (_dated.size() == 1)
        _title = QStringLiteral("Read in the ") + centuryOrdinal(_dated.front()) + QStringLiteral(" century");
    else if (_dated.size() > 1)
        _title = QStringLiteral("Read across ") + QString::number(_dated.size()) + QStringLiteral(" centuries");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setVisible(!_dated.isEmpty());
}

// The index is a position in _dated, not a century; outside it the height is 0. At height 16 with
// a busiest count of 8, a count of 4 gives 8, while a count of 1 gives 2 and is raised to the
// minimum of 4. The lower bound is itself capped at _height, because std::clamp needs its low
// bound not to exceed the high one.
double CenturyStrip::barHeight(int index) const
{
    if (index < 0 || index >= _dated.size() || _busiest <= 0)
        return 0;
    const double value = _counts.at(_dated[index]);
    return std::clamp(value * _height / _busiest, std::min(kStripMinBar, _height), _height);
}

// The busiest century is fully opaque and the others fade towards 0.35 without reaching it: 2 of 8
// gives 0.35 + 0.65 * 0.25 = 0.5125.
double CenturyStrip::barOpacity(int index) const
{
    if (index < 0 || index >= _dated.size() || _busiest <= 0)
        return 0;
    return 0.35 + 0.65 * double(_counts.at(_dated[index])) / _busiest;
}

QString CenturyStrip::undatedLabel() const
{
    return _undated > 0 ? QStringLiteral("+") + QString::number(_undated) : QString();
}

QSize CenturyStrip::sizeHint() const
{
    if (_dated.isEmpty())
        return {0, 0};
    const double title = QFontMetricsF(stripTitleFont()).height();
    const double label = QFontMetricsF(stripLabelFont()).height();
    return {int(std::ceil(kStripColumn * _dated.size())),
            int(std::ceil(title + kStripTitleGap + _height + kStripLabelGap + label))};
}

void CenturyStrip::paintEvent(QPaintEvent *)
{
    if (_dated.isEmpty())
        return;
    SmoothPainter painter(this);
    const QFontMetricsF titleMetrics(stripTitleFont());
    const QFontMetricsF labelMetrics(stripLabelFont());
    painter.setFont(stripTitleFont());
    painter.setPen(AppColors::textMuted());
    painter.drawText(QRectF(0, 0, width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, _title);
    // The bars' common base line: they grow upwards from here and the labels hang below it.
    const double base = titleMetrics.height() + kStripTitleGap + _height;
    painter.setFont(stripLabelFont());
    for (int index = 0; index < _dated.size(); ++index) {
        const double left = index * kStripColumn;
        const double bar = barHeight(index);
        QColor fill = AppColors::primary();
        // Multiplied into the colour's own alpha, so a primary colour that is already translucent
        // stays so.
        fill.setAlphaF(fill.alphaF() * barOpacity(index));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(left + kStripBarInset, base - bar, kStripColumn - 2 * kStripBarInset, bar), 1.5,
                                1.5);
        painter.setPen(AppColors::textMuted());
        painter.drawText(QRectF(left, base + kStripLabelGap, kStripColumn, labelMetrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(_dated[index]) + QLatin1Char('c'));
    }
    // This text relies on the label font and the muted pen left by the last turn of the loop,
    // which has run at least once because an empty _dated returned above.
    if (_undated > 0) {
        const double left = _dated.size() * kStripColumn + kStripUndatedGap;
        painter.drawText(QRectF(left, base + kStripLabelGap, width() - left, labelMetrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, undatedLabel());
    }
}

} // namespace lectorio
