#pragma once

// A pressable card surface: while pressed it paints a cached image of its
// content scaled to 0.98, a quick tap still shows a short press, hover shows
// the click cursor, and inner tappable content can claim a press (through
// the claim callback its builder is given) so the surface leaves it alone.
// A builder may hand back the content it built before, which then stays (a
// card whose text keeps its scroll and selection only restyles itself).

#include "shared/state/press_surface_state.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

namespace lectorio {

class AnimationController;
class PressScaleEffect;

// What inner tappable content of a card calls on its pointer-down, so the
// card leaves that press alone.
using CommentaryCardTapClaim = std::function<void()>;

class PressSurface final : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(bool pressed, bool hovered, const CommentaryCardTapClaim &claim)>;

    static constexpr double kPressedScale = 0.98;
    static constexpr std::chrono::milliseconds kScaleDuration{110};

    PressSurface(Builder builder, std::function<void()> onTap, bool hoverable, QWidget *parent = nullptr);

    // The duration, or none while the platform asks for animations to be disabled.
    [[nodiscard]] static std::chrono::milliseconds motion(std::chrono::milliseconds duration);

    [[nodiscard]] bool isPressed() const { return _state.pressed(); }
    [[nodiscard]] bool isHovered() const { return _state.hovered(); }
    [[nodiscard]] double scale() const;
    [[nodiscard]] QWidget *content() const { return _content; }
    [[nodiscard]] const PressSurfaceState &state() const { return _state; }
    // Disabled, the surface takes no press and shows no hover; its content still works.
    void setTapEnabled(bool enabled);
    [[nodiscard]] bool isTapEnabled() const { return _tapEnabled; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void rebuild();
    void watch(QObject *object);
    void followState();

    Builder _builder;
    std::function<void()> _onTap;
    bool _hoverable;
    bool _tapEnabled = true;
    PressSurfaceState _state;
    QTimer _pressTimer;
    QTimer _releaseTimer;
    AnimationController *_scale;
    QWidget *_content = nullptr;
    PressScaleEffect *_effect = nullptr;
    bool _shownPressed = false;
    bool _shownHovered = false;
    // A pointer event reaches every watched widget on its way up: handle it once.
    ulong _lastEventTime = 0;
    QEvent::Type _lastEventType = QEvent::None;
};

// Inner tappable content of a card: with a claim, its presses claim the
// card's press first; without one the child is left as it is.
class CommentaryCardTapOwner final : public QObject {
    Q_OBJECT
public:
    static QWidget *wrap(QWidget *child, const CommentaryCardTapClaim &claim);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CommentaryCardTapOwner(QWidget *child, CommentaryCardTapClaim claim);

    CommentaryCardTapClaim _claim;
};

} // namespace lectorio
