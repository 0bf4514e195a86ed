#pragma once

#include "models/study/topic.h"

#include <QList>

#include <span>

namespace lectorio {

// One built-in topic as the catalogue writes it.
struct BuiltInTopicRow {
    const char *id;
    const char *name;
    const char *color;
    const char *description;
    int passageCount = 0;
};

// The rows as topics, both time stamps `now`.
[[nodiscard]] QList<Topic> builtInTopicsFrom(std::span<const BuiltInTopicRow> rows, qint64 now);

[[nodiscard]] std::span<const BuiltInTopicRow> canonicalTopicRows();
[[nodiscard]] std::span<const BuiltInTopicRow> extendedTopicRows();

} // namespace lectorio
