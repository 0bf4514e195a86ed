/*
 * Fills a settings page with one row per entry of keyboardShortcuts(), in the table's order. The
 * rows are made once, in the constructor, so a page already built does not follow later changes to
 * the table.
 */
#include "features/settings/presentation/screens/settings_keyboard_screen.h"

#include "features/settings/presentation/widgets/settings_rows.h"
#include "shared/desktop/keyboard_shortcuts.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

SettingsKeyboardScreen::SettingsKeyboardScreen(QPointer<Router> router, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsKeyboardScreen"));
    auto *column = new QWidget;
    auto *layout = flushColumn(column, 0);
    for (const KeyboardShortcut &shortcut : keyboardShortcuts()) {
        const QString keys = keysText(shortcut);
        // The same strings go into the list and onto the screen, so rows() can answer without
        // searching the widgets.
        _rows.append({shortcut.description, keys});
        // Wrapping is off to keep a key combination on one line.
        auto *value = new KitText(keys, {.font = kitFont(14, 600), .colour = &AppColors::textSecondary, .wrap = false});
        layout->addWidget(new SettingsRow({.title = shortcut.description, .trailing = value, .chevron = false}));
    }
    layout->addSpacing(24);
    // Kept as a local because no other method needs it; the page's layout takes it as a child.
    auto *scaffold = new DrawerUtilityScaffold(
        {.title = QStringLiteral("Keyboard Shortcuts"), .child = column, .router = std::move(router)});
    auto *page = flushColumn(this);
    page->addWidget(scaffold);
}

} // namespace lectorio
