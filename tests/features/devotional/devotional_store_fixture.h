#pragma once

// Preferences in a temporary folder, a namespace the test switches, and a
// clock the test sets: what the devotional stores read.

#include "services/devotional/progress/devotional_store_support.h"
#include "platform/preference_store.h"
#include "services/session/user_keys.h"
#include "support/temp_preferences.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace lectorio::test {

struct DevotionalStoreFixture {
    TempPreferences prefs;
    QString ns = QStringLiteral("user_1");
    QDateTime now{QDate(2026, 6, 15), QTime(9, 30)};

    [[nodiscard]] UserKeys keys()
    {
        return UserKeys{[this]() -> PreferenceStore & { return prefs.store(); }, [this] { return ns; },
                        [this](const QString &base) { return devotionalKeyIn(base, ns); }};
    }
    [[nodiscard]] DevotionalClock clock()
    {
        return [this] { return now; };
    }
    [[nodiscard]] QString today() const { return now.date().toString(Qt::ISODate); }
    [[nodiscard]] QString dayKey(int offset) const { return now.date().addDays(offset).toString(Qt::ISODate); }
    // The stored text under `base` for the current namespace.
    [[nodiscard]] std::optional<QString> stored(const QString &base) { return prefs.store().getString(devotionalKeyIn(base, ns)); }
    // Keys that hold a value, for the current namespace.
    [[nodiscard]] QStringList storedKeys() { return prefs.store().keysWithPrefix(QStringLiteral("devotional_")); }
};

} // namespace lectorio::test
