#include "platform/desktop/media_audio_recorder.h"

#include "utils/async.h"
#include "utils/state_error.h"

#include <QAudioInput>
#include <QDebug>
#include <QFile>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorosignal.h>

#include <chrono>

namespace lectorio {
namespace {

constexpr std::chrono::seconds kStartLimit{10};

QMediaFormat journalRecordingFormat()
{
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    return format;
}

class MediaAudioRecorder final : public AudioRecorder {
public:
    MediaAudioRecorder()
    {
        _session.setRecorder(&_recorder);
        _recorder.setMediaFormat(journalRecordingFormat());
        _recorder.setAudioBitRate(64'000);
        _recorder.setAudioSampleRate(44'100);
        _recorder.setAudioChannelCount(2);
        _recorder.setQuality(QMediaRecorder::HighQuality);
        _recorder.setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
    }

    QCoro::Task<> start(QString path) override
    {
        if (isRecording())
            cancel();
        // The input is made per recording, so a device plugged in since is used.
        _input = std::make_unique<QAudioInput>(QMediaDevices::defaultAudioInput());
        _session.setAudioInput(_input.get());
        _path = path;
        // A fresh input can be left without a frame size by the FFmpeg backend
        // of Qt 6.4 when the encoder asks for it before the input's thread has
        // read its device's format: the input then spins on the first sound
        // and never hands on a frame. A second recording through the same
        // input sets the frame size again, by then from a known format.
        for (int attempt = 1;; ++attempt) {
            co_await startRecording();
            if (co_await soundCame())
                co_return;
            if (attempt == 2) {
                cancel();
                throw StateError(QStringLiteral("No sound came from the input."));
            }
            qWarning("[Recorder] no sound came within %lld s; recording again", qlonglong(kStartLimit.count()));
            removeWritten(co_await stopped());
        }
    }

    QCoro::Task<std::optional<QString>> stop() override
    {
        if (_recorder.recorderState() == QMediaRecorder::StoppedState)
            co_return std::nullopt;
        const std::optional<QString> path = co_await stopped();
        if (!path || !QFile::exists(*path) || QFile(*path).size() == 0)
            co_return std::nullopt;
        co_return path;
    }

    void cancel() override
    {
        if (!isRecording())
            return;
        _recorder.stop();
        removeWritten(writtenPath());
    }

    [[nodiscard]] bool isRecording() const override
    {
        return _recorder.recorderState() != QMediaRecorder::StoppedState;
    }

    [[nodiscard]] bool canRecord() const override
    {
        if (QMediaDevices::audioInputs().isEmpty())
            return false;
        const QMediaFormat format = journalRecordingFormat();
        return format.isSupported(QMediaFormat::Encode);
    }

    [[nodiscard]] qint64 durationMs() const override { return _recorder.duration(); }

private:
    QCoro::Task<> startRecording()
    {
        QFile::remove(_path);
        _recorder.setOutputLocation(QUrl::fromLocalFile(_path));
        QPointer<QMediaRecorder> recorder(&_recorder);
        _recorder.record();
        // The backend may report its state or its error later; an error need not change the state.
        while (recorder && recorder->error() == QMediaRecorder::NoError
               && recorder->recorderState() != QMediaRecorder::RecordingState) {
            const auto changed = co_await qCoro(recorder.data(), &QMediaRecorder::recorderStateChanged, kStartLimit);
            if (!changed)
                break;
        }
        if (!recorder || recorder->recorderState() != QMediaRecorder::RecordingState
            || recorder->error() != QMediaRecorder::NoError) {
            const QString reason = recorder ? recorder->errorString() : QString();
            if (recorder)
                cancel();
            throw StateError(reason.isEmpty() ? QStringLiteral("The recorder did not start.") : reason);
        }
    }

    // True once the recording holds sound, false when none came within the start limit.
    QCoro::Task<bool> soundCame()
    {
        QPointer<QMediaRecorder> recorder(&_recorder);
        // The duration changes with every frame: a signal awaited on its own
        // could resume this twice, so a change is passed on once.
        detail::Signal sounded;
        QObject::connect(&_recorder, &QMediaRecorder::durationChanged, &sounded, [&sounded](qint64 duration) {
            if (duration > 0)
                sounded.fire();
        });
        QObject::connect(&_recorder, &QMediaRecorder::recorderStateChanged, &sounded, &detail::Signal::fire);
        if (_recorder.duration() <= 0)
            co_await detail::firedOrTimedOut(&sounded, kStartLimit);
        co_return recorder && recorder->recorderState() == QMediaRecorder::RecordingState && recorder->duration() > 0;
    }

    // Stops the recording and gives the file it wrote; none when the recorder went meanwhile.
    QCoro::Task<std::optional<QString>> stopped()
    {
        QPointer<QMediaRecorder> recorder(&_recorder);
        _recorder.stop();
        while (recorder && recorder->recorderState() != QMediaRecorder::StoppedState)
            co_await qCoro(recorder.data(), &QMediaRecorder::recorderStateChanged);
        if (!recorder)
            co_return std::nullopt;
        co_return writtenPath();
    }

    [[nodiscard]] QString writtenPath() const
    {
        const QString written = _recorder.actualLocation().toLocalFile();
        return written.isEmpty() ? _path : written;
    }

    static void removeWritten(const std::optional<QString> &path)
    {
        if (path)
            QFile::remove(*path);
    }

    QMediaCaptureSession _session;
    QMediaRecorder _recorder;
    std::unique_ptr<QAudioInput> _input;
    QString _path;
};

} // namespace

std::unique_ptr<AudioRecorder> createMediaAudioRecorder() { return std::make_unique<MediaAudioRecorder>(); }

} // namespace lectorio
