#pragma once

// One passage of an era page: "chapter · verses" and the title on the left,
// the date on the right; the whole row opens the passage.

#include "models/chronology/pericope.h"

#include "shared/widgets/gestures/tap_surface.h"

#include <functional>

namespace lectorio {

class EraPassageRow final : public TapSurface {
    Q_OBJECT
public:
    EraPassageRow(Pericope pericope, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const Pericope &pericope() const { return _pericope; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Pericope _pericope;
};

} // namespace lectorio
