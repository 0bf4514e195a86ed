#pragma once

#include "models/confessions/confession_document.h"
#include "models/confessions/downloaded_confession_audio.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

template <typename T> class SharedTask;

// What the narration player plays for a document: one entry per section, a
// local file or a public address.
struct ConfessionAudioQueue {
    bool modern = false;
    QStringList urls;
};

// The narration of confession documents: one recording per section (and one
// in the modern wording) in the public bucket "confession-audio",
// downloaded into "confession_audio_downloads/<document id>/".
class ConfessionAudioDownloadService final {
public:
    using Progress = std::function<void(double fraction)>;

    static const QString kBucket;
    static const QString kFolder;

    [[nodiscard]] static ConfessionAudioDownloadService &instance();

    // "<doc>/<sec>.mp3" or "<doc>/modern/<sec>.mp3".
    [[nodiscard]] static QString objectPath(const QString &documentId, const QString &sectionId, bool modern);
    // The storage base, "/object/public/confession-audio/" and the object path, each id percent-encoded.
    [[nodiscard]] static QString publicAddress(const QString &documentId, const QString &sectionId, bool modern);
    // documents/confession_audio_downloads/<document id>, not created.
    [[nodiscard]] static QString documentFolder(const QString &documentId);

    QCoro::Task<ConfessionAudioQueue> resolveQueue(ConfessionDocument document, bool preferModern);
    // The recording's file when it exists; none for ids that are not one safe segment.
    QCoro::Task<std::optional<QString>> localPathIfExists(QString documentId, QString sectionId, bool modern);
    // Fetches the recordings not yet on disk, one after another, and records
    // the narration when every file is there. None when the backend is not
    // configured, the document has no sections, an id is not a safe segment
    // or any file failed. A call for a document whose download runs joins it.
    QCoro::Task<std::optional<DownloadedConfessionAudio>> download(ConfessionDocument document, qint64 downloadedAtMs,
                                                                   Progress onProgress = {});
    // Removes the document's folder (only inside the narration folder) and its record.
    QCoro::Task<> deleteAudio(QString documentId);

    [[nodiscard]] bool isDownloading(const QString &documentId) const { return _running.contains(documentId); }
    // Why the document's last download gave none: the first file's failure,
    // or none (no server, nothing to fetch, nothing failed).
    [[nodiscard]] std::exception_ptr lastFailure(const QString &documentId) const
    {
        return _failures.value(documentId);
    }

private:
    ConfessionAudioDownloadService() = default;
    static QCoro::Task<std::optional<DownloadedConfessionAudio>> _runShared(ConfessionAudioDownloadService *self,
                                                                            ConfessionDocument document,
                                                                            qint64 downloadedAtMs, Progress onProgress);
    static QCoro::Task<std::optional<DownloadedConfessionAudio>> _download(ConfessionDocument document,
                                                                           qint64 downloadedAtMs, Progress onProgress);
    static QCoro::Task<bool> _objectExists(QString address);
    static QCoro::Task<qint64> _fetch(QString address, QString file);

    QHash<QString, std::shared_ptr<SharedTask<std::optional<DownloadedConfessionAudio>>>> _running;
    QHash<QString, std::exception_ptr> _failures;
};

} // namespace lectorio
