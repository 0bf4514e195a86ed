#pragma once

// The session's full-width filled button ("Continue", "Done"): the primary
// colour with page-coloured text, the surface with muted text while off.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>

namespace lectorio {

class DevotionalPillButton final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 50;
    DevotionalPillButton(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isOn() const { return isTappable(); }
    void setOn(bool on);
    [[nodiscard]] QSize sizeHint() const override { return {240, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

} // namespace lectorio
