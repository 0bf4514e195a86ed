/*
 * Emits changed only when the flag really flips.
 */
#include "shared/state/reading_mode_store.h"

namespace lectorio {

void ReadingModeStore::setActive(bool value)
{
    if (value == _active)
        return;
    _active = value;
    Q_EMIT changed();
}

} // namespace lectorio
