#pragma once

// Where a drop cap paragraph painted on a plain ground put its ink: the
// right edge of the cap's gold and the first column each line's text starts
// at, faint antialiased edges included. The ground is white under dark text
// and black under light text.

#include "shared/widgets/text/drop_cap_paragraph.h"
#include "shared/widgets/text/kit_text.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace lectorio::test {

inline bool isCapGold(const QColor &pixel)
{
    return pixel.hsvSaturation() > 30 && pixel.hue() >= 25 && pixel.hue() <= 55;
}

// Off the ground by more than a faint edge, and not the cap's gold.
inline bool isTextInk(const QColor &pixel, const QColor &ground = Qt::white)
{
    return std::max({std::abs(pixel.red() - ground.red()), std::abs(pixel.green() - ground.green()),
                     std::abs(pixel.blue() - ground.blue())})
               > 40
           && !isCapGold(pixel);
}

struct DropCapPicture {
    QImage image;
    QColor ground;
};

inline DropCapPicture paintedOnGround(DropCapParagraph &paragraph)
{
    const QColor text = paragraph.style().textColour ? paragraph.style().textColour() : QColor(Qt::black);
    DropCapPicture picture{QImage(paragraph.size(), QImage::Format_RGB32), text.lightnessF() > 0.5 ? Qt::black : Qt::white};
    picture.image.fill(picture.ground);
    paragraph.render(&picture.image, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// The rightmost column of the cap's gold, or -1.
inline int capInkRight(const QImage &picture)
{
    int right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = picture.width() - 1; x > right; --x)
            if (isCapGold(picture.pixelColor(x, y))) {
                right = x;
                break;
            }
    return right;
}

// The leftmost column of text ink within the band of the line (0 the first)
// at the paragraph's pitch, or -1.
inline int lineInkLeft(const QImage &picture, double pitch, int line, const QColor &ground = Qt::white)
{
    const int top = std::max(0, int(line * pitch) + 1);
    const int bottom = std::min(picture.height(), int((line + 1) * pitch) - 1);
    for (int x = 0; x < picture.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (isTextInk(picture.pixelColor(x, y), ground))
                return x;
    return -1;
}

inline int lineInkLeft(const DropCapPicture &picture, double pitch, int line)
{
    return lineInkLeft(picture.image, pitch, line, picture.ground);
}

inline double linePitch(const DropCapParagraph &paragraph)
{
    return fontPixelSize(paragraph.style().text) * paragraph.style().lineHeight;
}

// The clear pixels between the cap's ink and the line's first letter.
inline int gapAfterCap(const QImage &picture, double pitch, int line, const QColor &ground = Qt::white)
{
    return lineInkLeft(picture, pitch, line, ground) - capInkRight(picture) - 1;
}

inline int gapAfterCap(const DropCapPicture &picture, double pitch, int line)
{
    return gapAfterCap(picture.image, pitch, line, picture.ground);
}

} // namespace lectorio::test
