#pragma once

// A painted round button: an icon (optionally with a small label over it)
// on an optional filled, outlined disc. Without an action it is disabled:
// it ignores taps and shows its disabled look. Its look and action can be
// replaced while it is shown, so a view that follows a store updates it in place.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

struct PaintedIconLook {
    QString icon;
    double iconSize = 24;
    QColor iconColour;
    std::optional<QColor> fill;
    std::optional<QColor> outline;
    // A small label drawn over the icon's centre ("15" on a replay arrow);
    // without an icon, the button's text at the icon size.
    std::optional<QString> label;
    bool mirrored = false;
    double opacity = 1.0;
    // Elevation shadow under the disc, in this colour.
    std::optional<QColor> shadow;
};

class PaintedIconButton : public TapSurface {
    Q_OBJECT
public:
    PaintedIconButton(QSize size, PaintedIconLook look, std::function<void()> action = {}, QWidget *parent = nullptr);

    void setLook(PaintedIconLook look);
    [[nodiscard]] const PaintedIconLook &look() const { return _look; }
    void setAction(std::function<void()> action);
    [[nodiscard]] bool hasAction() const { return bool(_action); }
    // Empty: no tooltip. Also the spoken label unless one is set.
    void setTip(const QString &tip);
    void setSpokenLabel(const QString &label);
    [[nodiscard]] QString spokenLabel() const { return _spoken.isEmpty() ? _tip : _spoken; }

    [[nodiscard]] QSize sizeHint() const override { return _size; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The whole button drawn at this scale about its centre.
    [[nodiscard]] virtual double paintScale() const { return 1.0; }

private:
    void _syncTip();

    QSize _size;
    PaintedIconLook _look;
    std::function<void()> _action;
    QString _tip;
    QString _spoken;
};

} // namespace lectorio
