#include "shared/widgets/effects/unseen_motion_rest.h"

#include "utils/seen_watch.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace lectorio {

namespace {

// The nearest widget at or above the motion: what draws it.
QWidget *drawingWidget(QObject &motion)
{
    for (QObject *object = &motion; object; object = object->parent())
        if (object->isWidgetType())
            return static_cast<QWidget *>(object);
    return nullptr;
}

// Lives as the motion's child. A widget hears Show and Hide for its ancestors
// too; minimising and exposure are heard from its window.
class SeenFollower final : public QObject {
public:
    SeenFollower(QObject &motion, QWidget &widget, std::function<void(bool)> seen)
        : QObject(&motion), _widget(&widget), _seen(std::move(seen))
    {
        widget.installEventFilter(this);
        followWindow();
        _last = canBeSeen(widget);
        _seen(_last);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            if (watched == _widget)
                followWindow();
            tell();
            break;
        case QEvent::Expose:
            tell();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void followWindow()
    {
        QWindow *window = _widget ? _widget->window()->windowHandle() : nullptr;
        if (window == _window)
            return;
        if (_window) {
            _window->removeEventFilter(this);
            disconnect(_window, nullptr, this, nullptr);
        }
        _window = window;
        if (!window)
            return;
        window->installEventFilter(this);
        connect(window, &QWindow::windowStateChanged, this, [this] { tell(); });
        connect(window, &QWindow::visibleChanged, this, [this] { tell(); });
    }

    void tell()
    {
        const bool now = _widget && canBeSeen(*_widget);
        if (now == _last)
            return;
        _last = now;
        _seen(now);
    }

    QPointer<QWidget> _widget;
    QPointer<QWindow> _window;
    std::function<void(bool)> _seen;
    bool _last = false;
};

} // namespace

void restMotionsWhileUnseen()
{
    setSeenWatch([](QObject &motion, std::function<void(bool)> seen) {
        if (QWidget *widget = drawingWidget(motion))
            new SeenFollower(motion, *widget, std::move(seen));
    });
}

bool canBeSeen(const QWidget &widget)
{
    if (!widget.isVisible())
        return false;
    const QWindow *window = widget.window()->windowHandle();
    return window && window->isExposed() && !(window->windowStates() & Qt::WindowMinimized);
}

} // namespace lectorio
