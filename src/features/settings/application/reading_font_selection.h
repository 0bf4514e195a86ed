#pragma once

#include <QString>

namespace lectorio {

class ReadingPreferencesStore;

// Stores the family, then a weight it offers when the stored one is not;
// both writes start without waiting for each other.
void selectReadingFont(ReadingPreferencesStore &store, const QString &family);

} // namespace lectorio
