/*
 * Builds the arrow as a TapSurface created without a parent, so the caller must place it in a
 * layout or widget that takes ownership; its accessible name stands in for the text label it
 * lacks.
 */
#include "features/analysis/presentation/widgets/analysis_back_button.h"

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>

namespace lectorio {

TapSurface *analysisBackButton(std::function<void()> onBack, const QString &objectName)
{
    auto *back = new TapSurface(std::move(onBack));
    back->setObjectName(objectName);
    back->setAccessibleName(QStringLiteral("Back"));
    auto *layout = new QHBoxLayout(back);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new KitIcon(QStringLiteral("arrow_back"), 22, [] { return AppColors::primary(); }));
    return back;
}

} // namespace lectorio
