#pragma once

// A small pill that starts an AI analysis: a sparkle and a label inside a
// spinning spectrum ring.

#include "shared/widgets/gestures/tap_surface.h"

#include <functional>

namespace lectorio {

class AnimationController;

class AiSynthButton final : public TapSurface {
    Q_OBJECT
public:
    AiSynthButton(QString label, bool emphasized, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] bool isSpinning() const;
    // The ring's rotation in turns.
    [[nodiscard]] double spin() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _emphasized;
    AnimationController *_spin;
};

} // namespace lectorio
