#pragma once

// Decodes a request body sent with "Transfer-Encoding: chunked", piece by
// piece as it arrives, within a size limit.

#include <QByteArray>

namespace lectorio::local {

class ChunkedBody final {
public:
    enum class State { NeedMore, Done, Malformed, TooLarge };

    explicit ChunkedBody(qsizetype maxBytes) : _maxBytes(maxBytes) {}

    // Takes the next bytes of the connection; once Done, bytes after the body are ignored.
    State feed(const QByteArray &bytes);
    // The decoded data so far; moved out with takeBody.
    [[nodiscard]] qsizetype size() const { return _body.size(); }
    [[nodiscard]] QByteArray takeBody() { return std::move(_body); }

private:
    enum class Step { Size, Data, DataEnd, Trailer };
    State step();

    qsizetype _maxBytes;
    QByteArray _pending;
    qsizetype _offset = 0;
    QByteArray _body;
    Step _step = Step::Size;
    qsizetype _chunkLeft = 0;
    State _state = State::NeedMore;
};

} // namespace lectorio::local
