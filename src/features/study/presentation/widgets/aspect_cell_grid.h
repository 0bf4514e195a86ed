#pragma once

// Cells in a fixed number of equal columns, each a fixed ratio of width to
// height, with gaps between rows and columns; its height follows its width.

#include <QList>
#include <QWidget>

namespace lectorio {

class AspectCellGrid final : public QWidget {
    Q_OBJECT
public:
    struct Shape {
        int columns = 6;
        double rowGap = 8;
        double columnGap = 8;
        double aspect = 1.0; // width / height
    };

    AspectCellGrid(Shape shape, QList<QWidget *> cells, QWidget *parent = nullptr);

    [[nodiscard]] const QList<QWidget *> &cells() const { return _cells; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] int rowCount() const;
    // The height of the first rows at the grid's width, their gaps between them.
    [[nodiscard]] int heightOfRows(int rows) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] double cellWidth(int width) const;
    void placeCells();

    Shape _shape;
    QList<QWidget *> _cells;
};

} // namespace lectorio
