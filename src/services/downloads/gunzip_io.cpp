/*
 * Compressed chunks are pushed through one zlib stream that lives as long as the inflater, and
 * each piece of output goes to the sink as soon as it is produced. Feeding may be repeated with
 * chunks split anywhere; a single finish afterwards drains the decoder and tells a complete end
 * from a truncated one. The one-shot function runs the same sequence over a buffer in memory.
 */
#include "services/downloads/gunzip_io.h"

#include <zlib.h>

#include <string>

namespace lectorio {
namespace {

// Adds 16 to the window bits: zlib reads the gzip header and trailer.
constexpr int kGzipWindow = 15 + 16;
constexpr int kInflateStep = 64 * 1024;

} // namespace

struct GzipInflater::Stream {
    // Zeroed because inflateInit2 reads the allocator fields, where null selects zlib's defaults.
    z_stream z{};
};

GzipInflater::GzipInflater(qint64 maxBytes, Sink sink)
    : _stream(std::make_unique<Stream>()), _max(maxBytes), _sink(std::move(sink))
{
    if (inflateInit2(&_stream->z, kGzipWindow) != Z_OK)
        throw GzipFormatError("cannot start the gzip decoder");
}

GzipInflater::~GzipInflater() { inflateEnd(&_stream->z); }

void GzipInflater::feed(const QByteArray &compressed)
{
    // The two bytes may arrive in separate chunks, so they are gathered in _head until both are
    // there.
    if (!_sawHeader) {
        // The magic bytes are checked before anything is unpacked.
        _head += compressed.left(2 - _head.size());
        if (_head.size() == 2) {
            if (quint8(_head[0]) != 0x1F || quint8(_head[1]) != 0x8B)
                throw GzipFormatError("not gzip data");
            _sawHeader = true;
        }
    }
    z_stream &z = _stream->z;
    // The cast only satisfies zlib's non-const field; inflate does not write to its input.
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    z.avail_in = uInt(compressed.size());
    while (z.avail_in > 0) {
        // Reset only when more input exists, so data ending exactly at a member's end stays marked
        // as ended.
        if (_ended) {
            // Another member follows.
            if (inflateReset(&z) != Z_OK)
                throw GzipFormatError("malformed gzip data");
            _ended = false;
        }
        const auto [status, produced] = step();
        // No progress is possible without more input, so looping on would never end.
        if (status == Z_BUF_ERROR && produced == 0)
            break;
    }
}

void GzipInflater::finish()
{
    // Empty input, or a single byte, ends up here.
    if (!_sawHeader)
        throw GzipFormatError("not gzip data");
    // Output still held in the decoder comes out first.
    while (!_ended) {
        _stream->z.next_in = nullptr;
        _stream->z.avail_in = 0;
        const auto [status, produced] = step();
        // No input is left, so a step that yields nothing before the member's end means the data
        // was cut short.
        if (!_ended && produced == 0)
            throw GzipFormatError("malformed gzip data: truncated");
    }
}

std::pair<int, qsizetype> GzipInflater::step()
{
    z_stream &z = _stream->z;
    QByteArray buffer(kInflateStep, Qt::Uninitialized);
    z.next_out = reinterpret_cast<Bytef *>(buffer.data());
    z.avail_out = uInt(buffer.size());
    const int status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        throw GzipFormatError(std::string("malformed gzip data: ") + (z.msg ? z.msg : "unreadable"));
    // If 60,000 of the 65,536 bytes stay free, 5,536 were produced.
    const qsizetype produced = buffer.size() - qsizetype(z.avail_out);
    _out += produced;
    // Tested before the sink is called, so the sink never receives more than _max bytes in total;
    // exactly _max is accepted.
    if (_out > _max)
        throw GzipTooLarge("unpacked data larger than " + std::to_string(_max) + " bytes");
    if (produced > 0) {
        buffer.truncate(produced);
        _sink(buffer);
    }
    if (status == Z_STREAM_END)
        _ended = true;
    return {status, produced};
}

QByteArray gunzip(const QByteArray &data, qint64 maxBytes)
{
    QByteArray out;
    GzipInflater inflater(maxBytes, [&out](const QByteArray &plain) { out.append(plain); });
    inflater.feed(data);
    inflater.finish();
    return out;
}

} // namespace lectorio
