#pragma once

// Splits a server-sent event stream into the payloads of its "data:" lines,
// whatever the chunk boundaries.

#include <QByteArray>
#include <QList>

namespace lectorio {

class SseLineReader final {
public:
    // The payloads (after "data:", trimmed, empty ones skipped) of the lines
    // this chunk completes.
    [[nodiscard]] QList<QByteArray> feed(const QByteArray &chunk);
    // The payload of a last line without its line end.
    [[nodiscard]] QList<QByteArray> finish();

private:
    static void take(const QByteArray &line, QList<QByteArray> &out);
    QByteArray _pending;
};

} // namespace lectorio
