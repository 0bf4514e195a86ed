/*
 * Lets Tab focus a control and turns Return, Enter and Space presses on it into a callback,
 * through an event filter that the control owns as its child.
 */
#include "shared/widgets/gestures/key_tap.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace lectorio {
namespace {

class KeyTap final : public QObject {
public:
    KeyTap(QWidget &control, std::function<void()> tap, std::function<bool()> tappable)
        : QObject(&control), _tap(std::move(tap)), _tappable(std::move(tappable))
    {
        // This replaces whatever focus policy the control had before.
        control.setFocusPolicy(Qt::TabFocus);
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool activates = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        // The keypad's Enter carries KeypadModifier, hence the mask. Ctrl+Return, or a tappable
        // that answers false, leaves the key to the control.
        if (!activates || (key->modifiers() & ~Qt::KeypadModifier) || (_tappable && !_tappable()))
            return false;
        // Repeats of a held key are consumed without tapping again.
        if (!key->isAutoRepeat())
            _tap();
        return true;
    }

private:
    std::function<void()> _tap;
    std::function<bool()> _tappable;
};

} // namespace

void tapOnKeys(QWidget &control, std::function<void()> tap, std::function<bool()> tappable)
{
    new KeyTap(control, std::move(tap), std::move(tappable));
}

} // namespace lectorio
