/*
 * Draws one labelled count with a bar beneath it. The text is made of child widgets in a layout
 * whose bottom margin leaves room for the bar, and paintEvent draws the bar into that room. The
 * margin in the constructor and the offsets in barRect therefore have to change together. Count
 * and total are fixed at construction, so the fill's length then follows the widget's width.
 */
#include "features/admin/presentation/widgets/admin_funnel_row.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

QString formatDwellMs(qint64 milliseconds)
{
    const double seconds = double(milliseconds) / 1000.0;
    if (seconds < 10)
        return QStringLiteral("%1s").arg(std::round(seconds * 10) / 10, 0, 'f', 1);
    // Rounds before choosing the unit, so 59600 ms becomes 60 whole seconds and prints as "1m
    // 00s", not "60s". The padding to two digits gives "2m 05s" for 125000 ms.
    const qint64 whole = std::llround(seconds);
    if (whole < 60)
        return QStringLiteral("%1s").arg(whole);
    return QStringLiteral("%1m %2s").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

double adminFunnelRatio(qint64 count, qint64 total)
{
    if (total <= 0)
        return 0;
    // Counts beyond the total are held to the ends: 12 of 10 gives 1 and a negative count 0, so
    // the fill cannot leave the bar.
    return std::clamp(double(count) / double(total), 0.0, 1.0);
}

namespace {
double barThickness(bool indented) { return indented ? 3 : 4; }
} // namespace

AdminFunnelRow::AdminFunnelRow(QString label, qint64 count, qint64 total, bool indented, QWidget *trailing,
                               std::optional<QString> detail, QWidget *parent)
    : QWidget(parent), _count(count), _total(total), _indented(indented)
{
    setObjectName(QStringLiteral("AdminFunnelRow"));
    const double size = indented ? 12 : 13.5;
    const ColourRole colour = indented ? ColourRole(&AppColors::textSecondary) : ColourRole(&AppColors::text);
    auto *column = new QVBoxLayout(this);
    // The bottom margin is the bar's thickness, the gap below it and 4 pixels between text and
    // bar: 4 + 9 + 4 = 17 for a plain row, 3 + 7 + 4 = 14 for an indented one.
    column->setContentsMargins(indented ? 16 : 0, 0, 0, int(barThickness(indented)) + (indented ? 7 : 9) + 4);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(new KitText(std::move(label), {.font = kitFont(size), .colour = colour, .wrap = false}), 1);
    // Adding it to the layout makes the row its parent, so trailing is deleted with the row.
    if (trailing)
        line->addWidget(trailing);
    if (detail)
        line->addWidget(new KitText(*detail, {.font = kitFont(indented ? 11.5 : 12.5), .colour = &AppColors::textMuted,
                                              .wrap = false}));
    line->addWidget(new KitText(QString::number(count),
                                {.font = kitFont(size, indented ? 600 : 700), .colour = colour, .wrap = false}));
    column->addLayout(line);
}

// Measured up from the bottom edge, so extra height goes to the text above. At a height of 40 a
// plain bar spans 27 to 31, an indented one 30 to 33 and starts at the text's left margin of 16.
QRectF AdminFunnelRow::barRect() const
{
    const double thickness = barThickness(_indented);
    const double left = _indented ? 16 : 0;
    const double bottom = height() - (_indented ? 7 : 9);
    return {left, bottom - thickness, width() - left, thickness};
}

QRectF AdminFunnelRow::filledRect() const
{
    const QRectF bar = barRect();
    return {bar.topLeft(), QSizeF(bar.width() * ratio(), bar.height())};
}

void AdminFunnelRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    const QRectF bar = barRect();
    const double radius = bar.height() / 2;
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(bar, radius, radius);
    // The track is already drawn, so a zero count or total shows as an empty bar.
    if (ratio() <= 0)
        return;
    painter.setBrush(AppColors::primary());
    painter.drawRoundedRect(filledRect(), radius, radius);
}

} // namespace lectorio
