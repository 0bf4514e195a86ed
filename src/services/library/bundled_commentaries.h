#pragma once

// The commentaries built into the program: the list the build ships in the
// assets (commentaries/bundled.json) beside their compact indexes.

#include "models/library/commentary_manifest_entry.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// The asset file a built-in entry names as "assets/..." or relative to the
// assets folder; none for a name that leaves that folder.
[[nodiscard]] std::optional<QString> builtInCommentaryFile(const QString &dataPath);

// Each listed commentary whose index is there, marked bundled, with its
// index's size; empty (and logged) when the list is missing or unreadable.
[[nodiscard]] QList<CommentaryManifestEntry> bundledCommentaries();

} // namespace lectorio
