#pragma once

// A still bar of a share: the track, and the fill over the share's width,
// both rounded; the colours are read at each paint.

#include "shared/widgets/text/kit_text.h"

#include <QString>
#include <QWidget>

namespace lectorio {

// A share in whole percent, halves away from zero: 0.125 reads "13%".
[[nodiscard]] QString devotionalPercentText(double share);

class DevotionalRatioBar final : public QWidget {
    Q_OBJECT
public:
    // value is clamped to 0..1.
    DevotionalRatioBar(double value, int height, double radius, ColourRole fill, ColourRole track,
                       QWidget *parent = nullptr);

    [[nodiscard]] double value() const { return _value; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _value;
    double _radius;
    ColourRole _fill;
    ColourRole _track;
};

} // namespace lectorio
