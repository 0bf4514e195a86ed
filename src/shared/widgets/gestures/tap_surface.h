#pragma once

// A painted control that runs an action on a tap: the click cursor and a
// pressed flag (for its ink) while it has an action, nothing without one.
// Tab reaches it while it has an action, and Enter or Space then taps it.

#include <QWidget>

#include <functional>

namespace lectorio {

class TapSurface : public QWidget {
    Q_OBJECT
public:
    explicit TapSurface(std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] bool isTappable() const { return bool(_onTap) && _tappable; }
    [[nodiscard]] bool isPressed() const { return _pressed; }

protected:
    // A control may refuse taps in some states although it has an action.
    void setTappable(bool tappable);
    // After every press down (true), up or cancel (false).
    virtual void pressChanged(bool pressed) { Q_UNUSED(pressed); }
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> _onTap;
    bool _tappable = true;
    bool _pressed = false;
};

} // namespace lectorio
