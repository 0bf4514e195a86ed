#pragma once

// The small rounded squares, one per hue, that the hub's cards and rows show
// as swatches of an analysis.

#include "features/analyze/application/analysis_activity_history.h"
#include "features/analyze/application/analyze_enums.h"

#include <QList>
#include <QPointF>
#include <QWidget>

class QPainter;

namespace lectorio {

// The hue of each share, in order.
[[nodiscard]] QList<AnalyzeHue> huesOfShares(const QList<ThemeShare> &shares);

inline constexpr int kAnalyzeHueSquare = 9;

// The width the squares take with `gap` between them, and before the first too when `leadingGap`.
[[nodiscard]] int analyzeHueSquaresWidth(qsizetype count, int gap, bool leadingGap = false,
                                         int side = kAnalyzeHueSquare);
// Squares of `side`, corner radius 3, from the top left `at`.
void paintAnalyzeHueSquares(QPainter &painter, QPointF at, const QList<AnalyzeHue> &hues, int gap,
                            bool leadingGap = false, int side = kAnalyzeHueSquare);

// The squares as a widget of their own size, for pages laid out with layouts.
class AnalyzeHueSquares final : public QWidget {
    Q_OBJECT
public:
    AnalyzeHueSquares(QList<AnalyzeHue> hues, int gap, bool leadingGap = false, int side = kAnalyzeHueSquare,
                      QWidget *parent = nullptr);

    [[nodiscard]] const QList<AnalyzeHue> &hues() const { return _hues; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<AnalyzeHue> _hues;
    int _gap;
    bool _leadingGap;
    int _side;
};

} // namespace lectorio
