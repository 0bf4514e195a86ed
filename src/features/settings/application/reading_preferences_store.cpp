/*
 * Holds the theme id in memory and signals changed() after the state is updated, so slots read the
 * new value.
 */
#include "features/settings/application/reading_preferences_store.h"

namespace lectorio {

ReadingPreferencesStore::ReadingPreferencesStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> ReadingPreferencesStore::initialize()
{
    _loaded = true;
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setThemeId(QString id)
{
    if (id == _themeId)
        co_return;
    _themeId = std::move(id);
    Q_EMIT changed();
}

} // namespace lectorio
