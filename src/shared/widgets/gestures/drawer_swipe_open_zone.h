#pragma once

#include <QWidget>

namespace lectorio {

class DrawerDragFilter;

// Wraps a view so that a rightward swipe on it drags the drawer open; a swipe
// that starts leftward by 18 px stays with the view's own gestures.
class DrawerSwipeOpenZone final : public QWidget {
    Q_OBJECT
public:
    explicit DrawerSwipeOpenZone(QWidget *child, QWidget *parent = nullptr);
    ~DrawerSwipeOpenZone() override;

protected:
    bool event(QEvent *event) override;

private:
    DrawerDragFilter *_filter;
};

} // namespace lectorio
