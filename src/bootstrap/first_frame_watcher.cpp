#include "bootstrap/first_frame_watcher.h"

#include "utils/async.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace lectorio {

namespace {

class FirstFrameWatcher final : public QObject {
public:
    // A child of the window, so that a window closed before its first paint
    // takes the watcher with it.
    FirstFrameWatcher(QWidget *window, std::function<void()> fn)
        : QObject(window), _window(window), _fn(std::move(fn))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() || !_window
            || static_cast<QWidget *>(watched)->window() != _window)
            return false;
        qApp->removeEventFilter(this);
        // The paint of the whole frame ends after this event; run after it.
        deferCall(_window, std::move(_fn));
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> _window;
    std::function<void()> _fn;
};

} // namespace

void watchFirstFrame(QWidget *window, std::function<void()> fn) { new FirstFrameWatcher(window, std::move(fn)); }

} // namespace lectorio
