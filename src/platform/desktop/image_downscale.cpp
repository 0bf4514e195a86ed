#include "platform/desktop/image_downscale.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace lectorio {

QByteArray scaledPngAtWidth(const QByteArray &bytes, int width)
{
    QByteArray png;
    {
        QBuffer input;
        input.setData(bytes);
        input.open(QIODevice::ReadOnly);
        QImageReader reader(&input);
        const QSize size = reader.size();
        if (size.isValid() && size.width() > 0 && width > 0) {
            const int height = std::max(1, int(qRound64(double(size.height()) * width / size.width())));
            reader.setScaledSize(QSize(width, height));
        }
        const QImage frame = reader.read();
        if (!frame.isNull()) {
            QBuffer output(&png);
            output.open(QIODevice::WriteOnly);
            frame.save(&output, "PNG");
        }
    }
    return png.isEmpty() ? bytes : png;
}

} // namespace lectorio
