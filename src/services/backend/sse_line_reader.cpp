/*
 * Collects chunks in _pending, cuts them at each line feed and lets take() pick out the payloads.
 * The unfinished rest waits for the next feed() or for finish(). After an overflow both return
 * nothing.
 */
#include "services/backend/sse_line_reader.h"

namespace lectorio {

QList<QByteArray> SseLineReader::feed(const QByteArray &chunk)
{
    QList<QByteArray> out;
    if (_overflowed)
        return out;
    _pending.append(chunk);
    qsizetype start = 0;
    // The first search skips bytes already scanned: if "data: a" was pending, it starts at index
    // 7.
    for (qsizetype end = _pending.indexOf('\n', _searched); end >= 0; end = _pending.indexOf('\n', start)) {
        take(_pending.mid(start, end - start), out);
        start = end + 1;
    }
    _pending.remove(0, start);
    _searched = _pending.size();
    // Measures only the unfinished rest; payloads this chunk completed are still returned.
    if (_pending.size() > _maxLineBytes) {
        _overflowed = true;
        _pending.clear();
        _pending.squeeze();
    }
    return out;
}

QList<QByteArray> SseLineReader::finish()
{
    QList<QByteArray> out;
    if (!_overflowed)
        take(_pending, out);
    _pending.clear();
    _searched = 0;
    return out;
}

void SseLineReader::take(const QByteArray &line, QList<QByteArray> &out)
{
    // Also removes the carriage return of a CRLF line end.
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith("data:"))
        return;
    const QByteArray payload = trimmed.mid(5).trimmed();
    if (!payload.isEmpty())
        out.append(payload);
}

} // namespace lectorio
