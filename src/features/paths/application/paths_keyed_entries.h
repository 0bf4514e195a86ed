#pragma once

// The stores' lists of values by key, kept in insertion order.

#include <QList>
#include <QPair>
#include <QString>

namespace lectorio {

template <typename T> using PathsKeyedEntries = QList<QPair<QString, T>>;

template <typename T> [[nodiscard]] const T *findPathsEntry(const PathsKeyedEntries<T> &entries, const QString &key)
{
    for (const auto &entry : entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

// Replaces the key's value in place, or appends it.
template <typename T> void putPathsEntry(PathsKeyedEntries<T> &entries, const QString &key, T value)
{
    for (auto &entry : entries)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    entries.append({key, std::move(value)});
}

} // namespace lectorio
