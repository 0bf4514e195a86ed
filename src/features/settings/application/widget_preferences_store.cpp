/*
 * Raises the loaded flag first, then signals changed(), so slots see isLoaded() as true.
 */
#include "features/settings/application/widget_preferences_store.h"

namespace lectorio {

WidgetPreferencesStore::WidgetPreferencesStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> WidgetPreferencesStore::initialize()
{
    _loaded = true;
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
