#include "platform/desktop/media_audio_recorder.h"

#include "utils/state_error.h"

#include <QAudioInput>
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
        QFile::remove(path);
        _recorder.setOutputLocation(QUrl::fromLocalFile(path));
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

    QCoro::Task<std::optional<QString>> stop() override
    {
        if (_recorder.recorderState() == QMediaRecorder::StoppedState)
            co_return std::nullopt;
        QPointer<QMediaRecorder> recorder(&_recorder);
        _recorder.stop();
        while (recorder && recorder->recorderState() != QMediaRecorder::StoppedState)
            co_await qCoro(recorder.data(), &QMediaRecorder::recorderStateChanged);
        if (!recorder)
            co_return std::nullopt;
        const QString written = recorder->actualLocation().toLocalFile();
        const QString path = written.isEmpty() ? _path : written;
        if (!QFile::exists(path) || QFile(path).size() == 0)
            co_return std::nullopt;
        co_return path;
    }

    void cancel() override
    {
        if (!isRecording())
            return;
        _recorder.stop();
        const QString written = _recorder.actualLocation().toLocalFile();
        QFile::remove(written.isEmpty() ? _path : written);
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
    QMediaCaptureSession _session;
    QMediaRecorder _recorder;
    std::unique_ptr<QAudioInput> _input;
    QString _path;
};

} // namespace

std::unique_ptr<AudioRecorder> createMediaAudioRecorder() { return std::make_unique<MediaAudioRecorder>(); }

} // namespace lectorio
