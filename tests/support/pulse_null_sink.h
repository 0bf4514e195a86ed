#pragma once

// A private PulseAudio server with one null sink for the playback tests:
// its own runtime folder and socket, no system configuration, stopped when
// the object goes. Works as root without a desktop session.

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lectorio::test {

class PulseNullSink final {
public:
    // A sine source gives the recording tests an input to record.
    enum class Source { none, sine };
    explicit PulseNullSink(Source source = Source::none);
    ~PulseNullSink();
    PulseNullSink(const PulseNullSink &) = delete;
    PulseNullSink &operator=(const PulseNullSink &) = delete;

    // Empty when the server runs; otherwise why it does not.
    [[nodiscard]] const QString &unavailable() const { return _unavailable; }
    // "unix:" and the socket, for PULSE_SERVER.
    [[nodiscard]] QString serverAddress() const;

private:
    QTemporaryDir _dir;
    QProcess _server;
    QString _unavailable;
};

struct ChildRun {
    int exitCode = -1;
    QString output;
};

// Runs this test executable as "--child ARGS" playing on the given sound
// server, without a session bus, for at most a minute.
ChildRun runPlaybackChild(const QStringList &args, const QString &pulseServer);

// The child's report: its last line of output as a JSON object.
QJsonObject lastJsonLine(const QString &output);

} // namespace lectorio::test
