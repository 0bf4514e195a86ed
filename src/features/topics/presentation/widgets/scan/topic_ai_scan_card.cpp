/*
 * Builds a tappable card from fixed parts: a tinted box with a round icon, two texts and an arrow,
 * wrapped in an InteractiveCard that receives the tap callback. Colours are passed as functions
 * rather than values, so the parts ask AppColors themselves.
 */
#include "features/topics/presentation/widgets/scan/topic_ai_scan_card.h"

#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

TopicAiScanCard::TopicAiScanCard(std::function<void()> onTap, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicAiScanCard"));
    auto *content = new DecoratedBox([] {
        const QColor primary = AppColors::primary();
        // Opaque over the page, so the card's lift shadow stays beneath it.
        const QColor page = AppColors::background();
        // The tint fades from 16% to 4% of the primary colour, each end already mixed with the
        // page colour.
        return BoxDecoration{.gradient = BoxGradient{.colors = {compositeOver(withAlpha(primary, 0.16), page),
                                                                compositeOver(withAlpha(primary, 0.04), page)}},
                             .borderColor = primary,
                             .borderWidth = 1.4,
                             .radii = CornerRadii::all(14)};
    });
    auto *row = paddedRow(content, QMargins(14, 14, 12, 14), 12);
    // A radius of 21 is half of the fixed 42 side, which makes the square a circle; change both
    // together.
    auto *circle = new DecoratedBox([] { return BoxDecoration{.color = AppColors::primary(), .radii = CornerRadii::all(21)}; });
    circle->setFixedSize(42, 42);
    auto *circleLayout = flushColumn(circle);
    circleLayout->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 20, &AppColors::background), 0, Qt::AlignCenter);
    row->addWidget(circle, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(QStringLiteral("Scan with AI"), {.font = kitFont(15, 700), .wrap = false}));
    texts->addWidget(new KitText(kText, {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
    // The stretch gives the texts all the spare width and keeps the arrow at the right edge.
    row->addLayout(texts, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted), 0, Qt::AlignVCenter);
    auto *layout = flushColumn(this);
    // Uses the same corner radius as the box's decoration, so the two outlines match.
    _face = new InteractiveCard(content, std::move(onTap), CornerRadii::all(14));
    layout->addWidget(_face);
}

} // namespace lectorio
