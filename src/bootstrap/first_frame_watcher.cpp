#include "bootstrap/first_frame_watcher.h"

#include "utils/async.h"
#include "utils/first_frame_gate.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace lectorio {

namespace {

class FirstFrameWatcher final : public QObject {
public:
    // A child of the window, so that a window closed before its first paint
    // takes the watcher with it.
    FirstFrameWatcher(QWidget *window, std::function<void()> fn) : QObject(window), _fn(std::move(fn))
    {
        FirstFrameGate::instance().close();
        qApp->installEventFilter(this);
    }
    ~FirstFrameWatcher() override { FirstFrameGate::instance().open(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWidget *window = static_cast<QWidget *>(parent());
        if (event->type() != QEvent::Paint || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != window)
            return false;
        qApp->removeEventFilter(this);
        // The paint of the whole frame ends after this event; run after it.
        deferCall(window, std::move(_fn));
        deleteLater();
        return false;
    }

private:
    std::function<void()> _fn;
};

} // namespace

void watchFirstFrame(QWidget *window, std::function<void()> fn) { new FirstFrameWatcher(window, std::move(fn)); }

} // namespace lectorio
