/*
 * Paints a hero's picture, or a gradient in its place, and a scrim over it. HeroPictureFile
 * decodes its file on the first call of image() and remembers the result until release() or a new
 * path. HeroBackdrop joins the two paint functions in a callback that fills its kept picture.
 */
#include "shared/widgets/images/hero_picture.h"

#include "theme/app_colors.h"

#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace lectorio {

void paintHeroPicture(QPainter &painter, const QRectF &box, const QImage &picture, HeroAnchor anchor)
{
    if (picture.isNull()) {
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, AppColors::primaryDark());
        fill.setColorAt(1, AppColors::primary());
        painter.fillRect(box, fill);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The larger ratio covers both sides: a 400x300 picture in an 800x200 box has ratios 2 and
    // 0.67, so it is drawn at 800x600. The overflow is not clipped here; that is left to the
    // painter's clip.
    const double scale = std::max(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF drawn(picture.width() * scale, picture.height() * scale);
    const double top = anchor == HeroAnchor::centre ? box.top() + (box.height() - drawn.height()) / 2 : box.top();
    painter.drawImage(QRectF(QPointF(box.left() + (box.width() - drawn.width()) / 2, top), drawn), picture);
}

void paintHeroScrim(QPainter &painter, const QRectF &box, const QColor &top, const QColor &bottom)
{
    QLinearGradient scrim(box.topLeft(), box.bottomLeft());
    scrim.setColorAt(0, top);
    scrim.setColorAt(1, bottom);
    painter.fillRect(box, scrim);
}

HeroPictureFile::HeroPictureFile(QString path) : _path(std::move(path)) {}

void HeroPictureFile::setPath(const QString &path)
{
    if (path == _path)
        return;
    _path = path;
    release();
}

bool HeroPictureFile::exists() const
{
    if (_decoded)
        return !_image.isNull();
    QImageReader reader(_path);
    return reader.canRead();
}

const QImage &HeroPictureFile::image()
{
    if (!_decoded) {
        _image = _path.isEmpty() ? QImage() : QImage(_path);
        // Set after a failed read too, so a missing file is not tried again at each paint.
        _decoded = true;
    }
    return _image;
}

void HeroPictureFile::release()
{
    _image = QImage();
    _decoded = false;
}

HeroBackdrop::HeroBackdrop(QString path, QColor top, QColor bottom)
    : _picture(std::move(path)), _top(top), _bottom(bottom)
{
}

void HeroBackdrop::paint(QPainter &painter, const QWidget &widget)
{
    // image() is called inside the callback, so decoding waits until the backdrop has to be
    // painted anew.
    _kept.draw(painter, widget, _picture.path(), [this, &widget](QPainter &into) {
        const QRectF box(widget.rect());
        paintHeroPicture(into, box, _picture.image());
        paintHeroScrim(into, box, _top, _bottom);
    });
}

} // namespace lectorio
