#pragma once

// A row, stop or item of the history views that opens something when
// pressed: a rounded press tint, a pointing cursor and one button node for
// assistive technology.

#include <QWidget>

#include <functional>

namespace lectorio {

class HistoryPressable : public QWidget {
    Q_OBJECT
public:
    HistoryPressable(std::function<void()> onPress, double radius, QWidget *parent = nullptr);
    void press() const;

protected:
    [[nodiscard]] bool isDown() const { return _down; }
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::function<void()> _onPress;
    double _radius;
    bool _down = false;
    bool _hover = false;
};

} // namespace lectorio
