/*
 * Paints a small pill button by hand, with everything that changes on a press derived from one
 * animated value. Qt's pressed and released signals send _press towards 1 or 0, a change of its
 * value schedules a repaint, and paintEvent() then reads scale(), fill() and border() afresh.
 */
#include "features/chronology/presentation/widgets/meanwhile_button.h"

#include "features/chronology/presentation/widgets/chronology_text_fonts.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kMeanwhileChevron = 14;
constexpr double kMeanwhileGap = 1;
constexpr int kMeanwhileLeft = 10;
constexpr int kMeanwhileRight = 7;
constexpr int kMeanwhileVertical = 4;

QFont meanwhileButtonFont() { return chronologyFont(10.5, QFont::ExtraBold, 0.2); }

QString meanwhileButtonText() { return QStringLiteral("Meanwhile"); }

} // namespace

MeanwhileButton::MeanwhileButton(QWidget *parent)
    : QAbstractButton(parent), _press(new AnimationController(std::chrono::milliseconds(kPressMs), this))
{
    setText(meanwhileButtonText());
    setAccessibleName(QStringLiteral("Meanwhile — what else was happening"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // sizeHint() measures meanwhileButtonText() and not text(), so the size is settled here once
    // and a later setText() would not alter it.
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::pressed, this, [this] { _pressedChanged(true); });
    // QAbstractButton also emits released when the pointer is dragged off the held button, so the
    // pill eases back then too.
    connect(this, &QAbstractButton::released, this, [this] { _pressedChanged(false); });
    connect(_press, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

double MeanwhileButton::pressAmount() const { return _press->value(); }

// Halfway through a press, at 0.5, the scale is 0.97, the fill alpha 0.25 and the border alpha
// 0.675.
double MeanwhileButton::scale() const { return 1.0 - 0.06 * pressAmount(); }

QColor MeanwhileButton::fill() const { return withAlpha(AppColors::primary(), 0.16 + (0.34 - 0.16) * pressAmount()); }

QColor MeanwhileButton::border() const { return withAlpha(AppColors::primary(), 0.45 + (0.9 - 0.45) * pressAmount()); }

QSize MeanwhileButton::sizeHint() const
{
    const QFontMetricsF metrics(meanwhileButtonFont());
    const double content = metrics.horizontalAdvance(meanwhileButtonText()) + kMeanwhileGap + kMeanwhileChevron;
    const double line = std::max(metrics.height(), kMeanwhileChevron);
    // Rounded up so that fractional text widths still fit: text of 60.3 gives 10 + 60.3 + 1 + 14 +
    // 7 = 92.3, hence 93.
    return {int(std::ceil(kMeanwhileLeft + content + kMeanwhileRight)), int(std::ceil(line + 2 * kMeanwhileVertical))};
}

void MeanwhileButton::_pressedChanged(bool pressed)
{
    _press->animateTo(pressed ? 1.0 : 0.0, motionDuration(std::chrono::milliseconds(kPressMs)), QEasingCurve::OutCubic);
}

void MeanwhileButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QPointF centre = QRectF(rect()).center();
    // Moves the origin to the centre, scales, then moves it back, so the pill shrinks about its
    // middle and not towards the top left corner. Only the drawing shrinks; the widget keeps its
    // geometry.
    painter.translate(centre);
    painter.scale(scale(), scale());
    painter.translate(-centre);

    // The 1 px outline is centred on its path, so half a pixel off each side keeps it within the
    // widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border(), 1));
    painter.setBrush(fill());
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    const QFont font = meanwhileButtonFont();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
    const QRectF content(kMeanwhileLeft, kMeanwhileVertical, width() - kMeanwhileLeft - kMeanwhileRight,
                         height() - 2 * kMeanwhileVertical);
    painter.setFont(font);
    painter.setPen(AppColors::primary());
    // The extra pixel is slack against rounding. The chevron is placed from textWidth without it,
    // which keeps the spacing sizeHint() allowed for.
    painter.drawText(QRectF(content.left(), content.top(), textWidth + 1, content.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
    const QRectF chevron(content.left() + textWidth + kMeanwhileGap, content.center().y() - kMeanwhileChevron / 2,
                         kMeanwhileChevron, kMeanwhileChevron);
    paintIcon(painter, chevron, QStringLiteral("chevron_right"), std::nullopt, AppColors::primary(), kMeanwhileChevron);
}

} // namespace lectorio
