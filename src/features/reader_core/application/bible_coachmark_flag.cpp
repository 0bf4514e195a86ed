/*
 * Reads and writes a boolean flag in the preference store, catching standard exceptions so that
 * callers need no handling of their own.
 */
#include "features/reader_core/application/bible_coachmark_flag.h"

#include "platform/preference_store.h"

#include <QDebug>

#include <exception>

namespace lectorio {

bool BibleCoachmarkFlag::isSeen()
{
    try {
        PreferenceStore &store = PreferenceStore::instance();
        if (store.getBool(kKey).value_or(false))
            return true;
        for (const QString &key : store.keysWithPrefix(kKey + QLatin1Char('_'))) {
            // The kind is checked first, so a key with the same prefix but another type is
            // skipped.
            if (store.kindAt(key) != PreferenceKind::Boolean || !store.getBool(key).value_or(false))
                continue;
            // Later calls then stop at the device key. A failed write is caught inside, so the
            // answer remains true.
            markSeen();
            return true;
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "[BibleCoachmarkFlag] read failed:" << error.what();
    }
    return false;
}

void BibleCoachmarkFlag::markSeen()
{
    try {
        PreferenceStore::instance().setBool(kKey, true);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[BibleCoachmarkFlag] write failed:" << error.what();
    }
}

} // namespace lectorio
