#pragma once

// One commentator's line across the scope's units: a cell per unit, present
// ones in the primary colour (chapters by how much of them they treat),
// absent ones faint, and only the present ones once cells get too narrow.

#include "features/insights/application/commentary_affinity.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace lectorio {

struct AffinityStripCell final {
    int unit = 0;
    QRectF rect;
    double radius = 0;
    bool present = false;
    // Of the present colour; absent cells take the absent colour as it is.
    double opacity = 1;
    friend bool operator==(const AffinityStripCell &, const AffinityStripCell &) = default;
};

class AffinityStripPainter final {
public:
    static constexpr double kAbsentOpacity = 0.3;

    // The cells drawn for a row on a strip of that size, left to right.
    [[nodiscard]] static QList<AffinityStripCell> cells(const AffinityRow &row, bool byChapter, QSizeF size);
    static void paint(QPainter &painter, const AffinityRow &row, bool byChapter, QSizeF size, const QColor &present,
                      const QColor &absent);
};

class AffinityRowStrip final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 13;

    AffinityRowStrip(AffinityRow row, bool byChapter, QWidget *parent = nullptr);

    [[nodiscard]] const AffinityRow &row() const { return _row; }
    [[nodiscard]] bool byChapter() const { return _byChapter; }
    [[nodiscard]] QList<AffinityStripCell> cells() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const AffinityRow _row;
    const bool _byChapter;
};

} // namespace lectorio
