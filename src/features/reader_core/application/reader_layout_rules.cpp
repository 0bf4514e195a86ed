/*
 * Turns measured sizes and shell flags into the reader's distances; the functions keep no state,
 * so equal input gives equal output.
 */
#include "features/reader_core/application/reader_layout_rules.h"

#include <algorithm>

namespace lectorio {

double revealOffset(double rowTop, double viewportHeight, double maxOffset, double alignment)
{
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds
    // in order. A row at 1000 in a viewport of 800 with alignment 0.3 gives 1000 - 240 = 760, or
    // maxOffset if that is smaller.
    return std::clamp(rowTop - alignment * viewportHeight, 0.0, std::max(0.0, maxOffset));
}

double verseNumberColumnWidth(double lastNumberTextWidth) { return std::clamp(lastNumberTextWidth + 14.0, 28.0, 60.0); }

double readingColumnWidth(double available, bool desktopShell)
{
    return desktopShell ? available * kDesktopReadingColumnShare : available;
}

double bottomBarAllowance(bool hasChoice, bool attachedToEdge) { return hasChoice && attachedToEdge ? 96.0 : 110.0; }

double chapterBarBottomOffset(const ChapterBarPlacement &placement)
{
    if (placement.desktopShell)
        return 24.0;
    if (placement.foldsAcross)
        return 12.0;
    // An inset under 12 gives 0 rather than a negative distance.
    if (placement.sidePanel)
        return std::max(0.0, placement.dockInset - 12.0);
    if (placement.bottomBarHidden || placement.readingMode)
        return placement.dockInset + 10.0;
    return placement.barAllowance + placement.dockInset;
}

bool chapterBarFollowsBottomBar(const ChapterBarPlacement &placement)
{
    return !placement.bottomBarHidden && !placement.readingMode && !placement.sidePanel && !placement.foldsAcross;
}

double trailingSpacerHeight(double barAllowance, double dockInset, double sheetAllowance, double railHeight)
{
    return 56.0 + barAllowance + dockInset + sheetAllowance + railHeight;
}

} // namespace lectorio
