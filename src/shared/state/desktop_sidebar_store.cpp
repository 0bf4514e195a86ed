/*
 * Holds the rail's two independent flags, collapsed and force-hidden, and signals when either
 * changes. Only the collapsed flag goes through the preferences.
 */
#include "shared/state/desktop_sidebar_store.h"

#include "platform/preference_store.h"

namespace lectorio {

namespace {
const QString kCollapsedKey = QStringLiteral("desktop_sidebar_collapsed");
}

DesktopSidebarStore::DesktopSidebarStore(PreferenceStore &preferences, QObject *parent)
    : QObject(parent), _preferences(preferences)
{
}

QCoro::Task<> DesktopSidebarStore::initialize()
{
    _collapsed = _preferences.getBool(kCollapsedKey).value_or(false);
    // Sent even when the stored value equals the default, so listeners learn that loading is done.
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> DesktopSidebarStore::setCollapsed(bool value)
{
    // An unchanged value causes neither a write nor a signal.
    if (value == _collapsed)
        co_return;
    _collapsed = value;
    _preferences.setBool(kCollapsedKey, value);
    Q_EMIT changed();
}

QCoro::Task<> DesktopSidebarStore::toggleCollapsed() { return setCollapsed(!_collapsed); }

void DesktopSidebarStore::setForceHidden(bool value)
{
    if (value == _forceHidden)
        return;
    _forceHidden = value;
    Q_EMIT changed();
}

} // namespace lectorio
