#pragma once

// Cards in one to four equal columns by the width at hand, each exactly one
// cell high; a short last row keeps the column width.

#include <QList>
#include <QMargins>
#include <QWidget>

namespace lectorio {

class AnalyzeCardGrid final : public QWidget {
    Q_OBJECT
public:
    AnalyzeCardGrid(int cellHeight, QList<QWidget *> children, QMargins inset, int minCellWidth, int gap,
                    QWidget *parent = nullptr);

    // ⌊(available + gap) / (minCellWidth + gap)⌋, clamped to 1 … 4.
    [[nodiscard]] static int columnsFor(int availableWidth, int minCellWidth, int gap);
    [[nodiscard]] int columns() const;
    [[nodiscard]] const QList<QWidget *> &cards() const { return _cards; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int columnsAt(int width) const;
    void place();

    int _cellHeight;
    QList<QWidget *> _cards;
    QMargins _inset;
    int _minCellWidth;
    int _gap;
};

} // namespace lectorio
