#pragma once

// The small round trailing control of a translation row: a progress ring
// (indeterminate at 0) or an icon, with a tooltip; the download controls
// decide what it shows and what a tap does.

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/text/kit_text.h"

#include <optional>

namespace lectorio {

class AnimationController;

class DownloadControlFace : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kSide = 36;

    explicit DownloadControlFace(std::function<void()> onTap, QWidget *parent = nullptr);

    // A ring of the fraction; none or 0 spins.
    void showRing(double fraction, bool tappable);
    void showIcon(const QString &name, ColourRole colour);
    void showNothing();
    void setTip(const QString &tip);

    [[nodiscard]] bool showsRing() const { return _ring; }
    [[nodiscard]] double ringFraction() const { return _fraction; }
    [[nodiscard]] const QString &iconName() const { return _icon; }
    [[nodiscard]] QColor iconColour() const { return _colour ? _colour() : QColor(); }
    [[nodiscard]] QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _ring = false;
    double _fraction = 0;
    QString _icon;
    ColourRole _colour;
    AnimationController *_spin;
};

} // namespace lectorio
