#pragma once

#include "services/downloads/download_caps.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace lectorio {

// Data that is not gzip, or is cut short.
class GzipFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Unpacked data past the caller's bound: a gzip bomb or the wrong file.
class GzipTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gzip data (RFC 1952) unpacked as it arrives, in steps of at most 64 KB
// handed to the sink; members written one after another come out joined.
// Throws GzipFormatError on malformed data and GzipTooLarge once more than
// maxBytes came out.
class GzipInflater final {
public:
    using Sink = std::function<void(const QByteArray &plain)>;

    GzipInflater(qint64 maxBytes, Sink sink);
    ~GzipInflater();
    GzipInflater(const GzipInflater &) = delete;
    GzipInflater &operator=(const GzipInflater &) = delete;

    void feed(const QByteArray &compressed);
    // Throws GzipFormatError unless the data ended where a member ends.
    void finish();
    [[nodiscard]] qint64 unpackedBytes() const { return _out; }

private:
    // One call of the decoder into a fresh step of output: its status and
    // how much came out.
    std::pair<int, qsizetype> step();

    struct Stream;
    std::unique_ptr<Stream> _stream;
    qint64 _max;
    Sink _sink;
    qint64 _out = 0;
    bool _sawHeader = false;
    QByteArray _head;
    bool _ended = false;
};

// The decompressed bytes of gzip data, at most maxBytes of them.
[[nodiscard]] QByteArray gunzip(const QByteArray &data, qint64 maxBytes = kJsonContentCap);

} // namespace lectorio
