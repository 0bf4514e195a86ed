#pragma once

#include "models/letters/downloaded_letter_audio.h"
#include "models/letters/letter_body.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

template <typename T> class SharedTask;

// One narration clip: "<body id>/<section id>.<n>.mp3", n from 1 in each section.
struct LetterClip {
    QString path;
    // The last segment of the path: the clip's file name in the body's folder.
    [[nodiscard]] QString file() const;
};

// The narration of letter bodies: one clip per paragraph in the public
// bucket "letter-audio", downloaded into "letter_audio_downloads/<body id>/".
class LetterAudioDownloadService final {
public:
    using Progress = std::function<void(double fraction)>;

    static const QString kBucket;
    static const QString kFolder;

    [[nodiscard]] static LetterAudioDownloadService &instance();

    // The clips in queue order; none when the body's id or a section's id
    // cannot name a file (isSafeFileSegment).
    [[nodiscard]] static QList<LetterClip> _clips(const LetterBody &body);
    // The clip's public address, every segment percent-encoded.
    [[nodiscard]] static QString publicAddress(const LetterClip &clip);
    // documents/letter_audio_downloads/<body id>, not created.
    [[nodiscard]] static QString bodyFolder(const QString &bodyId);

    // One source per clip: its local file when the body's narration is
    // recorded and the file exists, else its public address.
    QCoro::Task<QStringList> resolveQueue(LetterBody body);
    // Fetches the clips not yet on disk, six at a time, and records the
    // narration when every clip is there. None when the backend is not
    // configured, the body has no clips or any clip failed. A call for a
    // body whose download runs waits for that one and gives its result.
    QCoro::Task<std::optional<DownloadedLetterAudio>> download(LetterBody body, qint64 nowMs = 0,
                                                               Progress onProgress = {});
    // Why the body's last download gave none: the first clip's failure, or
    // none (no server, no clips, nothing failed).
    [[nodiscard]] std::exception_ptr lastFailure(const QString &bodyId) const { return _failures.value(bodyId); }
    // Removes the body's folder (only inside the narration folder) and its record.
    QCoro::Task<> deleteAudio(QString bodyId);

private:
    LetterAudioDownloadService() = default;
    static QCoro::Task<std::optional<DownloadedLetterAudio>> _downloadUnshared(LetterBody body, qint64 nowMs,
                                                                               Progress onProgress);
    static QCoro::Task<std::optional<DownloadedLetterAudio>> _runShared(LetterAudioDownloadService *self, QString bodyId,
                                                                        LetterBody body, qint64 nowMs,
                                                                        Progress onProgress);

    QHash<QString, std::shared_ptr<SharedTask<std::optional<DownloadedLetterAudio>>>> _running;
    QHash<QString, std::exception_ptr> _failures;
};

} // namespace lectorio
