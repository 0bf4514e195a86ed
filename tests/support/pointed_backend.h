#pragma once

// The program's backend pointed at a test server for a scope, and a small
// JPEG for the server to hand out as a portrait.

#include "support/image_bytes.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QUrl>

namespace lectorio::test {

inline QByteArray smallJpeg()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x40, 0x20));
    return encodedImage(image, "JPG");
}

// Points the program's backend at the server for the test's length.
class PointedBackend {
public:
    explicit PointedBackend(const QUrl &url) : _previous(qgetenv("SUPABASE_URL"))
    {
        qputenv("SUPABASE_URL", url.toString().toUtf8());
    }
    ~PointedBackend() { qputenv("SUPABASE_URL", _previous); }
    PointedBackend(const PointedBackend &) = delete;
    PointedBackend &operator=(const PointedBackend &) = delete;

private:
    QByteArray _previous;
};

} // namespace lectorio::test
