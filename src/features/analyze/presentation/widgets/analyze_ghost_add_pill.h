#pragma once

// The dashed "add a passage" pill under the picker; the band of 24 above and
// below it answers a tap as well.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class AnalyzeGhostAddPill final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kBand = 24;

    AnalyzeGhostAddPill(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    // The pill inside its band.
    [[nodiscard]] QRectF pillRect() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool pressed) override;

private:
    QString _label;
};

} // namespace lectorio
