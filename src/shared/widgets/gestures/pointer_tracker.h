#pragma once

// The pointer events of a tap surface: press down, up, cancelled (the
// pointer dragged off), a completed tap, and mouse hover.

#include <QObject>
#include <QPointF>

#include <functional>

class QWidget;

namespace lectorio {

struct PointerCallbacks {
    std::function<bool()> enabled;              // always when empty
    std::function<bool(QPointF at)> hitTest;    // a press anywhere counts when empty
    std::function<void()> down;
    std::function<void()> up;
    std::function<void()> cancel;
    std::function<void()> tap;
    std::function<void(bool hovered)> hover;
};

class PointerTracker final : public QObject {
    Q_OBJECT
public:
    PointerTracker(QWidget *target, PointerCallbacks callbacks);

    [[nodiscard]] bool isPressed() const { return _pressed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] bool enabled() const;
    void cancelPress();

    QWidget *_target;
    PointerCallbacks _callbacks;
    bool _pressed = false;
    QPointF _pressAt;
};

} // namespace lectorio
