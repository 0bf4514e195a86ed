#pragma once

#include <QCache>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

namespace lectorio {

// What a widget painted, kept while everything it was painted from (named by
// `key`), its size and its pixel ratio stay the same: a repaint caused from
// below, such as every step of the drifting backdrop, then costs one blit.
class KeptPicture {
public:
    void draw(QPainter &painter, const QWidget &widget, const QString &key, const std::function<void(QPainter &)> &paint);

private:
    QPixmap _pixmap;
    QString _key;
};

// What a rebuilt screen paints again the same: one picture per `key` (its size
// and pixel ratio added), shared by every widget that paints it and kept in
// `cache`, which bounds its bytes.
void drawSharedPicture(QPainter &painter, const QWidget &widget, QCache<QString, QPixmap> &cache, const QString &key,
                       const std::function<void(QPainter &)> &paint);

// The part of a picture's key that names colours.
[[nodiscard]] QString colourKey(std::initializer_list<QColor> colours);

} // namespace lectorio
