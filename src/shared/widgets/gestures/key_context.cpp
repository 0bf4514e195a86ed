/*
 * Runs a callback when a watched control receives the Menu key or Shift+F10. A small event filter
 * sits ahead of the control's own key handling and swallows the presses it recognises.
 */
#include "shared/widgets/gestures/key_context.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace lectorio {
namespace {

bool opensContext(const QKeyEvent &key)
{
    // The comparison below is exact, so Ctrl+Shift+F10 is left to the control; only the keypad
    // flag is disregarded.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
        || (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

class KeyContext final : public QObject {
public:
    KeyContext(QWidget &control, std::function<void()> open) : QObject(&control), _open(std::move(open))
    {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // X sends the Menu key as this event ahead of its key press, which opens: taken, it opens once.
        if (event->type() == QEvent::ContextMenu)
            return static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
        if (event->type() != QEvent::KeyPress || !opensContext(*static_cast<QKeyEvent *>(event)))
            return false;
        // A held key opens once: its repeats are swallowed without another call.
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
            _open();
        return true;
    }

private:
    std::function<void()> _open;
};

} // namespace

void contextOnKeys(QWidget &control, std::function<void()> open)
{
    // The control is the filter's parent and deletes it.
    new KeyContext(control, std::move(open));
}

} // namespace lectorio
