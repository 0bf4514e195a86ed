#include "services/backend/sse_line_reader.h"

namespace lectorio {

QList<QByteArray> SseLineReader::feed(const QByteArray &chunk)
{
    _pending.append(chunk);
    QList<QByteArray> out;
    qsizetype start = 0;
    for (qsizetype end = _pending.indexOf('\n', start); end >= 0; end = _pending.indexOf('\n', start)) {
        take(_pending.mid(start, end - start), out);
        start = end + 1;
    }
    _pending.remove(0, start);
    return out;
}

QList<QByteArray> SseLineReader::finish()
{
    QList<QByteArray> out;
    take(_pending, out);
    _pending.clear();
    return out;
}

void SseLineReader::take(const QByteArray &line, QList<QByteArray> &out)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith("data:"))
        return;
    const QByteArray payload = trimmed.mid(5).trimmed();
    if (!payload.isEmpty())
        out.append(payload);
}

} // namespace lectorio
