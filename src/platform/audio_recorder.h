#pragma once

// The platform's sound recorder: one recording at a time into a file, in the
// one format the journal keeps (MPEG-4 audio with AAC-LC, 64,000 bit/s,
// 44,100 Hz, two channels). QtCore types only; the desktop implementation
// lives in platform/desktop/.

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class AudioRecorder {
public:
    virtual ~AudioRecorder() = default;

    // Starts recording into the file (a running recording is cancelled
    // first); completes once it records, throws when it cannot start.
    virtual QCoro::Task<> start(QString path) = 0;
    // The finished file, none when nothing was recorded.
    virtual QCoro::Task<std::optional<QString>> stop() = 0;
    // Ends a running recording and removes its file; nothing otherwise.
    virtual void cancel() = 0;
    [[nodiscard]] virtual bool isRecording() const = 0;
    // An input device exists and the media backend encodes the format.
    [[nodiscard]] virtual bool canRecord() const = 0;
    // How long the running recording is.
    [[nodiscard]] virtual qint64 durationMs() const = 0;
};

} // namespace lectorio
