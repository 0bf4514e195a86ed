#pragma once

// The process's resident memory as the kernel counts it, and its peak since a
// reset, for tests that hold a call to a memory bound.

#include <QByteArray>
#include <QFile>

namespace lectorio::test {

// A field of /proc/self/status in bytes; 0 where there is none.
inline qint64 processStatusBytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// How far the peak resident memory rose above what was resident when it was
// made: the peak is reset at construction.
class ResidentPeak final {
public:
    ResidentPeak()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        _reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        _start = processStatusBytes("VmRSS");
    }
    // False where the kernel refused the reset: the peak is then older.
    [[nodiscard]] bool wasReset() const { return _reset; }
    [[nodiscard]] qint64 growth() const { return processStatusBytes("VmHWM") - _start; }

private:
    bool _reset = false;
    qint64 _start = 0;
};

} // namespace lectorio::test
