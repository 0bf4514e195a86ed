#pragma once

#include "models/catalog/confession_catalog_entry.h"
#include "models/confessions/confession_document.h"
#include "services/downloads/unavailable_reason.h"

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

    // How a part's download ended: done, or why not (no reason: a failure of
    // another kind, which `cause` names).
    struct PartDownload {
        bool done = false;
        std::optional<UnavailableReason> reason;
        QString cause;

        // What a user is told of `what` ("this text") when it was not done; empty when it was.
        [[nodiscard]] QString sentence(const QString &what) const;
    };
    // Whether the text can be had at all: built in, installed, or offered by
    // the catalogue as it was last read (unknown until read, or why its read failed); why not, else none.
    [[nodiscard]] static std::optional<UnavailableReason> textUnavailable(const QString &documentId);
    // The same for the narration, which needs a text with sections to narrate.
    [[nodiscard]] static std::optional<UnavailableReason> narrationUnavailable(const ConfessionDocument &document);

    // Makes the text offline; never throws.
    QCoro::Task<PartDownload> installText(QString documentId,
                                          std::optional<ConfessionCatalogEntry> entry = std::nullopt);
    // True when the text is offline afterwards; never throws.
    QCoro::Task<bool> ensureTextInstalled(QString documentId, std::optional<ConfessionCatalogEntry> entry = std::nullopt);
    // Installs the entry's text again; failures reach the caller.
    QCoro::Task<> downloadTextOnly(ConfessionCatalogEntry entry);
    // Makes the text offline, then downloads the narration; never throws.
    QCoro::Task<PartDownload> downloadAudio(QString documentId, Progress onProgress = {},
                                            std::optional<ConfessionCatalogEntry> entry = std::nullopt);
    // The same, true when the narration is offline afterwards.
    QCoro::Task<bool> downloadAudioOnly(QString documentId, Progress onProgress = {},
                                        std::optional<ConfessionCatalogEntry> entry = std::nullopt);
    // Only installed text is removed; built-in text stays.
    QCoro::Task<> removeText(QString documentId);
    QCoro::Task<> removeAudio(QString documentId);

private:
    ConfessionOfflinePackService() = default;
};

} // namespace lectorio
