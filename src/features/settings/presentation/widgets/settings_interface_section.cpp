/*
 * Builds a column of five settings rows over two preference stores and keeps them in step with
 * what is stored. A tap or switch starts a detached task that writes to a store; the store's
 * changed signal then leads to refresh(), which reads the values back into the rows. The theme
 * swatch is a widget of its own inside a fixed holder, replaced only when the palette differs. The
 * menu-bar row goes through an exchangeable picker, which by default is the option sheet at the
 * end of the file.
 */
#include "features/settings/presentation/widgets/settings_interface_section.h"

#include "features/settings/application/settings_labels.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "features/settings/presentation/widgets/theme_picker_sheet.h"
#include "features/settings/presentation/widgets/theme_swatch.h"
#include "shared/navigation/router.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/sheets/option_sheet.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace lectorio {

namespace {

constexpr int kSwatchSize = 60;

} // namespace

SettingsInterfaceSection::SettingsInterfaceSection(ReadingPreferencesStore &reading,
                                                   NavigationPreferencesStore &navigation, QPointer<Router> router,
                                                   QWidget *parent)
    : QWidget(parent), _reading(reading), _navigation(navigation), _picker(&pickHideMenuMode),
      _swatchHolder(new QWidget)
{
    setObjectName(QStringLiteral("SettingsInterfaceSection"));
    _swatchHolder->setFixedSize(kSwatchSize, kSwatchSize);
    // Lets a press on the swatch go through to the row beneath it, which carries the action.
    _swatchHolder->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Must exist before replaceSwatch(), which casts the holder's layout to QHBoxLayout without a
    // check.
    new QHBoxLayout(_swatchHolder);
    _swatchHolder->layout()->setContentsMargins(0, 0, 0, 0);
    replaceSwatch();

    // The row callbacks capture guarded pointers instead of references: a QPointer turns null once
    // its object is destroyed, so a late callback can test for that.
    QPointer<ReadingPreferencesStore> store(&_reading);
    QPointer<NavigationPreferencesStore> nav(&_navigation);
    QPointer<SettingsInterfaceSection> self(this);
    _themeRow = new SettingsRow({.title = QStringLiteral("Color Theme"),
                                 .icon = QStringLiteral("palette_outlined"),
                                 .trailing = _swatchHolder,
                                 .chevron = false,
                                 .action = [self, store] { startDetached(showThemePicker(self.data(), store)); }});
    _keepScreenOn = new SettingsToggleRow({.title = QStringLiteral("Keep Screen On"),
                                           .icon = QStringLiteral("visibility_outlined"),
                                           .subtitle = QStringLiteral("Prevent screen from turning off"),
                                           .value = _reading.keepScreenOn(),
                                           .onChanged = [store](bool on) {
                                               if (store)
                                                   startDetached(store->setKeepScreenOn(on));
                                           }});
    _attachBar = new SettingsToggleRow({.title = QStringLiteral("Attach Bottom Bar to Screen Edge"),
                                        .icon = QStringLiteral("vertical_align_bottom"),
                                        .value = _navigation.isBottomBarAttachedToEdge(),
                                        .onChanged = [nav](bool on) {
                                            if (nav)
                                                startDetached(nav->setBottomBarAttachedToEdge(on));
                                        }});
    _bottomLinks = new SettingsRow({.title = QStringLiteral("Customize Bottom Links"),
                                    .icon = QStringLiteral("link"),
                                    .action = [router] {
                                        if (router)
                                            router->push(QStringLiteral("/settings/bottom-links"));
                                    }});
    _hideMenu = new SettingsRow({.title = QStringLiteral("Hide Menu Bar"),
                                 .icon = QStringLiteral("visibility_off_outlined"),
                                 .badge = hideMenuLabel(_reading.hideMenuBar()),
                                 .action = [self] {
                                     // The picker runs as a member coroutine, so the section has
                                     // to be alive when it starts.
                                     if (self)
                                         startDetached(self->showHideMenuPicker());
                                 }});
    auto *layout = flushColumn(this, 0);
    for (QWidget *row : {static_cast<QWidget *>(_themeRow), static_cast<QWidget *>(_keepScreenOn),
                         static_cast<QWidget *>(_attachBar), static_cast<QWidget *>(_bottomLinks),
                         static_cast<QWidget *>(_hideMenu)})
        layout->addWidget(row);
    // Either store triggers the same refresh(), which reads both, so it doesn't matter which one
    // changed.
    connect(&_reading, &ReadingPreferencesStore::changed, this, &SettingsInterfaceSection::refresh);
    connect(&_navigation, &NavigationPreferencesStore::changed, this, &SettingsInterfaceSection::refresh);
}

// Returns a reference into the list of BibleThemePalette::all(), not a copy. An unknown theme id
// falls back to the first entry, so that list must not be empty.
const BibleThemePalette &SettingsInterfaceSection::currentPalette(const ReadingPreferencesStore &store)
{
    const QList<BibleThemePalette> &palettes = BibleThemePalette::all();
    for (const BibleThemePalette &palette : palettes)
        if (palette.id == store.themeId())
            return palette;
    return palettes.first();
}

void SettingsInterfaceSection::replaceSwatch()
{
    const BibleThemePalette &palette = currentPalette(_reading);
    // The changed signal also arrives for preferences that have nothing to do with the theme;
    // comparing ids keeps the present swatch in those cases. On the first call _swatch is null and
    // the test is skipped.
    if (_swatch && _swatch->palette().id == palette.id)
        return;
    // Stores the new swatch and yields the former one in a single step. The former one is null
    // when called from the constructor and a real widget after a theme change.
    QWidget *old = std::exchange(_swatch, new ThemeSwatch(palette, true, nullptr));
    _swatch->setFixedSize(kSwatchSize, kSwatchSize);
    _swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The swap stays within the holder, so the row keeps the same trailing widget throughout.
    replaceLayoutWidget(*static_cast<QHBoxLayout *>(_swatchHolder->layout()), old, _swatch);
}

void SettingsInterfaceSection::refresh()
{
    replaceSwatch();
    _keepScreenOn->setValue(_reading.keepScreenOn());
    _attachBar->setValue(_navigation.isBottomBarAttachedToEdge());
    _hideMenu->setBadge(hideMenuLabel(_reading.hideMenuBar()));
}

QCoro::Task<> SettingsInterfaceSection::showHideMenuPicker()
{
    // What is needed after the wait is copied into the coroutine first. The sheet can stay open
    // for long, and the section may be destroyed meanwhile; past the first co_await no member is
    // touched, only these locals.
    QPointer<ReadingPreferencesStore> store(&_reading);
    HideMenuPicker picker = _picker;
    auto asking = picker(QPointer<QWidget>(this), _reading.hideMenuBar());
    const std::optional<HideMenuBarMode> mode = co_await std::move(asking);
    // A dismissed picker gives no mode and leaves the preference as it was. The badge is not set
    // here: it follows through the store's changed signal.
    if (mode && store) {
        auto storing = store->setHideMenuBar(*mode);
        co_await std::move(storing);
    }
}

QCoro::Task<std::optional<HideMenuBarMode>> pickHideMenuMode(QPointer<QWidget> context, HideMenuBarMode current)
{
    QList<SheetOption> options;
    // Each option pairs the label the user reads with the mode's name as its value. The sheet
    // hands back that name, which is turned into a mode again below, so the visible wording can
    // change without affecting the answer.
    for (HideMenuBarMode mode : {HideMenuBarMode::never, HideMenuBarMode::onScroll, HideMenuBarMode::always})
        options.append({hideMenuLabel(mode), hideMenuBarModeName(mode)});
    auto sheet = showOptionSheet(context, QStringLiteral("Hide Menu Bar"), options, hideMenuBarModeName(current));
    const std::optional<QVariant> picked = co_await std::move(sheet);
    // An empty answer means dismissal and is passed on as such, distinct from picking the current
    // mode again.
    if (!picked)
        co_return std::nullopt;
    co_return hideMenuBarModeNamed(picked->toString());
}

} // namespace lectorio
