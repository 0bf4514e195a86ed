#pragma once

// What the three devotional stores share: the clock they read "now" from and
// the per-user key of the namespace their data was loaded for.

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

class PreferenceStore;

using DevotionalClock = std::function<QDateTime()>;

[[nodiscard]] inline DevotionalClock devotionalSystemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

// The clock the process's stores read: the system clock unless a test set
// another before they were first used.
[[nodiscard]] DevotionalClock devotionalProcessClock();
void setDevotionalProcessClock(DevotionalClock clock);

// The key UserSession::key gives for `base` while `ns` is current.
[[nodiscard]] inline QString devotionalKeyIn(const QString &base, const QString &ns)
{
    return base + QLatin1Char('_') + ns;
}

// The text under the key; a value of another kind reads as absent.
[[nodiscard]] std::optional<QString> devotionalStoredText(const PreferenceStore &prefs, const QString &key);

} // namespace lectorio
