/*
 * Draws a row of present and absent units as a thin strip of rounded cells. cells() holds all the
 * geometry and opacity rules, and both painting and the widget's own cells() go through it, so
 * what is inspected matches what is drawn.
 */
#include "features/insights/presentation/widgets/affinity_row_strip.h"

#include "theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lectorio {

QList<AffinityStripCell> AffinityStripPainter::cells(const AffinityRow &row, bool byChapter, QSizeF size)
{
    const qsizetype units = row.present.size();
    if (units == 0 || size.width() <= 0)
        return {};
    // In a strip 300 wide, 50 units give cells of 6 with a gap of 1, so each is drawn 5 wide; 1200
    // units give 0.25, raised to 0.5.
    const double cell = size.width() / double(units);
    const double gap = cell > 3.5 ? 1 : 0;
    const double radius = cell > 5 ? 2 : 0.5;
    // Narrow cells draw only the present units; a cell narrower than half a
    // pixel still shows as half a pixel, overlapping its neighbour.
    const bool absentShown = cell >= 2;
    const double width = std::max(cell - gap, 0.5);
    QList<AffinityStripCell> cells;
    for (qsizetype i = 0; i < units; ++i) {
        const bool present = row.present[i];
        if (!present && !absentShown)
            continue;
        double opacity = 1;
        if (present) {
            // The intensity list may be shorter than the presence list; missing values count as 0.
            const double intensity = i < row.intensity.size() ? row.intensity[i] : 0.0;
            // By chapter the opacity runs from 0.3 to 0.95, so a present unit of intensity 0 stays
            // visible; 0.5 gives 0.625.
            opacity = byChapter ? std::clamp(intensity, 0.0, 1.0) * 0.65 + 0.3 : 0.85;
        }
        // The unit is stored because skipped absent cells make list positions differ from unit
        // numbers.
        cells.push_back({.unit = int(i),
                         .rect = QRectF(double(i) * cell, 0, width, size.height()),
                         .radius = radius,
                         .present = present,
                         .opacity = opacity});
    }
    return cells;
}

// Opacity scales only the present colour; the absent one must arrive already dimmed. The painter's
// pen, brush and antialiasing are left changed.
void AffinityStripPainter::paint(QPainter &painter, const AffinityRow &row, bool byChapter, QSizeF size,
                                 const QColor &present, const QColor &absent)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const AffinityStripCell &cell : cells(row, byChapter, size)) {
        QColor colour = cell.present ? present : absent;
        if (cell.present)
            colour.setAlphaF(float(colour.alphaF() * cell.opacity));
        painter.setBrush(colour);
        painter.drawRoundedRect(cell.rect, cell.radius, cell.radius);
    }
}

AffinityRowStrip::AffinityRowStrip(AffinityRow row, bool byChapter, QWidget *parent)
    : QWidget(parent), _row(std::move(row)), _byChapter(byChapter)
{
    setObjectName(QStringLiteral("AffinityRowStrip"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Mouse events pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QList<AffinityStripCell> AffinityRowStrip::cells() const
{
    return AffinityStripPainter::cells(_row, _byChapter, QSizeF(size()));
}

void AffinityRowStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor absent = AppColors::border();
    absent.setAlphaF(float(absent.alphaF() * AffinityStripPainter::kAbsentOpacity));
    AffinityStripPainter::paint(painter, _row, _byChapter, QSizeF(size()), AppColors::primary(), absent);
}

} // namespace lectorio
