/*
 * Keeps the bottom bar's visibility and signals only when it flips.
 */
#include "shared/state/bottom_nav_visibility_store.h"

namespace lectorio {

void BottomNavVisibilityStore::setVisible(bool value)
{
    if (value == _visible)
        return;
    _visible = value;
    Q_EMIT changed();
}

} // namespace lectorio
