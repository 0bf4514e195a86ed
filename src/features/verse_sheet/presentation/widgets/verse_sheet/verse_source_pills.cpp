/*
 * Paints two kinds of small pill, each from a text fixed at construction. The size is measured
 * once in the constructor with the same font the paint handler uses, so the centred text fits its
 * pill. Colours are read at each paint instead, so a changed palette shows at the next repaint.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_source_pills.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/pills/pill_paint.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/tradition_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kSourcePillHeight = 22;

} // namespace

VerseTagPill::VerseTagPill(QString text, int weight, ColourRole colour, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _font(kitFont(10.5, weight)), _colour(std::move(colour))
{
    setObjectName(QStringLiteral("VerseTagPill"));
    setAccessibleName(_text);
    const QFontMetricsF metrics(_font);
    // The advance is rounded up before the padding is added: a text 51.3 wide gives 52 + 16 = 68
    // by 22.
    setFixedSize(int(std::ceil(metrics.horizontalAdvance(_text))) + 16, int(kSourcePillHeight));
}

void VerseTagPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintPill(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppColors::surfaceLight(), AppColors::border());
    painter.setFont(_font);
    painter.setPen(_colour());
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

VerseTraditionPill::VerseTraditionPill(QString tradition, QWidget *parent)
    : QWidget(parent), _tradition(std::move(tradition))
{
    setObjectName(QStringLiteral("VerseTraditionPill"));
    setAccessibleName(_tradition);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Here the padding goes inside the rounding: 51.3 + 18.4 = 69.7 gives 70.
    _hint = QSize(int(std::ceil(QFontMetricsF(kitFont(11, 700)).horizontalAdvance(_tradition) + 18.4)),
                  int(kSourcePillHeight));
}

QSize VerseTraditionPill::sizeHint() const { return _hint; }

void VerseTraditionPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = traditionColor(_tradition);
    const QColor fill = AppColors::usesMobileGradientChrome() ? withAlpha(Qt::black, 0.38) : withAlpha(colour, 0.15);
    // The inset is half the 1.2 border, so the whole stroke stays within the widget.
    paintPill(painter, QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), fill, colour, 1.2);
    painter.setFont(kitFont(11, 700));
    painter.setPen(colour);
    painter.drawText(rect(), Qt::AlignCenter, _tradition);
}

} // namespace lectorio
