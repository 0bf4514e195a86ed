#pragma once

#include <QByteArray>

#include <stdexcept>

namespace lectorio {

// Data that is not gzip, or is cut short.
class GzipFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The decompressed bytes of gzip data (RFC 1952); members written one after
// another come out joined. Throws GzipFormatError on malformed data.
[[nodiscard]] QByteArray gunzip(const QByteArray &data);

} // namespace lectorio
