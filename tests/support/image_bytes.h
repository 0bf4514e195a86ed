#pragma once

// A picture encoded in memory, for tests that serve or store image files.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace lectorio::test {

inline QByteArray encodedImage(const QImage &image, const char *format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace lectorio::test
