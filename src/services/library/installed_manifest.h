#pragma once

// The manifest of one kind of installed content: entries in the preference
// store under one key, read at start entry by entry, rebased, pruned of
// entries whose files are gone, and saved whole after every change.

#include "platform/preference_store.h"
#include "services/downloads/stored_manifest.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

namespace lectorio {

template <typename Entry> class InstalledManifest {
public:
    InstalledManifest(QString key, QString anchor) : _key(std::move(key)), _anchor(std::move(anchor)) {}

    [[nodiscard]] const QString &key() const { return _key; }
    [[nodiscard]] const QList<Entry> &entries() const { return _entries; }

    [[nodiscard]] std::optional<Entry> find(const QString &id) const
    {
        for (const Entry &entry : _entries)
            if (entry.id == id)
                return entry;
        return std::nullopt;
    }

    // Loads the stored entries. An entry that does not read is logged and
    // left out, the stored text kept first (keepUnreadableManifest); entries
    // `isPresent` denies are dropped. Saves when paths were rebased or
    // entries dropped. Gives the entries dropped as gone.
    QList<Entry> load(const std::function<bool(const Entry &)> &isPresent)
    {
        const StoredManifest stored = readStoredManifest(_key, _anchor);
        QList<Entry> read;
        bool unreadable = false;
        std::size_t index = 0;
        for (const Json &element : stored.entries) {
            try {
                read.push_back(Entry::fromJson(element));
            } catch (const JsonError &error) {
                qWarning("[%s] left out unreadable entry %zu: %s", qPrintable(_key), index, error.what());
                unreadable = true;
            }
            ++index;
        }
        if (unreadable)
            keepUnreadableManifest(_key, stored.text);
        QList<Entry> kept;
        QList<Entry> gone;
        for (Entry &entry : read)
            (isPresent(entry) ? kept : gone).push_back(std::move(entry));
        _entries = std::move(kept);
        if (stored.rebased || unreadable || !gone.isEmpty())
            save();
        return gone;
    }

    // Replaces the entry of the same id, or appends; `sortKey` keeps the list
    // in code-unit order of that key, else the entry keeps its place.
    void put(Entry entry, QString (*sortKey)(const Entry &) = nullptr)
    {
        for (Entry &existing : _entries) {
            if (existing.id == entry.id && !sortKey) {
                existing = std::move(entry);
                return;
            }
        }
        _entries.removeIf([&](const Entry &e) { return e.id == entry.id; });
        _entries.push_back(std::move(entry));
        if (sortKey)
            std::stable_sort(_entries.begin(), _entries.end(),
                             [sortKey](const Entry &a, const Entry &b) { return sortKey(a) < sortKey(b); });
    }

    // True when an entry of that id was there.
    bool remove(const QString &id) { return _entries.removeIf([&](const Entry &e) { return e.id == id; }) > 0; }

    // Throws PreferenceError when the store refuses.
    void save() const { PreferenceStore::instance().setString(_key, json::dump(json::toJsonArray(_entries))); }

    void clear() { _entries.clear(); }

    // Empties the manifest and saves it; a refused save is logged, the
    // manifest stays empty in memory.
    void clearAndSave()
    {
        _entries.clear();
        try {
            save();
        } catch (const std::exception &error) {
            qWarning("[%s] emptied manifest not saved: %s", qPrintable(_key), error.what());
        }
    }

private:
    QString _key;
    QString _anchor;
    QList<Entry> _entries;
};

} // namespace lectorio
