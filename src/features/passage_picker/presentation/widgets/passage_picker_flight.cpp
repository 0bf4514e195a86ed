/*
 * Paints a single number on its way between two points. setProgress() stores the raw progress and
 * asks for a repaint; position, font size and opacity all derive from the same eased value, so
 * they stay in step.
 */
#include "features/passage_picker/presentation/widgets/passage_picker_flight.h"

#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kFlightStartSize = 16.0;
constexpr double kFlightStartAlpha = 0.85;

} // namespace

PickerFlyingNumber::PickerFlyingNumber(PickerFlightPath path, QWidget *parent) : QWidget(parent), _path(path)
{
    setObjectName(QStringLiteral("PickerFlyingNumber"));
    // The widget lies above others, so mouse events must pass through it to what is beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PickerFlyingNumber::setProgress(double progress)
{
    // Values outside the range are held at the ends, so 1.02 draws the number at its end point.
    _progress = std::clamp(progress, 0.0, 1.0);
    update();
}

double PickerFlyingNumber::eased() const { return easeInOutCurve().valueForProgress(_progress); }

QPointF PickerFlyingNumber::centre() const
{
    const double t = eased();
    return _path.start + (_path.end - _path.start) * t;
}

void PickerFlyingNumber::paintEvent(QPaintEvent *)
{
    const double t = eased();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // At an eased value of 0.5 the size is 16.5 and the opacity 0.85 + 0.15 * 0.5 = 0.925.
    const QFont font = kitFont(kFlightStartSize + t, 600);
    painter.setFont(font);
    painter.setPen(withAlpha(AppColors::text(), kFlightStartAlpha + (1.0 - kFlightStartAlpha) * t));
    const QString text = QString::number(_path.number);
    const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, text);
    const QPointF at = centre();
    // The point is used without any mapping, so the path must be given in this widget's own
    // coordinates.
    painter.drawText(QRectF(at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height()),
                     Qt::AlignCenter, text);
}

} // namespace lectorio
