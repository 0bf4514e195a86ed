/*
 * Keeps one choice in memory and mirrors it to the preference store, with a second flag that tells
 * a stored false from no choice at all.
 */
#include "shared/state/navigation_preferences_store.h"

#include "platform/preference_store.h"

namespace lectorio {

namespace {
const QString kAttachedKey = QStringLiteral("bottom_bar_attached_to_edge");
}

NavigationPreferencesStore::NavigationPreferencesStore(PreferenceStore &preferences, QObject *parent)
    : QObject(parent), _preferences(preferences)
{
}

QCoro::Task<> NavigationPreferencesStore::initialize()
{
    if (const auto stored = _preferences.getBool(kAttachedKey)) {
        _hasChoice = true;
        _attachedToEdge = *stored;
    }
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> NavigationPreferencesStore::setBottomBarAttachedToEdge(bool value)
{
    _hasChoice = true;
    _attachedToEdge = value;
    // Both fields are set before the signal, so a slot connected to changed already reads the new
    // value.
    _preferences.setBool(kAttachedKey, value);
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
