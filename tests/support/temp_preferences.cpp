/*
 * Construction and reopen() both open the same database file and install the store as the
 * instance.
 */
#include "support/temp_preferences.h"

namespace lectorio::test {

TempPreferences::TempPreferences() { reopen(); }

TempPreferences::~TempPreferences()
{
    // A different store installed since then stays in place.
    if (PreferenceStore::hasInstance() && &PreferenceStore::instance() == _store.get())
        PreferenceStore::setInstance(nullptr);
}

QString TempPreferences::path() const { return _dir.filePath(QStringLiteral("preferences.sqlite")); }

void TempPreferences::reopen()
{
    // The old store goes first, so the two never hold the file at once.
    _store.reset();
    _store = PreferenceStore::open(path());
    PreferenceStore::setInstance(_store.get());
}

} // namespace lectorio::test
