#pragma once

// The reigns of Judah and Israel and the prophets' ministries on one axis of
// years BC; prophets are drawn as outlines, kings as filled bars.

#include "models/chronology/bible_figure.h"

#include <QRectF>
#include <QWidget>

namespace lectorio {

class FigureIndex;

class SynchronismChart final : public QWidget {
    Q_OBJECT
public:
    explicit SynchronismChart(const FigureIndex &index, QWidget *parent = nullptr);

    struct Bar {
        BibleFigure figure;
        QRectF rect;
        bool hollow = false;
    };
    struct Layout {
        QList<QPair<QString, double>> laneLabels;
        QList<Bar> bars;
        QList<QPair<int, double>> axis; // label and its left
        double axisTop = 0;
        double height = 0;
    };
    [[nodiscard]] Layout layoutFor(double width) const;
    [[nodiscard]] static QString note();

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const FigureIndex &_index;
};

} // namespace lectorio
