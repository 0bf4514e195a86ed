/*
 * Sets the loaded flag before notifying, so listeners already find isLoaded() true.
 */
#include "features/bible/application/bible_location_store.h"

namespace lectorio {

BibleLocationStore::BibleLocationStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> BibleLocationStore::initialize()
{
    _loaded = true;
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
