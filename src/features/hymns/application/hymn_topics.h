#pragma once

// The built-in topics a hymn is tagged with, in the order the backend lists them.

#include "models/study/topic.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Waits for the topic associations; ids without a built-in topic are skipped. Throws what the load throws.
QCoro::Task<QList<Topic>> builtInTopicsOfHymn(QString hymnId);

// A topic's colour text as opaque or explicit ARGB: "#RRGGBB" or "AARRGGBB"
// (the first "#" dropped, blanks trimmed); none for anything else.
[[nodiscard]] std::optional<quint32> parseHymnTopicHex(const QString &text);

} // namespace lectorio
