/*
 * Keeps the motion switch in memory and mirrors it to the preference store. Loading and setting
 * both mark the value as loaded, so a late load cannot overwrite a choice already made. Standard
 * exceptions from the store are logged and the value in memory stays in force.
 */
#include "features/living_scene/application/living_scene_settings.h"

#include "platform/preference_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

#include <exception>

namespace lectorio {

LivingSceneSettings::LivingSceneSettings(PreferenceStore *store, QObject *parent) : QObject(parent), _store(store) {}

LivingSceneSettings &LivingSceneSettings::instance()
{
    // The application owns the object; the QPointer turns null when it is destroyed, so a later
    // call builds a new one.
    static QPointer<LivingSceneSettings> settings;
    if (!settings)
        settings = new LivingSceneSettings(nullptr, QCoreApplication::instance());
    return *settings;
}

PreferenceStore *LivingSceneSettings::_preferences() const
{
    if (_store)
        return _store;
    // Looked up on each call, so a store created later is still found.
    return PreferenceStore::hasInstance() ? &PreferenceStore::instance() : nullptr;
}

void LivingSceneSettings::load()
{
    if (_loaded)
        return;
    // Set before the read, so a failed read is not repeated.
    _loaded = true;
    bool stored = true;
    try {
        if (PreferenceStore *store = _preferences())
            stored = store->getBool(kMotionKey).value_or(true);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[living-scene] motion setting unreadable, kept as it is:" << error.what();
        return;
    }
    if (stored == _motionEnabled)
        return;
    _motionEnabled = stored;
    Q_EMIT changed();
}

void LivingSceneSettings::setMotionEnabled(bool enabled)
{
    _loaded = true;
    if (enabled != _motionEnabled) {
        _motionEnabled = enabled;
        Q_EMIT changed();
    }
    // Stored even when the value is unchanged, so choosing the default is recorded too.
    try {
        if (PreferenceStore *store = _preferences())
            store->setBool(kMotionKey, enabled);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[living-scene] could not store the motion setting:" << error.what();
    }
}

} // namespace lectorio
