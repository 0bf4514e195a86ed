/*
 * Supplies just the constructor, which passes the parent to QObject.
 */
#include "shared/state/drawer_store.h"

namespace lectorio {

DrawerStore::DrawerStore(QObject *parent) : QObject(parent) {}

} // namespace lectorio
