#pragma once

// The records of a device-wide download list, one per id in the order of
// first download (a replaced record keeps its place), read from and written
// to one preference key as a JSON array.

#include "services/library/stored_record_list.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

namespace lectorio {

// Record has `id`, `static fromJson(const Json &)` and `toJson()`.
template <typename Record> class KeyedRecordList {
public:
    [[nodiscard]] const QList<Record> &records() const { return _records; }
    [[nodiscard]] bool contains(const QString &id) const { return indexOf(id) >= 0; }
    [[nodiscard]] std::optional<Record> byId(const QString &id) const
    {
        const qsizetype at = indexOf(id);
        return at < 0 ? std::nullopt : std::optional<Record>(_records[at]);
    }

    // Adds the readable records under key (see readStoredRecordList).
    void read(PreferenceStore &prefs, const QString &key)
    {
        readStoredRecordList(prefs, key, [this](const Json &element) { upsert(Record::fromJson(element)); });
    }
    void upsert(Record record)
    {
        const qsizetype at = indexOf(record.id);
        if (at < 0)
            _records.push_back(std::move(record));
        else
            _records[at] = std::move(record);
    }
    // Whether a record was removed.
    bool remove(const QString &id)
    {
        const qsizetype at = indexOf(id);
        if (at < 0)
            return false;
        _records.removeAt(at);
        return true;
    }
    void clear() { _records.clear(); }
    [[nodiscard]] QString toJsonText() const
    {
        Json list = Json::array();
        for (const Record &record : _records)
            list.push_back(record.toJson());
        return json::dump(list);
    }

private:
    [[nodiscard]] qsizetype indexOf(const QString &id) const
    {
        const auto it = std::find_if(_records.cbegin(), _records.cend(), [&id](const Record &r) { return r.id == id; });
        return it == _records.cend() ? -1 : qsizetype(it - _records.cbegin());
    }

    QList<Record> _records;
};

} // namespace lectorio
