#pragma once

// Stored manifests record absolute paths under the documents folder; when that
// folder moves, the paths are moved with it before the manifest is used.

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// The platform's documents folder ($LECTORIO_DOCUMENTS_DIR when set), or
// none when it gives none.
[[nodiscard]] std::optional<QString> currentDocumentsDir();

// Rebases the manifest in place onto the current documents folder; false
// when there is none or nothing changed.
bool rebaseStoredManifest(Json &manifest, const QString &anchor);

// Rewrites, in place and at any depth, every absolute file path that lies
// under a folder named anchor; true when anything changed.
bool rebaseManifestPaths(Json &value, const QString &documentsPath, const QString &anchor);

// The path from its last "/anchor/" on, moved under documentsPath.
[[nodiscard]] QString rebaseOntoDocuments(const QString &path, const QString &documentsPath, const QString &anchor);

[[nodiscard]] bool _isAbsoluteFilePath(const QString &text);

} // namespace lectorio
