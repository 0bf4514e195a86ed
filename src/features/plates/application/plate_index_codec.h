#pragma once

// The two plate files decoded from their whole text, so that a worker can
// run them: the rows of "index.json" and the caption table "captions.json".

#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>

namespace lectorio {

// The objects of "plates" (other items skipped; missing or null: none).
// Throws JsonError when the text is not an object or "plates" not an array.
[[nodiscard]] QList<Json> decodePlateIndexRows(const QString &text);
// Reference → caption: text values trimmed, blank and non-text ones dropped.
// Throws JsonError when the text is not an object.
[[nodiscard]] QHash<QString, QString> decodePlateCaptions(const QString &text);

} // namespace lectorio
