#pragma once

// The settings page's interface rows: colour theme, keeping the screen on,
// the bottom bar's edge, its links and when the menu bar hides.

#include "services/settings/reading_preferences_store.h"
#include "theme/bible_theme_palette.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class NavigationPreferencesStore;
class Router;
class SettingsRow;
class SettingsToggleRow;
class ThemeSwatch;

// Asks for a menu-bar mode; none when dismissed.
using HideMenuPicker = std::function<QCoro::Task<std::optional<HideMenuBarMode>>(QPointer<QWidget>, HideMenuBarMode)>;

class SettingsInterfaceSection final : public QWidget {
    Q_OBJECT
public:
    SettingsInterfaceSection(ReadingPreferencesStore &reading, NavigationPreferencesStore &navigation,
                             QPointer<Router> router, QWidget *parent = nullptr);

    // The built-in palette of the stored theme id, else the first ("light").
    [[nodiscard]] static const BibleThemePalette &currentPalette(const ReadingPreferencesStore &store);

    [[nodiscard]] ThemeSwatch *themeSwatch() const { return _swatch; }
    [[nodiscard]] SettingsRow *themeRow() const { return _themeRow; }
    [[nodiscard]] SettingsToggleRow *keepScreenOnRow() const { return _keepScreenOn; }
    [[nodiscard]] SettingsToggleRow *attachBarRow() const { return _attachBar; }
    [[nodiscard]] SettingsRow *bottomLinksRow() const { return _bottomLinks; }
    [[nodiscard]] SettingsRow *hideMenuRow() const { return _hideMenu; }

    // Opens the picker and stores the mode it answers.
    QCoro::Task<> showHideMenuPicker();
    void setHideMenuPickerForTesting(HideMenuPicker picker) { _picker = std::move(picker); }

private:
    void refresh();
    void replaceSwatch();

    ReadingPreferencesStore &_reading;
    NavigationPreferencesStore &_navigation;
    HideMenuPicker _picker;
    QWidget *_swatchHolder;
    ThemeSwatch *_swatch = nullptr;
    SettingsRow *_themeRow;
    SettingsToggleRow *_keepScreenOn;
    SettingsToggleRow *_attachBar;
    SettingsRow *_bottomLinks;
    SettingsRow *_hideMenu;
};

// The three modes in a sheet from the bottom, the current one checked.
QCoro::Task<std::optional<HideMenuBarMode>> pickHideMenuMode(QPointer<QWidget> context, HideMenuBarMode current);

} // namespace lectorio
