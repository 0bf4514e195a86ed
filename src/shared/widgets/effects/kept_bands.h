#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;
class QRect;
class QRectF;
class QWidget;

namespace lectorio {

// What a tall widget painted, kept in bands of bounded height while everything
// it was painted from (named by `key`), its size and its pixel ratio stay the
// same. A band is made when a paint first shows it, so no paint pays for the
// whole widget; `paint` is given the band's rect to paint what falls in it.
class KeptBands {
public:
    void draw(QPainter &painter, const QWidget &widget, const QRect &exposed, const QString &key,
              const std::function<void(QPainter &, const QRectF &band)> &paint);

private:
    QList<QPixmap> _bands;
    QString _key;
    QSize _pixels;
    qreal _ratio = 0.0;
};

} // namespace lectorio
