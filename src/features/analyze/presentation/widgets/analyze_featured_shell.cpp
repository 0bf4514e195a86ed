/*
 * Nests a card in layers: the child goes into a decorated box, the box into an animated gradient
 * ring, the ring into a stack widget, and the stack into a pressable that fills this widget. The
 * kicker is a child of the stack but belongs to no layout. For that reason resizeEvent places it
 * by hand, which needs the kicker built by the constructor first.
 */
#include "features/analyze/presentation/widgets/analyze_featured_shell.h"

#include "features/analyze/presentation/widgets/analyze_card_style.h"
#include "features/analyze/presentation/widgets/analyze_chip.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kShellRadius = 17;
constexpr int kKickerSide = 13;
// The kicker stands 3 above the ring's box, which sits 6 below the stack's top.
constexpr int kKickerRise = 3;
constexpr int kRingDrop = 6;

QWidget *shellKickerLabel(const QString &text)
{
    return analyzeChip(text,
                       {.font = kitFont(9, 800, 1.1), .colour = [] { return QColor::fromRgba(0xFF3D3A25); }, .maxLines = 1},
                       analyzeChipDecoration(6, [] { return QColor::fromRgba(0xFFF6CF8E); }), QMargins(8, 3, 8, 3));
}

} // namespace

AnalyzeFeaturedShell::AnalyzeFeaturedShell(const QString &kicker, std::function<void()> onTap, QWidget *child,
                                           QWidget *parent)
    : QWidget(parent), _kickerText(kicker)
{
    auto *content = new DecoratedBox(analyzeCardDecoration([] { return AppColors::background(); }, 15, false));
    auto *column = paddedColumn(content, QMargins(13, 15, 13, 13), 0);
    if (child)
        column->addWidget(child);

    AnimatedGradientBorderOptions ring;
    ring.radius = kShellRadius;
    ring.strokeWidth = 2;
    ring.glow = 4;
    ring.outlineColor = withAlpha(AppColors::text(), 0.35);
    ring.colors = rainbowRingColors();
    ring.duration = std::chrono::milliseconds(3600);
    _ring = new AnimatedGradientBorder(content, ring);

    auto *stack = new QWidget;
    // The top margin of 3 + 6 = 9 px starts the ring's widget below the kicker's top, which
    // resizeEvent sets at y 0.
    auto *stackColumn = paddedColumn(stack, QMargins(0, kKickerRise + kRingDrop, 0, 0), 0);
    stackColumn->addWidget(_ring);
    _kicker = shellKickerLabel(kicker);
    _kicker->setParent(stack);
    // Raised above its siblings so that the label paints over the ring where the two overlap.
    _kicker->raise();

    _pressable = new AnalyzePressable(stack, std::move(onTap), kShellRadius);
    // The room left for the kicker above the ring is bare: the shadow is the ring's box's.
    _pressable->setCardInsets(QMargins(0, kKickerRise + kRingDrop, 0, 0));
    auto *outer = flushColumn(this);
    outer->addWidget(_pressable);
}

void AnalyzeFeaturedShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The kicker keeps 13 px free on both sides: at a width of 200 it gets at most 174, and a
    // width under 26 gives 0 instead of a negative size.
    const int room = std::max(0, width() - 2 * kKickerSide);
    const QSize wanted = _kicker->sizeHint();
    _kicker->setGeometry(kKickerSide, 0, std::min(room, wanted.width()), wanted.height());
}

} // namespace lectorio
