#pragma once

// A row of small rounded squares, one per hue: the swatches of the hub's cards and rows.

#include "features/analyze/application/analysis_activity_history.h"
#include "features/analyze/application/analyze_enums.h"

#include <QList>
#include <QWidget>

namespace lectorio {

// The hue of each share, in order.
[[nodiscard]] QList<AnalyzeHue> huesOfShares(const QList<ThemeShare> &shares);

class AnalyzeHueSquares final : public QWidget {
    Q_OBJECT
public:
    // `gap` between squares, and before the first too when `leadingGap`; squares of `side` (9 on cards and rows).
    AnalyzeHueSquares(QList<AnalyzeHue> hues, int gap, bool leadingGap = false, int side = 9, QWidget *parent = nullptr);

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
