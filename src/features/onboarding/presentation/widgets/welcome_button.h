#pragma once

// The welcome slides' buttons: filled, outlined and text, each with a bold
// or semi-bold label; a busy button shows a small spinner instead, the two
// cross-fading.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

class WelcomeButton final : public TapSurface {
    Q_OBJECT
public:
    enum class Kind { filled, outlined, text };

    struct Look {
        Kind kind = Kind::filled;
        double height = 48;
        double fontSize = 15;
        int weight = 700;
        // Colours read at paint time; the theme's primary and background when empty.
        std::function<QColor()> fill;
        std::function<QColor()> label;
        std::function<QColor()> outline;
        double radius = 14;
    };

    WelcomeButton(QString text, Look look, std::function<void()> onPressed, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return _text; }
    void setText(const QString &text);
    [[nodiscard]] bool isBusy() const { return _busy; }
    // Disabled: muted and refuses taps.
    void setAvailable(bool available);
    [[nodiscard]] bool isAvailable() const { return _available; }
    void setBusy(bool busy);
    // 0 while the label shows, 1 while the spinner does; between the two during the cross-fade.
    [[nodiscard]] double busyFade() const;
    // Runs the action as a tap would, when available.
    void press();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    Look _look;
    std::function<void()> _onPressed;
    bool _available = true;
    bool _busy = false;
    AnimationController *_spin;
    AnimationController *_busyFade;
};

} // namespace lectorio
