/*
 * Starts the store's writes for a newly chosen font family and, where needed, its weight.
 */
#include "features/settings/application/reading_font_selection.h"

#include "constants/reading_fonts.h"
#include "services/settings/reading_preferences_store.h"
#include "utils/async.h"

namespace lectorio {

void selectReadingFont(ReadingPreferencesStore &store, const QString &family)
{
    startDetached(store.setFontFamily(family));
    // Asks about the passed family, so the answer does not depend on the first write having
    // finished.
    const int weight = nearestSupportedWeight(family, store.fontWeight());
    if (weight != store.fontWeight())
        startDetached(store.setFontWeight(weight));
}

} // namespace lectorio
