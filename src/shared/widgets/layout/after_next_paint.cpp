#include "shared/widgets/layout/after_next_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace lectorio {
namespace {

class NextPaintWatch final : public QObject {
public:
    NextPaintWatch(QWidget &widget, std::function<void()> step) : QObject(&widget), _step(std::move(step))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // A timer rather than a posted call: it fires on a later pass of the
            // event loop, once this paint has reached the screen.
            auto *timer = new QTimer(parent());
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, timer, [timer, step = std::move(_step)] {
                timer->deleteLater();
                step();
            });
            timer->start(0);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _step;
};

} // namespace

void afterNextPaint(QWidget *widget, std::function<void()> step)
{
    if (!widget)
        return;
    new NextPaintWatch(*widget, std::move(step));
    widget->update();
}

} // namespace lectorio
