#pragma once

// A large quiz button drawn as a raised key on a darker base, which sinks
// while it is held. Without an action it is disabled and flat.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

struct QuizPushButtonOptions {
    double height = 52; // the face
    std::optional<QColor> disabledColor;       // AppColors::border
    std::optional<QColor> disabledTextColor;   // AppColors::textMuted
    std::optional<QColor> disabledBorderColor; // no outline when absent
};

class QuizPushButton final : public TapSurface {
    Q_OBJECT
public:
    static constexpr double kDepth = 5;

    QuizPushButton(QString label, QColor color, std::function<void()> onPressed, QuizPushButtonOptions options = {},
                   QWidget *parent = nullptr);

    [[nodiscard]] bool isEnabledButton() const { return _enabled; }
    [[nodiscard]] bool pressed() const { return _pressed; }
    [[nodiscard]] QString shownLabel() const { return _label.toUpper(); }
    [[nodiscard]] QColor faceColour() const;
    [[nodiscard]] QColor textColour() const;
    [[nodiscard]] QColor baseColour() const;
    // How far the face has sunk now, 0 to 5.
    [[nodiscard]] double sink() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool pressed) override;

private:
    void _set(bool pressed);

    QString _label;
    QColor _color;
    bool _enabled;
    QuizPushButtonOptions _options;
    AnimationController *_sink;
    bool _pressed = false;
};

} // namespace lectorio
