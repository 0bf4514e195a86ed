#include "features/chronology/presentation/widgets/pericope_heading.h"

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
    double height = kHeadingSpaceAbove + chronologyWrappedHeight(headingTitleFont(), pericope.title, width);
    if (pericope.hasPlace())
        height += kHeadingDateGap + QFontMetricsF(headingDateFont()).height();
    return std::ceil(height + kHeadingSpaceBelow);
}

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
    const QFontMetricsF dateMetrics(headingDateFont());
    const double top = kHeadingSpaceAbove + titleHeight + kHeadingDateGap;
    const QString tag = _pericope.isDisputed() ? QStringLiteral("disputed") : QString();
    const double tagWidth = tag.isEmpty() ? 0 : QFontMetricsF(headingTagFont()).horizontalAdvance(tag) + 8;
    // The date shrinks first, so the tag stays whole.
    const QString date = dateMetrics.elidedText(_pericope.dateLabel(), Qt::ElideRight, std::max(0.0, width() - tagWidth));
    painter.setFont(headingDateFont());
    painter.setPen(AppColors::primary());
    painter.drawText(QPointF(0, top + dateMetrics.ascent()), date);
    if (tag.isEmpty())
        return;
    painter.setFont(headingTagFont());
    painter.setPen(AppColors::textMuted());
    painter.drawText(QPointF(dateMetrics.horizontalAdvance(date) + 8, top + dateMetrics.ascent()), tag);
}

} // namespace lectorio
