/*
 * Builds a SelectableChip from a label, a state and a tap handler, with the measures and colour
 * roles of one look fixed here, so callers can't drift apart in style.
 */
#include "features/study/presentation/widgets/study_filter_chip.h"

#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

namespace lectorio {

namespace {

constexpr int kChipHeight = 34;
constexpr int kChipIcon = 16;
constexpr int kChipPadding = 14;

} // namespace

// With a null parent the chip has no Qt owner until the caller puts it in a layout or under a
// widget.
SelectableChip *makeStudyFilterChip(QString label, std::optional<QString> icon, bool selected,
                                    std::function<void()> onTap, QWidget *parent)
{
    // The colours go in as functions, not as values, which fixes the role here and leaves the
    // shade to AppColors. The selected fill is the primary colour at 12 % alpha, so the
    // primary-coloured label stays readable on it.
    auto *chip = new SelectableChip(std::move(label), selected, std::move(onTap),
                                    {.font = kitFont(13, 600),
                                     .height = kChipHeight,
                                     .padding = kChipPadding,
                                     .idle = {.fill = &AppColors::surfaceLight,
                                              .outline = &AppColors::border,
                                              .ink = &AppColors::textSecondary,
                                              .pressInk = &AppColors::text},
                                     .selected = {.fill = [] { return withAlpha(AppColors::primary(), 0.12); },
                                                  .outline = &AppColors::primary,
                                                  .ink = &AppColors::primary,
                                                  .pressInk = &AppColors::text},
                                     .press = ChipLook::Press::underOutline,
                                     .pressAlpha = 0.06,
                                     .centred = false,
                                     .leadSize = kChipIcon,
                                     .leadGap = 6},
                                    parent);
    // Without an icon no leading icon is set, though leadSize and leadGap are passed either way.
    if (icon)
        chip->setLeadingIcon(*icon);
    chip->announce();
    return chip;
}

} // namespace lectorio
