#pragma once

// An icon in its colour on a square or circle of that colour at 16 %.

#include <QColor>
#include <QString>
#include <QWidget>

namespace lectorio {

class TopicTintBadge final : public QWidget {
public:
    // A corner radius of half the size draws a circle.
    TopicTintBadge(QColor colour, const QString &icon, int size, double iconSize, double radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _colour;
    double _radius;
};

} // namespace lectorio
