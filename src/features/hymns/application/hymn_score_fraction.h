#pragma once

// The one value that drives a score surface: the fraction of the way through
// one pass of the score. Owned by whoever follows the recording; the
// surfaces only read it.

#include <QObject>
#include <QPointer>

namespace lectorio {

class HymnScoreFraction final : public QObject {
    Q_OBJECT
public:
    explicit HymnScoreFraction(double value = 0.0, QObject *parent = nullptr) : QObject(parent), _value(value) {}

    [[nodiscard]] double value() const { return _value; }
    // An unchanged value stays quiet.
    void setValue(double value)
    {
        if (value == _value)
            return;
        _value = value;
        Q_EMIT changed(value);
    }

Q_SIGNALS:
    void changed(double value);

private:
    double _value;
};

// Points followed at next and moves the listener's onChange there from the
// fraction it followed before; a null next is followed by nothing.
template <typename Listener, typename OnChange>
void followFraction(QPointer<HymnScoreFraction> &followed, HymnScoreFraction *next, Listener *listener,
                    OnChange onChange)
{
    if (followed)
        QObject::disconnect(followed, nullptr, listener, nullptr);
    followed = next;
    if (followed)
        QObject::connect(followed, &HymnScoreFraction::changed, listener, onChange);
}

} // namespace lectorio
