/*
 * Builds the page that sets the bottom bar's slots: an explanation above a NavSlotCustomizer, both
 * in a column inside the scaffold. The store goes straight to the customizer and the page keeps no
 * reference to it, so the choosing is left to that widget.
 */
#include "features/settings/presentation/screens/settings_bottom_links_screen.h"

#include "features/settings/presentation/widgets/bottom_bar/nav_slot_customizer.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kExplanation = QStringLiteral(
    "Choose what appears in all four slots of your bottom bar — only the Bible seal in the middle stays fixed. "
    "Tap an item to send it to the highlighted slot, drag it there, or tap and hold a slot to swap it.");

} // namespace

SettingsBottomLinksScreen::SettingsBottomLinksScreen(QPointer<Router> router, TabConfigStore &store, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsBottomLinksScreen"));
    // The column starts without a parent and joins the page's widget tree through the scaffold
    // below.
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("BottomLinksColumn"));
    auto *layout = flushColumn(column, 22);
    layout->addWidget(new KitText(kExplanation, {.font = kitFont(14.5), .colour = &AppColors::textSecondary,
                                                 .lineHeight = 1.45}));
    _customizer = new NavSlotCustomizer(store, true);
    layout->addWidget(_customizer);
    _scaffold = new DrawerUtilityScaffold(
        {.title = QStringLiteral("Customize Bottom Links"), .child = column, .router = std::move(router)});
    // Adding the scaffold to this layout makes it a child of the page, so it is deleted with the
    // page.
    auto *outer = flushColumn(this);
    outer->addWidget(_scaffold);
}

} // namespace lectorio
