#pragma once

// The built-in topic files: "topics/counts.json" and one
// "topics/detail/<topic id>.json" per topic. Each is read at most once per
// process (a failure is remembered too) and decoded on a worker; concurrent
// readers of one file share its read.

#include "utils/json.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// True for ids that may name an asset file: lower-case words and digits
// joined by single hyphens.
[[nodiscard]] bool isTopicAssetId(const QString &topicId);

// The decoded counts object, or none when missing or unreadable.
QCoro::Task<std::optional<Json>> offlineTopicCounts();
// The decoded detail object of the topic, or none.
QCoro::Task<std::optional<Json>> offlineTopicDetail(QString topicId);

// Topic id -> count; a real number is truncated, a value of another kind
// skipped. A value that is not an object gives an empty map.
[[nodiscard]] QHash<QString, int> offlineIntMap(const Json &value);
// Key -> list of ids as text; an entry that is not an array is skipped.
[[nodiscard]] QHash<QString, QStringList> offlineStrListMap(const Json &value);

// Reads one file of the assets by relative path; none when it cannot.
using TopicAssetReader = std::function<std::optional<QByteArray>(const QString &relativePath)>;
// Replaces the file reader (null: the built-in assets) and forgets every
// cached file.
void setTopicAssetReaderForTesting(TopicAssetReader reader);

// Decodes a topic file's text: an object, or JsonError.
[[nodiscard]] Json decodeTopicAsset(const QByteArray &bytes);

} // namespace lectorio
