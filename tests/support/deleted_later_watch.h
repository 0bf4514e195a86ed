#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

namespace lectorio::test {

// Tells whether a watched object was deleted through deleteLater (its deferred delete arrived first) or
// deleted at once: a control deleted at once inside its own press returns into freed memory.
class DeletedLaterWatch final : public QObject {
public:
    explicit DeletedLaterWatch(QObject *watched) : _watched(watched)
    {
        watched->installEventFilter(this);
        QObject::connect(watched, &QObject::destroyed, this, [this] { _deletedAtOnce = !_deferredArrived; });
    }
    [[nodiscard]] bool gone() const { return !_watched; }
    [[nodiscard]] bool deletedAtOnce() const { return _deletedAtOnce; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _watched && event->type() == QEvent::DeferredDelete)
            _deferredArrived = true;
        return false;
    }

private:
    QPointer<QObject> _watched;
    bool _deferredArrived = false;
    bool _deletedAtOnce = false;
};

} // namespace lectorio::test
