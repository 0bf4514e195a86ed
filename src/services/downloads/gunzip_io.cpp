#include "services/downloads/gunzip_io.h"

#include <zlib.h>

#include <string>

namespace lectorio {
namespace {

// Adds 16 to the window bits: zlib reads the gzip header and trailer.
constexpr int kGzipWindow = 15 + 16;

class Inflater final {
public:
    Inflater()
    {
        if (inflateInit2(&_stream, kGzipWindow) != Z_OK)
            throw GzipFormatError("cannot start the gzip decoder");
    }
    ~Inflater() { inflateEnd(&_stream); }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    z_stream &stream() { return _stream; }

private:
    z_stream _stream{};
};

} // namespace

QByteArray gunzip(const QByteArray &data)
{
    if (data.size() < 2 || static_cast<unsigned char>(data[0]) != 0x1F || static_cast<unsigned char>(data[1]) != 0x8B)
        throw GzipFormatError("not gzip data");
    Inflater inflater;
    z_stream &stream = inflater.stream();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    QByteArray out;
    char buffer[64 * 1024];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            throw GzipFormatError(std::string("malformed gzip data: ") + (stream.msg ? stream.msg : "truncated"));
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0)
                return out;
            // Another member follows.
            if (inflateReset(&stream) != Z_OK)
                throw GzipFormatError("malformed gzip data");
            continue;
        }
        if (stream.avail_in == 0 && stream.avail_out != 0)
            throw GzipFormatError("malformed gzip data: truncated");
    }
}

} // namespace lectorio
