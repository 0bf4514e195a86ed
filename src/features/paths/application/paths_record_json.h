#pragma once

// The records the paths and the trivia game keep and sync, as JSON objects:
// a record lists its fields once, under their keys in the order they are
// written, and the same list reads them back.

#include "utils/json.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace lectorio {

// A stored text read as a JSON object: none for empty text, and unreadable
// when it is not an object at all.
struct StoredPathsObject final {
    std::optional<Json> object;
    bool unreadable = false;
};
[[nodiscard]] StoredPathsObject parseStoredPathsObject(const QString &text);

// Any JSON number under the key, truncated; 0 when missing or null; a value
// of another type throws JsonError.
[[nodiscard]] qint64 pathsRecordNumber(const Json &object, std::string_view key);

// One field read back: missing or null leaves the default; a value of
// another type throws JsonError.
void readPathsField(const Json &object, std::string_view key, int &value);
void readPathsField(const Json &object, std::string_view key, qint64 &value);
void readPathsField(const Json &object, std::string_view key, bool &value);
// Only the list's strings are kept.
void readPathsField(const Json &object, std::string_view key, QStringList &value);

// `Record::fields(record, visit)` visits each field with its key, in order.
template <typename Record> [[nodiscard]] Json pathsRecordJson(const Record &record)
{
    Json out = Json::object();
    Record::fields(record, [&out](std::string_view key, const auto &value) { out[std::string(key)] = value; });
    return out;
}

template <typename Record> [[nodiscard]] Record pathsRecordFromJson(const Json &object, std::string_view what)
{
    json::requireObject(object, what);
    Record out;
    Record::fields(out, [&object](std::string_view key, auto &value) { readPathsField(object, key, value); });
    return out;
}

// The object's records by key, in its order, appended; returns how many
// could not be read (those are skipped).
template <typename Record> int appendPathsRecords(const Json &object, QList<QPair<QString, Record>> &records)
{
    int skipped = 0;
    for (auto it = object.begin(); it != object.end(); ++it) {
        try {
            records.append({QString::fromStdString(it.key()), Record::fromJson(it.value())});
        } catch (const JsonError &) {
            ++skipped;
        }
    }
    return skipped;
}

template <typename Record> [[nodiscard]] Json pathsRecordsJson(const QList<QPair<QString, Record>> &records)
{
    Json object = Json::object();
    for (const auto &[key, record] : records)
        object[key.toStdString()] = record.toJson();
    return object;
}

} // namespace lectorio
