/*
 * Decodes a chunked request body with a small state machine that can stop and resume at any byte.
 * feed() adds the new bytes to what is pending and runs step() until a final state is reached or
 * nothing more can be done with the bytes at hand. The steps go Size, Data, DataEnd and back to
 * Size, until a chunk of size zero leads to Trailer and its blank line to Done.
 */
#include "chunked_body.h"

#include <cctype>

namespace lectorio::local {
namespace {

// A size or trailer line longer than this is not a client we serve.
constexpr qsizetype kMaxChunkLine = 4096;

// Hex digits only: no sign, no "0x" (which the number reader would take).
bool isHexNumber(const QByteArray &digits)
{
    // Fifteen hex digits are 60 bits, so the value always fits a signed 64-bit integer and the
    // conversion in step() needs no overflow check.
    if (digits.isEmpty() || digits.size() > 15)
        return false;
    for (const char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

ChunkedBody::State ChunkedBody::feed(const QByteArray &bytes)
{
    // Done, Malformed and TooLarge are final: later bytes are dropped without being stored.
    if (_state != State::NeedMore)
        return _state;
    _pending.append(bytes);
    while (_state == State::NeedMore) {
        const qsizetype before = _offset;
        const Step stepBefore = _step;
        _state = step();
        // Stop once a round neither consumed bytes nor changed step. With 3 of a chunk's 5 bytes
        // pending, one round takes the 3, the next takes none and ends the loop.
        if (_state == State::NeedMore && before == _offset && stepBefore == _step)
            break;
    }
    // Drop what was consumed, so the pending bytes stay small.
    _pending.remove(0, _offset);
    _offset = 0;
    return _state;
}

ChunkedBody::State ChunkedBody::step()
{
    const qsizetype available = _pending.size() - _offset;
    // Gives 1 with the line taken, 0 when its end has not arrived yet, and -1 when it is too long,
    // even if no line end has been seen.
    auto takeLine = [&](QByteArray &line) {
        const qsizetype end = _pending.indexOf("\r\n", _offset);
        if (end < 0)
            return available > kMaxChunkLine ? -1 : 0;
        if (end - _offset > kMaxChunkLine)
            return -1;
        line = _pending.mid(_offset, end - _offset);
        _offset = end + 2;
        return 1;
    };
    switch (_step) {
    case Step::Size: {
        QByteArray line;
        const int got = takeLine(line);
        if (got <= 0)
            return got < 0 ? State::Malformed : State::NeedMore;
        const qsizetype semicolon = line.indexOf(';');
        // Anything after a semicolon is a chunk extension and is ignored: "1a;x=y" is a chunk of
        // 26 bytes.
        const QByteArray digits = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
        if (!isHexNumber(digits))
            return State::Malformed;
        const qint64 size = digits.toLongLong(nullptr, 16);
        // Checked on the announced size, before its data is taken. With a limit of 10 and 8 bytes
        // decoded, a chunk of 2 passes and one of 3 is TooLarge. Subtracting keeps a huge size
        // from overflowing a sum.
        if (size > _maxBytes - _body.size())
            return State::TooLarge;
        _chunkLeft = qsizetype(size);
        _step = size == 0 ? Step::Trailer : Step::Data;
        return State::NeedMore;
    }
    case Step::Data: {
        const qsizetype take = std::min(_chunkLeft, available);
        _body.append(_pending.constData() + _offset, take);
        _offset += take;
        _chunkLeft -= take;
        if (_chunkLeft == 0)
            _step = Step::DataEnd;
        return State::NeedMore;
    }
    case Step::DataEnd:
        if (available < 2)
            return State::NeedMore;
        // The line end after the data is not part of the chunk's size, so it must be there and is
        // skipped apart.
        if (_pending.at(_offset) != '\r' || _pending.at(_offset + 1) != '\n')
            return State::Malformed;
        _offset += 2;
        _step = Step::Size;
        return State::NeedMore;
    case Step::Trailer: {
        QByteArray line;
        const int got = takeLine(line);
        if (got <= 0)
            return got < 0 ? State::Malformed : State::NeedMore;
        // Trailer fields are read and thrown away; only the blank line ends the body.
        return line.isEmpty() ? State::Done : State::NeedMore;
    }
    }
    return State::Malformed;
}

} // namespace lectorio::local
