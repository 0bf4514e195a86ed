/*
 * Shows the streak count in a compact form. DevotionalStreakChips wraps the animated flame and
 * hands it a DevotionalStaticStreakChip as its fallback, built from the same count. The static
 * chip measures itself from the font and the digits, and its painting repeats the same paddings,
 * so sizeHint and paintEvent have to change together.
 */
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"

#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "features/devotional/presentation/widgets/streak_fire_rive.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kChipFlame = 16;
constexpr double kChipRadius = 20;
constexpr double kChipPadX = 10;
constexpr double kChipPadY = 6;
constexpr double kChipGap = 4;

QFont streakChipFont()
{
    return kitFont(13, 700);
}

} // namespace

// The flame is created without a parent and gets one when the layout takes it in.
DevotionalStreakChips::DevotionalStreakChips(int streak, double flameSize, QWidget *parent)
    : QWidget(parent), _flame(new StreakFireRive(streak, new DevotionalStaticStreakChip(streak), flameSize))
{
    auto *layout = flushColumn(this);
    layout->addWidget(_flame, 0, Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

DevotionalStaticStreakChip::DevotionalStaticStreakChip(int streak, QWidget *parent) : QWidget(parent), _streak(streak)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, QString::number(streak) + QStringLiteral(" day streak"), false);
}

// The parts add up to 42 pixels plus the digits: 10 + 16 + 4 + 10 and 2 for the border. Digits 8
// wide therefore give 50. The taller of icon and text sets the height.
QSize DevotionalStaticStreakChip::sizeHint() const
{
    const QFontMetricsF metrics(streakChipFont());
    const double width =
        kChipPadX + kChipFlame + kChipGap + metrics.horizontalAdvance(QString::number(_streak)) + kChipPadX;
    const double height = std::max(kChipFlame, metrics.height()) + 2 * kChipPadY;
    return {int(std::ceil(width)) + 2, int(std::ceil(height)) + 2};
}

void DevotionalStaticStreakChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset puts the centre of the 1 pixel border in the middle of the edge pixels,
    // so it is neither clipped nor smeared over two.
    const QRectF box = rect().toRectF().adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath outline = roundedPath(box, CornerRadii::all(kChipRadius));
    painter.fillPath(outline, AppColors::surface());
    painter.strokePath(outline, QPen(AppColors::border(), 1));
    const double mid = height() / 2.0;
    paintIcon(painter, QRectF(kChipPadX + 1, mid - kChipFlame / 2, kChipFlame, kChipFlame),
              QStringLiteral("local_fire_department"), std::nullopt, devotionalAmber(), kChipFlame);
    painter.setFont(streakChipFont());
    painter.setPen(AppColors::text());
    // The text starts at 31, after the border, padding, icon and gap. The rectangle reaches past
    // the right edge, which has no effect on left-aligned text.
    painter.drawText(QRectF(kChipPadX + 1 + kChipFlame + kChipGap, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::number(_streak));
}

} // namespace lectorio
