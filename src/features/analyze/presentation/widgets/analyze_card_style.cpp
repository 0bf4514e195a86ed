/*
 * Returns a function that puts together a card's decoration afresh on each call, so the fill and
 * border colours follow the current theme.
 */
#include "features/analyze/presentation/widgets/analyze_card_style.h"

#include "shared/widgets/cards/gradient_card.h"
#include "theme/app_colors.h"

namespace lectorio {

DecoratedBox::DecorationSource analyzeCardDecoration(ColourRole fill, double radius, bool border)
{
    // The captures are held by value because the function outlives this call; fill must be set, as
    // it is called without a check.
    return [fill = std::move(fill), radius, border] {
        BoxDecoration decoration;
        decoration.color = fill();
        decoration.gradient = stainedGlassCardGradient();
        decoration.image = stainedGlassCardOverlay();
        if (border) {
            decoration.borderColor = AppColors::border();
            decoration.borderWidth = 1.5;
        }
        decoration.radii = CornerRadii::all(radius);
        return decoration;
    };
}

} // namespace lectorio
