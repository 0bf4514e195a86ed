#pragma once

#include <QColor>
#include <QWidget>

namespace lectorio {

// The lexicon glyph (an aleph and an alpha) in a square, every drawn pixel in one colour.
class LexiconIcon final : public QWidget {
    Q_OBJECT
public:
    LexiconIcon(QColor color, double size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
    double _size;
};

} // namespace lectorio
