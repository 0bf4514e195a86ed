#include "shared/widgets/navigation/nav_hold_charge.h"

#include "theme/app_colors.h"
#include "theme/motion.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace lectorio {

NavHoldCharge::NavHoldCharge(QWidget *owner) : QObject(owner), _owner(owner), _hold(new QVariantAnimation(this))
{
    _hold->setStartValue(0.0);
    _hold->setEndValue(1.0);
    _hold->setDuration(kChargeMs);
    connect(_hold, &QVariantAnimation::valueChanged, _owner, qOverload<>(&QWidget::update));
    connect(_hold, &QVariantAnimation::finished, this, [this] {
        // A fired charge runs to its end, then back.
        if (_fired && _hold->direction() == QAbstractAnimation::Forward) {
            _hold->setDirection(QAbstractAnimation::Backward);
            _hold->setDuration(kReleaseMs);
            _hold->start();
        }
        _owner->update();
    });
    _longPress.setSingleShot(true);
    _longPress.setInterval(kChargeMs);
    connect(&_longPress, &QTimer::timeout, this, &NavHoldCharge::fire);
}

// Runs the charge from its value `from` towards 1 (forward) or 0 over the
// matching part of `fullMs`.
void NavHoldCharge::runFrom(double from, bool forward, int fullMs)
{
    _hold->stop();
    _hold->setDirection(forward ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    _hold->setDuration(fullMs);
    _hold->setCurrentTime(int(from * fullMs));
    _hold->start();
}

void NavHoldCharge::start()
{
    _fired = false;
    runFrom(0, true, kChargeMs);
    _longPress.start();
}

void NavHoldCharge::cancel()
{
    _longPress.stop();
    if (!_fired)
        runFrom(value(), false, kReleaseMs);
}

void NavHoldCharge::fire()
{
    _fired = true;
    Q_EMIT held();
    runFrom(value(), true, kChargeMs);
}

double NavHoldCharge::value() const { return _hold->currentValue().toDouble(); }

bool NavHoldCharge::active() const { return _hold->state() == QAbstractAnimation::Running || value() > 0; }

void NavHoldCharge::paint(QPainter &painter, const QRectF &line) const
{
    const double eased = easeInCurve().valueForProgress(value());
    if (eased <= 0)
        return;
    QRectF bar(line.left(), line.top(), line.width(), 3);
    painter.save();
    if (_fired) {
        painter.setOpacity(eased);
    } else {
        bar.setWidth(line.width() * eased);
        bar.moveLeft(line.center().x() - bar.width() / 2);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::primary());
    painter.drawRoundedRect(bar, 1.5, 1.5);
    painter.restore();
}

} // namespace lectorio
