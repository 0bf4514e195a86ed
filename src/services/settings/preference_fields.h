#pragma once

// Loads and stores one field of a settings holder under a preference key, so
// that a store names each setting once (key and member) instead of spelling
// out the read, the compare, the write and the notification for each.

#include "platform/preference_store.h"

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>

namespace lectorio {

namespace preference_fields {

inline std::optional<bool> read(const QString &key, bool *) { return PreferenceStore::instance().getBool(key); }
inline std::optional<double> read(const QString &key, double *) { return PreferenceStore::instance().getDouble(key); }
inline std::optional<QString> read(const QString &key, QString *) { return PreferenceStore::instance().getString(key); }
inline std::optional<int> read(const QString &key, int *)
{
    if (const std::optional<qint64> stored = PreferenceStore::instance().getInt(key))
        return static_cast<int>(*stored);
    return std::nullopt;
}

inline void write(const QString &key, bool value) { PreferenceStore::instance().setBool(key, value); }
inline void write(const QString &key, int value) { PreferenceStore::instance().setInt(key, value); }
inline void write(const QString &key, double value) { PreferenceStore::instance().setDouble(key, value); }
inline void write(const QString &key, const QString &value) { PreferenceStore::instance().setString(key, value); }

} // namespace preference_fields

// The stored value, when there is one; the field keeps its value otherwise.
template <class Owner, class T> void loadPreference(const QString &key, Owner &owner, T Owner::*field)
{
    if (std::optional<T> stored = preference_fields::read(key, static_cast<T *>(nullptr)))
        owner.*field = std::move(*stored);
}

// Sets the field and stores it; false, storing nothing, when it already held the value.
template <class Owner, class T>
bool storePreference(const QString &key, Owner &owner, T Owner::*field, std::type_identity_t<T> value)
{
    if (owner.*field == value)
        return false;
    owner.*field = std::move(value);
    preference_fields::write(key, owner.*field);
    return true;
}

} // namespace lectorio
