#pragma once

// A verse reference as a tappable pill: its label (never cut) and a chevron,
// tinted with the primary colour.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>

namespace lectorio {

class VerseChip final : public TapSurface {
    Q_OBJECT
public:
    VerseChip(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

} // namespace lectorio
