#pragma once

// Holds one child anchored at its top and eases its own height from the
// height it showed to the new child's whenever the child is replaced (and,
// when asked, whenever the child's own height changes). A child taken away
// stays drawn while the box closes over it; an empty box hides, so a layout
// gives it no spacing.

#include <QEasingCurve>
#include <QPointer>
#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;

class AnimatedHeightBox final : public QWidget {
    Q_OBJECT
public:
    explicit AnimatedHeightBox(std::chrono::milliseconds duration, QWidget *parent = nullptr);

    // The curve of the runs that follow; ease-out cubic unless set.
    void setCurve(const QEasingCurve &curve) { _curve = curve; }
    // Eases the child's own height changes too, instead of following them at once.
    void setEasesChildResizes(bool eases) { _easesChildResizes = eases; }
    // Takes the child (none closes the box); the one it replaces is deleted later.
    void setChild(QWidget *child);
    [[nodiscard]] QWidget *child() const { return _child; }
    [[nodiscard]] bool isAnimating() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] static int naturalHeight(const QWidget *widget, int width);
    [[nodiscard]] int shownHeight(int width) const;
    void dropLeaving();
    void place();
    void easeToChildHeight();

    std::chrono::milliseconds _duration;
    AnimationController *_controller;
    QWidget *_child = nullptr;
    QPointer<QWidget> _leaving;
    int _fromHeight = 0;
    QEasingCurve _curve;
    bool _easesChildResizes = false;
    int _easedTo = -1;
};

} // namespace lectorio
