#pragma once

#include "models/catalog/catalog_entry.h"
#include "models/commentary/commentary_patch.h"
#include "models/library/commentary_manifest_entry.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

// What the worker gets: the installed file and the patches, in version order.
struct CommentaryDiskPatch {
    QString dataPath;
    QList<CommentaryPatch> patches;
};

// Corrects installed commentaries in place when the catalogue announces a
// newer version: one "commentary-patch-v1" document per version step from
// the "patches" folder beside the work's data address, applied together on
// a worker and recorded in the manifest.
class CommentaryPatchService final {
public:
    struct Operations {
        std::function<QCoro::Task<QList<CatalogEntry>>()> fetchCatalog;
        std::function<QCoro::Task<Json>(QString url)> fetchJson;
        std::function<bool()> isConfigured;
        std::function<QCoro::Task<std::optional<qint64>>(CommentaryDiskPatch patch)> applyOnDisk;
    };

    static constexpr std::chrono::seconds kApplyLimit{90};

    [[nodiscard]] static CommentaryPatchService &instance();

    // The ids patched, in manifest order. Never fails: a work whose patches
    // do not fetch, parse or apply stays as it was, and the others go on.
    QCoro::Task<QStringList> refreshOutdatedInstalls();
    // True when patched and recorded; false when the chain was refused or the
    // application gave no result in time. Fetch and parse errors pass on.
    QCoro::Task<bool> _patchInstall(CommentaryManifestEntry entry, CatalogEntry row);

    // One JSON object read whole (status 200) and decoded.
    static QCoro::Task<Json> _fetchJson(QString url);
    // Applies every patch to the file in memory; null, with the file
    // untouched, when one does not apply. Otherwise the file is replaced in
    // one rename and its new length given. Throws when it cannot be read.
    [[nodiscard]] static std::optional<qint64> _applyPatchesOnDisk(const CommentaryDiskPatch &patch);
    // The data address up to its last "/", then "/patches/v<version>.json".
    // Throws std::invalid_argument when the address has no "/".
    [[nodiscard]] static QString patchAddress(const QString &dataUrl, int version);

    // Missing operations fall back to the defaults.
    void setOperationsForTesting(Operations operations);

private:
    CommentaryPatchService();

    Operations _operations;
};

} // namespace lectorio
