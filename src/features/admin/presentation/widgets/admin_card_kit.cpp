#include "features/admin/presentation/widgets/admin_card_kit.h"

#include "features/admin/presentation/widgets/admin_billing_lines.h"
#include "shared/widgets/cards/gradient_card.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

AdminCard::AdminCard(QWidget *parent)
    : DecoratedBox([] { return gradientCardDecoration(12, {.shadow = false}); }, parent), _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(16, 14, 16, 14);
    _column->setSpacing(6);
}

KitText *adminMutedText(const QString &text, double size)
{
    return new KitText(text, {.font = kitFont(size), .colour = &AppColors::textMuted});
}

KitText *adminBoldText(const QString &text, double size)
{
    return new KitText(text, {.font = kitFont(size, 700), .colour = &AppColors::text});
}

AdminFractionBar::AdminFractionBar(double fraction, QWidget *parent)
    : QWidget(parent), _fraction(std::clamp(fraction, 0.0, 1.0))
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor AdminFractionBar::fillColour() const
{
    return _fraction > kAdminAllowanceWarnFraction ? AppColors::warning() : AppColors::primary();
}

void AdminFractionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    const double radius = track.height() / 2;
    painter.setBrush(AppColors::border());
    painter.drawRoundedRect(track, radius, radius);
    if (_fraction <= 0)
        return;
    painter.setBrush(fillColour());
    painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * _fraction, track.height())), radius, radius);
}

QList<QPointF> adminSparklinePoints(const QList<double> &values, const QSizeF &size)
{
    double top = 0;
    for (double value : values)
        top = std::max(top, value);
    if (values.size() < 2 || top <= 0)
        return {};
    QList<QPointF> points;
    const double step = size.width() / double(values.size() - 1);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double share = std::max(values[i], 0.0) / top;
        points << QPointF(step * double(i), (size.height() - 1) * (1 - share) + 1);
    }
    return points;
}

AdminBillingSparkline::AdminBillingSparkline(QList<double> values, QWidget *parent)
    : QWidget(parent), _values(std::move(values))
{
    setFixedHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AdminBillingSparkline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF box = size();
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawLine(QPointF(0, box.height() - 0.5), QPointF(box.width(), box.height() - 0.5));
    const QList<QPointF> points = adminSparklinePoints(_values, box);
    if (points.isEmpty())
        return;
    QPainterPath line(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        line.lineTo(points[i]);
    painter.setPen(QPen(AppColors::primary(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
}

} // namespace lectorio
