#pragma once

// The picture of a tab's hero header: the image covering the box, or the
// primary gradient when there is no image.

#include "shared/widgets/effects/kept_picture.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace lectorio {

// Where a covering image that is taller than the box stands in it.
enum class HeroAnchor { top, centre };

void paintHeroPicture(QPainter &painter, const QRectF &box, const QImage &picture,
                      HeroAnchor anchor = HeroAnchor::top);
// The scrim over a hero's picture: a fade from `top` at its top edge to `bottom` at its bottom edge.
void paintHeroScrim(QPainter &painter, const QRectF &box, const QColor &top, const QColor &bottom);

// A hero's picture file, decoded when a paint first needs it and let go of
// by `release` (a hero releases it while hidden): a page left behind keeps
// what it painted, not a full-size picture of several megabytes.
class HeroPictureFile final {
public:
    explicit HeroPictureFile(QString path = {});

    void setPath(const QString &path);
    [[nodiscard]] const QString &path() const { return _path; }
    // The file holds a picture the program can read; reads its header only.
    [[nodiscard]] bool exists() const;
    // Null when the file is missing or unreadable.
    [[nodiscard]] const QImage &image();
    [[nodiscard]] bool isDecoded() const { return _decoded; }
    void release();

private:
    QString _path;
    QImage _image;
    bool _decoded = false;
};

// A hero's backdrop: its picture under a scrim from `top` to `bottom`, painted
// once for each size and kept, so the picture is decoded only for a new size.
class HeroBackdrop final {
public:
    HeroBackdrop(QString path, QColor top, QColor bottom);

    void paint(QPainter &painter, const QWidget &widget);
    [[nodiscard]] HeroPictureFile &picture() { return _picture; }
    [[nodiscard]] const HeroPictureFile &picture() const { return _picture; }

private:
    HeroPictureFile _picture;
    QColor _top;
    QColor _bottom;
    KeptPicture _kept;
};

} // namespace lectorio
