#pragma once

#include <QWidget>

class QVariantAnimation;

namespace lectorio {

class BottomNavVisibilityStore;

// A header that collapses upwards while the bottom bar is hidden and comes
// back with it (600 ms in, 400 ms out); below half height it takes no clicks.
class HideableHeader final : public QWidget {
    Q_OBJECT
public:
    HideableHeader(QWidget *child, BottomNavVisibilityStore &visibility, bool pinned = false, QWidget *parent = nullptr);

    [[nodiscard]] double factor() const { return _factor; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void follow();
    void apply();

    QWidget *_child;
    BottomNavVisibilityStore &_visibility;
    bool _pinned;
    double _factor = 1;
    QVariantAnimation *_animation;
};

} // namespace lectorio
