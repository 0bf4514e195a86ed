/*
 * Builds the widget from a single muted label in a column; the label is the only store of the
 * text, which text() reads back.
 */
#include "shared/widgets/status/drawer_utility_empty_state.h"

#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

DrawerUtilityEmptyState::DrawerUtilityEmptyState(const QString &text, QWidget *parent)
    : QWidget(parent), _label(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted}))
{
    setObjectName(QStringLiteral("DrawerUtilityEmptyState"));
    auto *layout = flushColumn(this);
    layout->addWidget(_label);
}

} // namespace lectorio
