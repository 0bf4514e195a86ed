#pragma once

// A recorder of the test's own in place of the platform's: a start or stop
// held until the test lets it go, or failing; the file it "records" is a
// block of bytes.

#include "platform/audio_recorder.h"
#include "utils/state_error.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

#include <qcoro/qcorosignal.h>

#include <optional>

namespace lectorio::test {

// Opens when the test lets a held start or stop go on.
class RecorderGate final : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

class ScriptedRecorder final : public AudioRecorder {
public:
    // Long enough for the local backend to summarize.
    static inline const QByteArray kRecordedBytes = QByteArray(2048, 'a');

    QCoro::Task<> start(QString path) override
    {
        ++starts;
        _path = path;
        if (holdStart)
            co_await qCoro(&startGate, &RecorderGate::opened);
        ++startsLetGo;
        if (failStart)
            throw StateError(QStringLiteral("no input"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(kRecordedBytes);
        _recording = true;
    }

    QCoro::Task<std::optional<QString>> stop() override
    {
        ++stops;
        if (holdStop)
            co_await qCoro(&stopGate, &RecorderGate::opened);
        if (failStop)
            throw StateError(QStringLiteral("the encoder broke"));
        if (!_recording)
            co_return std::nullopt;
        _recording = false;
        co_return _path;
    }

    void cancel() override
    {
        if (!_recording)
            return;
        _recording = false;
        QFile::remove(_path);
    }

    [[nodiscard]] bool isRecording() const override { return _recording; }
    [[nodiscard]] bool canRecord() const override { return true; }
    [[nodiscard]] qint64 durationMs() const override { return 0; }
    [[nodiscard]] const QString &path() const { return _path; }

    bool holdStart = false;
    bool failStart = false;
    bool holdStop = false;
    bool failStop = false;
    int starts = 0;
    int startsLetGo = 0;
    int stops = 0;
    RecorderGate startGate;
    RecorderGate stopGate;

private:
    QString _path;
    bool _recording = false;
};

} // namespace lectorio::test
