/*
 * Works out by arithmetic alone where a panel hung under an anchor goes. The width comes first,
 * the left edge follows from it, and the caret is then fitted between the panel's corners.
 */
#include "features/reader_core/presentation/translation/translation_dropdown_placement.h"

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kDropdownMaxWidth = 320;
constexpr double kScreenMargin = 8;
constexpr double kAnchorGap = 8;
// The caret keeps clear of the panel's rounded corners.
constexpr double kCaretCornerGap = 16;
constexpr double kBottomRoom = 24;
constexpr double kMinPanelHeight = 200;

} // namespace

TranslationDropdownPlacement placeTranslationDropdown(const QSizeF &screen, const QRectF &anchor)
{
    TranslationDropdownPlacement p;
    p.width = std::min(screen.width() - 32, kDropdownMaxWidth);
    // Right edges line up where the screen allows: on a 400 wide screen an anchor ending at 390
    // gives 390 - 320 = 70, within 8 to 72.
    p.left = std::clamp(anchor.right() - p.width, kScreenMargin,
                        std::max(kScreenMargin, screen.width() - p.width - kScreenMargin));
    p.caretTop = anchor.bottom() + kAnchorGap;
    const double caretMin = p.left + kCaretCornerGap;
    const double caretMax = p.left + p.width - TranslationDropdownPlacement::kCaretWidth - kCaretCornerGap;
    // In a panel narrower than 52 the bounds would cross, which std::clamp does not allow, so the
    // upper one is raised to the lower.
    p.caretLeft = std::clamp(anchor.center().x() - TranslationDropdownPlacement::kCaretWidth / 2, caretMin,
                             std::max(caretMin, caretMax));
    p.panelTop = p.caretTop + TranslationDropdownPlacement::kCaretHeight - 1;
    p.maxHeight = std::max(kMinPanelHeight, screen.height() - p.caretTop - TranslationDropdownPlacement::kCaretHeight - kBottomRoom);
    return p;
}

} // namespace lectorio
