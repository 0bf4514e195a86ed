#pragma once

// The pill at the top of a hymn's toaster card that opens the now-playing
// screen: an up arrow that hops three times when first shown, and the label.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class AnimationController;

class HymnToasterExpandHandle final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kNudgeMs = 900;

    HymnToasterExpandHandle(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool nudgeStarted() const { return _nudgeStarted; }
    // How far the arrow is raised now, in pixels.
    [[nodiscard]] double arrowLift() const;
    // The lift at a value of the nudge's run, 0..1.
    [[nodiscard]] static double arrowLiftAt(double value);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    AnimationController *_nudge;
    bool _nudgeStarted = false;
};

} // namespace lectorio
