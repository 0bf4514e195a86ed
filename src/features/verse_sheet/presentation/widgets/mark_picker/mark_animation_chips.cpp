/*
 * Offers the mark animations as a row of chips, one per entry of a fixed list, and reports a
 * tapped one through the caller's callback.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_animation_chips.h"

#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_chip.h"

namespace lectorio {

// The list's order is the order of the chips. It is built once, on first use, and shared by
// reference.
const QList<MarkupAnimation> &markMotionChoices()
{
    static const QList<MarkupAnimation> motions{
        MarkupAnimation::none,   MarkupAnimation::pulse,      MarkupAnimation::glow,   MarkupAnimation::ants,
        MarkupAnimation::draw,   MarkupAnimation::glowPulse,  MarkupAnimation::blink,  MarkupAnimation::wobble,
        MarkupAnimation::scan,   MarkupAnimation::sweep,      MarkupAnimation::doubleAnts,
        MarkupAnimation::jitter, MarkupAnimation::dots};
    return motions;
}

// Each chip keeps its own copy of onSelect and calls it unchecked, so it must not be empty. A
// selected value absent from the list marks no chip.
MarkChipRow *buildMarkAnimationChips(MarkupAnimation selected, std::function<void(MarkupAnimation)> onSelect,
                                     QWidget *parent)
{
    auto *row = new MarkChipRow(parent);
    for (const MarkupAnimation motion : markMotionChoices())
        row->addChip(makeMarkPickerChip(markupAnimationName(motion), motion == selected,
                                        [onSelect, motion] { onSelect(motion); }));
    return row;
}

} // namespace lectorio
