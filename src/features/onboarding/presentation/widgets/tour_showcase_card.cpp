/*
 * Builds the decoration anew on each call, so a holder of the function, not its result, gets the
 * theme's current colours.
 */
#include "features/onboarding/presentation/widgets/tour_showcase_card.h"

#include "shared/widgets/cards/gradient_card.h"
#include "theme/app_colors.h"

namespace lectorio {

BoxDecoration tourShowcaseCardDecoration()
{
    BoxDecoration look;
    QColor ground = AppColors::surface();
    // Changes the local copy only; the theme's surface colour stays as it is.
    ground.setAlphaF(0.4f);
    look.color = ground;
    look.gradient = stainedGlassCardGradient();
    look.image = stainedGlassCardOverlay();
    look.borderColor = AppColors::border();
    look.radii = CornerRadii::all(22);
    return look;
}

} // namespace lectorio
