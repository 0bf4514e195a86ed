/*
 * Derives a complete icon look from the background and size, then leaves painting and clicks to
 * the base class.
 */
#include "shared/widgets/buttons/assistant_circle_button.h"

#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

namespace lectorio {
namespace {

// Worked out once at construction, so a different background needs a new button. Fill and outline
// are the same accent at 12 % and 55 % opacity; a size of 40 gives an icon of 21.2.
PaintedIconLook assistantCircleLook(const QColor &background, int size)
{
    const QColor accent = accentOn(background);
    return {.icon = QStringLiteral("auto_awesome"),
            .iconSize = size * 0.53,
            .iconColour = accent,
            .fill = withAlpha(accent, 0.12),
            .outline = withAlpha(accent, 0.55)};
}

} // namespace

AssistantCircleButton::AssistantCircleButton(std::function<void()> onPressed, const QColor &background, int size,
                                             const QString &tooltip, QWidget *parent)
    : PaintedIconButton(QSize(size, size), assistantCircleLook(background, size), std::move(onPressed), parent)
{
    setTip(tooltip);
}

} // namespace lectorio
