// Tab selection, the account menu's choices and the slot holds of the scaffold.

#include "shared/app/app_services.h"
#include "shared/navigation/app_router_transitions.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/nav_location_memory.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/navigation/nav_entries.h"
#include "shared/widgets/navigation/nav_slot_flight.h"
#include "shared/widgets/navigation/nav_slot_quick_swap.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "utils/async.h"

#include <QPointer>

namespace lectorio {

// No entry is the beginning of another, so the table's order does not affect the answer.
// "/letters/12" gives 3, while "/settings" gives 0; a page that should select no tab needs the
// override of -1 in selectedIndex().
int TabScaffold::_indexForLocation(const QString &location)
{
    static constexpr std::pair<const char *, int> kPrefixes[] = {
        {"/devotional", 7}, {"/topics", 5},      {"/hymns", 1},     {"/analyze", 8},
        {"/bible", 2},      {"/letters", 3},     {"/library", 4},   {"/confessions", 6},
        {"/councils", 11},  {"/journal", 9},     {"/lexicon", 10},  {"/paths", 12},
    };
    for (const auto &[prefix, index] : kPrefixes)
        if (location.startsWith(QLatin1String(prefix)))
            return index;
    return 0;
}

void TabScaffold::_onItemTapped(int tabIndex)
{
    const QString root = tabRootPath(tabIndex);
    const std::optional<QString> last = NavLocationMemory::instance().lastFor(tabIndex);
    // The tab of the page shown, or of the page it was opened over, starts again at its root.
    const bool inTab = tabIndex == _indexForLocation(location()) || tabIndex == _indexForLocation(tabLocation());
    // A remembered location equal to the root needs no second step.
    if (!inTab && last && *last != root)
        _restoreTab(root, *last);
    else
        _navigateTo(root);
}

void TabScaffold::_restoreTab(const QString &root, const QString &last)
{
    DrawerAnimationStore::instance().closeDrawer();
    // The root goes in first and the remembered page is pushed over it later, so going back leads
    // to the tab's root and tabLocation() still names this tab.
    _router.go(root);
    QPointer<Router> router(&_router);
    deferCall(&_router, [router, last] {
        if (router)
            router->push(last);
    });
}

void TabScaffold::_navigateTo(const QString &root)
{
    DrawerAnimationStore::instance().closeDrawer();
    _router.go(root);
}

void TabScaffold::onUtilityAction(DesktopUtilityAction action)
{
    // These pages are pushed, not gone to, so the page the user came from stays beneath them.
    switch (action) {
    case DesktopUtilityAction::settings:
        _router.push(QStringLiteral("/settings"));
        break;
    case DesktopUtilityAction::readingText:
        _router.push(QStringLiteral("/settings/reading"));
        break;
    case DesktopUtilityAction::marks:
        _router.push(QStringLiteral("/highlights"));
        break;
    case DesktopUtilityAction::account:
        _router.push(QStringLiteral("/account"));
        break;
    case DesktopUtilityAction::auth:
        // One menu entry serves both ways: without a session it opens the sign-in page, with one
        // it signs out.
        if (!_services.authStore().session())
            _router.push(QStringLiteral("/sign-in"));
        else
            startDetached(signOutThenGoToBible(&_services.authStore(), &_router));
        break;
    }
}

// A failed sign-out is logged and leaves the user where they are.
QCoro::Task<> TabScaffold::signOutThenGoToBible(QPointer<AuthStore> auth, QPointer<Router> router)
{
    // Both pointers are guarded copies held by the coroutine, which uses no scaffold and so may
    // outlive it. The router is tested after the wait because it can go away meanwhile.
    if (!auth)
        co_return;
    try {
        co_await auth->signOut();
    } catch (...) {
        logUncaught(std::current_exception());
        co_return;
    }
    if (router)
        router->go(QStringLiteral("/bible"));
}

void TabScaffold::onSlotHeld(int slot, QWidget *item)
{
    const std::optional<QRectF> anchor = windowRectOf(item);
    // Without a rectangle there is nothing to anchor the choice to.
    if (!anchor)
        return;
    TabConfigStore &config = _services.tabConfigStore();
    const QSet<int> used = config.usedTabs();
    QList<NavSlotOption> candidates;
    for (const NavSlotOption &option : navSlotOptions())
        if (!used.contains(option.tabIndex))
            candidates.append(option);
    if (candidates.isEmpty())
        return;
    // The pick arrives later, when the store or the item may be gone.
    QPointer<TabConfigStore> store(&config);
    QPointer<QWidget> view(item);
    const QRectF slotRect = *anchor;
    showNavSlotQuickSwap(slotRect, item, candidates,
                         [store, view, slotRect, slot](const NavSlotOption &option, const QRectF &from) {
                             // The store is written in the callback given to landNavSlotPick, not
                             // at the pick itself; its changed signal then refreshes the bar
                             // through refreshSlots().
                             landNavSlotPick(view, slotRect, option, from, [store, slot, option] {
                                 if (store)
                                     startDetached(store->setSlot(slot, option.tabIndex));
                             });
                         });
}

void TabScaffold::onSealHeld(QWidget *circle)
{
    QVariant extra;
    if (auto *seal = qobject_cast<CenterSealNavItem *>(circle)) {
        if (const auto origin = pushOriginRect(seal)) {
            const QRectF disc = seal->circleRect();
            // Moves the disc from the seal's coordinates to those of the origin: an origin at
            // (100, 700) and a disc at (10, 5) give (110, 705), with the disc's size kept.
            extra = QRectF(origin->topLeft() + disc.topLeft(), disc.size());
        }
    }
    // If no rectangle was found, extra stays an invalid QVariant and the page opens all the same.
    _router.push(QStringLiteral("/settings/bottom-links"), extra);
}

} // namespace lectorio
