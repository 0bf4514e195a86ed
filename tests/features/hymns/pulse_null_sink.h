#pragma once

// A private PulseAudio server with one null sink for the playback tests:
// its own runtime folder and socket, no system configuration, stopped when
// the object goes. Works as root without a desktop session.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace lectorio::test {

class PulseNullSink final {
public:
    PulseNullSink();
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

} // namespace lectorio::test
