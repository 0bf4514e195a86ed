/*
 * Marks the store as loaded, then notifies; the task ends without ever suspending.
 */
#include "features/bible/application/lexicon_preferences_store.h"

namespace lectorio {

LexiconPreferencesStore::LexiconPreferencesStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> LexiconPreferencesStore::initialize()
{
    _loaded = true;
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
