#pragma once

// The lives from Adam to Abraham on one axis of years from creation, in the
// lanes of Genesis 5 and 11, with the flood's year marked across them.

#include "models/chronology/patriarch.h"

#include <QRectF>
#include <QWidget>

#include <optional>

namespace lectorio {

class PatriarchIndex;

class PatriarchChart final : public QWidget {
    Q_OBJECT
public:
    explicit PatriarchChart(const PatriarchIndex &index, QWidget *parent = nullptr);

    // One drawn life: its solid and hollow bars and its age label, in the widget's coordinates.
    struct Life {
        Patriarch patriarch;
        QRectF solid;
        std::optional<QRectF> outline;
        QPointF ageAt;
        QString age;
    };
    struct Layout {
        QList<QPair<QString, double>> laneLabels; // label and its top
        QList<Life> lives;
        std::optional<double> floodX;
        QList<QPair<int, double>> axis; // tick and its label's left
        double axisTop = 0;
        bool note = false;
        double height = 0;
    };
    // Nothing (no lives, height 0) when the index is not loaded or the plot is 40 px or less.
    [[nodiscard]] Layout layoutFor(double width) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const PatriarchIndex &_index;
};

} // namespace lectorio
