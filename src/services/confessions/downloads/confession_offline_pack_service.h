#pragma once

#include "models/catalog/confession_catalog_entry.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// Which part of a document a download button handles.
enum class ConfessionDownloadPart { audio, text };

// A confession document offline: its text (built in with its sections, or
// installed from the catalogue) and its narration.
class ConfessionOfflinePackService final {
public:
    using Progress = std::function<void(double fraction)>;

    [[nodiscard]] static ConfessionOfflinePackService &instance();

    [[nodiscard]] static bool isBuiltInText(const QString &documentId);
    [[nodiscard]] static bool isTextInstalled(const QString &documentId);
    [[nodiscard]] static bool isTextOffline(const QString &documentId);
    [[nodiscard]] static bool isAudioDownloaded(const QString &documentId);

    enum class TextInstall { offline, notOnServer, failed };
    // Whether the text is offline afterwards, and if not, whether the server
    // lacks it (a retry cannot help) or the download failed; never throws.
    QCoro::Task<TextInstall> installText(QString documentId, std::optional<ConfessionCatalogEntry> entry = std::nullopt);
    // True when the text is offline afterwards; never throws.
    QCoro::Task<bool> ensureTextInstalled(QString documentId, std::optional<ConfessionCatalogEntry> entry = std::nullopt);
    // Installs the entry's text again; failures reach the caller.
    QCoro::Task<> downloadTextOnly(ConfessionCatalogEntry entry);
    // Makes the text offline, then downloads the narration; never throws.
    QCoro::Task<bool> downloadAudioOnly(QString documentId, Progress onProgress = {},
                                        std::optional<ConfessionCatalogEntry> entry = std::nullopt);
    // Only installed text is removed; built-in text stays.
    QCoro::Task<> removeText(QString documentId);
    QCoro::Task<> removeAudio(QString documentId);

private:
    ConfessionOfflinePackService() = default;
};

} // namespace lectorio
