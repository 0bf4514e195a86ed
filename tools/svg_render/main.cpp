// Renders an SVG drawing of ours to a picture, PNG or JPEG by the output's
// suffix: svg_render IN.svg OUT.png SIZE, square, or WIDTHxHEIGHT.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Exits with 2 for a wrong argument count, 1 when the drawing or size is unusable or the picture
// cannot be written, and 0 on success.
int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: svg_render IN.svg OUT.png SIZE|WIDTHxHEIGHT\n");
        return 2;
    }
    // Must be set before the application object is built, which picks its platform then; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    const QList<QByteArray> sides = QByteArray(argv[3]).split('x');
    // toInt() gives 0 for text that is no number, so "800x" is refused below, while "512" gives
    // 512 by 512.
    const int width = sides.value(0).toInt();
    const int height = sides.size() == 2 ? sides.value(1).toInt() : width;
    if (!renderer.isValid() || width <= 0 || height <= 0 || sides.size() > 2) {
        std::fprintf(stderr, "svg_render: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "svg_render: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
