#pragma once

// A filled rounded rectangle in one colour: a legend's square, a tradition's
// bar beside a title.

#include <QColor>
#include <QWidget>

namespace lectorio {

class ColourBlock final : public QWidget {
    Q_OBJECT
public:
    ColourBlock(QColor colour, QSize size, double radius, QWidget *parent = nullptr);

    [[nodiscard]] const QColor &colour() const { return _colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _colour;
    double _radius;
};

} // namespace lectorio
