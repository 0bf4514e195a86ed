/*
 * Compresses a whole byte array in one zlib call and returns it as a gzip stream.
 */
#pragma once

// Bytes gzip-compressed in memory, for tests that serve ".gz" files.

#include <QByteArray>

#include <zlib.h>

namespace lectorio::test {

inline QByteArray gzipped(const QByteArray &plain, int level = Z_DEFAULT_COMPRESSION)
{
    z_stream stream{};
    // Adding 16 to the window bits of 15 asks for a gzip wrapper instead of a zlib one. The bound
    // below depends on these settings, so this comes first.
    deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(plain.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace lectorio::test
