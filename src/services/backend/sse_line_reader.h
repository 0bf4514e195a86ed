#pragma once

// Splits a server-sent event stream into the payloads of its "data:" lines,
// whatever the chunk boundaries.

#include <QByteArray>
#include <QList>

namespace lectorio {

class SseLineReader final {
public:
    // Far above the longest line of a real stream: the journal's result event
    // carries a whole sermon's timed transcript in one line.
    static constexpr qsizetype kMaxLineBytes = 16 * 1024 * 1024;

    explicit SseLineReader(qsizetype maxLineBytes = kMaxLineBytes) : _maxLineBytes(maxLineBytes) {}

    // The payloads (after "data:", trimmed, empty ones skipped) of the lines
    // this chunk completes. Each byte is searched once.
    [[nodiscard]] QList<QByteArray> feed(const QByteArray &chunk);
    // The payload of a last line without its line end.
    [[nodiscard]] QList<QByteArray> finish();
    // A line grew past the limit: it is dropped and nothing more is read.
    [[nodiscard]] bool overflowed() const { return _overflowed; }

private:
    static void take(const QByteArray &line, QList<QByteArray> &out);
    qsizetype _maxLineBytes;
    QByteArray _pending;
    // How much of _pending is known to hold no line end.
    qsizetype _searched = 0;
    bool _overflowed = false;
};

} // namespace lectorio
