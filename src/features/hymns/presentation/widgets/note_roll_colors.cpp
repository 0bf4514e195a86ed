/*
 * Mixes the palette's present colours with a few fixed warm tones; the result is a snapshot, so a
 * palette change needs a new resolve().
 */
#include "features/hymns/presentation/widgets/note_roll_colors.h"

#include "theme/app_colors.h"
#include "theme/colour_blend.h"

namespace lectorio {

NoteRollColors NoteRollColors::resolve()
{
    const QColor base = lerpColor(AppColors::primaryDark(), AppColors::background(), 0.25);
    const QColor white(Qt::white);
    const QColor nearWhite = lerpColor(white, AppColors::primary(), 0.06);
    // The black veil lets 18% of the tinted base through at the top and 10% at the bottom, so the
    // panel darkens downwards.
    return {
        .backgroundTop = compositeOver(withAlpha(Qt::black, 0.82), base),
        .backgroundBottom = compositeOver(withAlpha(Qt::black, 0.90), base),
        .grid = withAlpha(white, 0.10),
        .pitchLabel = withAlpha(white, 0.55),
        .melodyTop = nearWhite,
        .melodyBottom = lerpColor(nearWhite, QColor::fromRgba(0xFF8A8172), 0.42),
        .tileInk = QColor::fromRgba(0xFF2A2622),
        .otherVoices = withAlpha(lerpColor(AppColors::primary(), white, 0.35), 0.42),
        .gold = QColor::fromRgba(0xFFF0C24D),
        .marker = AppColors::primary(),
        .lyric = withAlpha(white, 0.86),
    };
}

} // namespace lectorio
