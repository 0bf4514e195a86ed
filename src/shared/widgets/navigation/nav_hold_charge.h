#pragma once

// The underline that charges while a finger rests on a navigation entry and
// fires the entry's hold action after the long press.

#include <QObject>
#include <QRectF>
#include <QTimer>

#include <functional>

class QPainter;
class QVariantAnimation;
class QWidget;

namespace lectorio {

class NavHoldCharge final : public QObject {
    Q_OBJECT
public:
    static constexpr int kChargeMs = 500;
    static constexpr int kReleaseMs = 180;

    explicit NavHoldCharge(QWidget *owner);

    // Press down: charges from 0 and arms the long press.
    void start();
    // Release or cancel: runs back unless fired.
    void cancel();
    [[nodiscard]] bool fired() const { return _fired; }
    [[nodiscard]] double value() const;
    [[nodiscard]] bool active() const;

    // The 3 px line across `line` (full width), charging or fading.
    void paint(QPainter &painter, const QRectF &line) const;

Q_SIGNALS:
    // The long press fired.
    void held();

private:
    void fire();
    void runFrom(double from, bool forward, int fullMs);

    QWidget *_owner;
    QVariantAnimation *_hold;
    QTimer _longPress;
    bool _fired = false;
};

} // namespace lectorio
