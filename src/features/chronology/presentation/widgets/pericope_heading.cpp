/*
 * Measures and paints a pericope's title with an optional date row below it. heightFor and
 * paintEvent each add up the same gaps and font heights on their own, so a change to one has to be
 * repeated in the other, or the date row is cut off or leaves a hole. Both size queries go through
 * heightFor.
 */
#include "features/chronology/presentation/widgets/pericope_heading.h"

#include "features/chronology/presentation/widgets/chronology_date_row.h"
#include "features/chronology/presentation/widgets/chronology_text_fonts.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kHeadingSpaceAbove = 14;
constexpr double kHeadingSpaceBelow = 6;
constexpr double kHeadingDateGap = 2;

QFont headingTitleFont() { return chronologyFont(16, QFont::Bold); }
QFont headingDateFont() { return chronologyFont(12, QFont::Bold); }
QFont headingTagFont() { return chronologyFont(11); }

} // namespace

PericopeHeading::PericopeHeading(Pericope pericope, QWidget *parent) : QWidget(parent), _pericope(std::move(pericope))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double PericopeHeading::heightFor(const Pericope &pericope, double width)
{
    // With a title 20 px high and a date row of 15 px the sum is 14 + 20 + 2 + 15 + 6 = 57;
    // without a date it is 40.
    double height = kHeadingSpaceAbove + chronologyWrappedHeight(headingTitleFont(), pericope.title, width);
    if (pericope.hasPlace())
        height += kHeadingDateGap + QFontMetricsF(headingDateFont()).height();
    // Rounded up because the callers cut the result to int, which would otherwise drop a fraction
    // of a pixel.
    return std::ceil(height + kHeadingSpaceBelow);
}

// A width of 0 is raised to 1 so the title is measured against a positive width.
QSize PericopeHeading::sizeHint() const { return {width(), int(heightFor(_pericope, std::max(1, width())))}; }

void PericopeHeading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double titleHeight = chronologyWrappedHeight(headingTitleFont(), _pericope.title, width());
    painter.setFont(headingTitleFont());
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(0, kHeadingSpaceAbove, width(), titleHeight), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                     _pericope.title);
    if (!showsDate())
        return;
    const double top = kHeadingSpaceAbove + titleHeight + kHeadingDateGap;
    paintChronologyDateRow(painter, QRectF(0, top, width(), QFontMetricsF(headingDateFont()).height()), headingDateFont(),
                           headingTagFont(), _pericope.dateLabel(),
                           _pericope.isDisputed() ? QStringLiteral("disputed") : QString());
}

} // namespace lectorio
