#pragma once

// The kit's focus ring: one painted outline over whatever control of the
// window the keyboard moved the focus to, in the palette's accent colour. A
// click hides it again, as desktop toolkits do. The style draws no focus
// frame of its own in its window.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class FocusRing final : public QWidget {
    Q_OBJECT
public:
    explicit FocusRing(QWidget *window);

    // The control the ring is drawn around now; none while hidden.
    [[nodiscard]] QWidget *target() const { return isVisible() ? _target.data() : nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(QWidget *control);
    void drop();
    void place();

    QPointer<QWidget> _target;
    // Whether the user's latest input was a key rather than a press.
    bool _keysLast = true;
    // The control and its parents up to the window: a move of any moves the ring.
    QList<QPointer<QWidget>> _chain;
};

} // namespace lectorio
