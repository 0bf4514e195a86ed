#include "shared/widgets/effects/unseen_motion_rest.h"

#include "shared/widgets/effects/widget_tree_changes.h"
#include "utils/seen_watch.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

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

class SeenFollower;

// A widget scrolled or pushed out of sight hears nothing of it: an ancestor
// moved or resized. After any widget did, each follower looks again.
class SightRecheck final {
public:
    static SightRecheck &instance()
    {
        static auto *recheck = new SightRecheck; // never destroyed: motions may go during exit
        return *recheck;
    }

    void add(SeenFollower *follower)
    {
        (void)WidgetTreeChanges::count(); // watches the application there is now, should another replace the first
        _followers.push_back(follower);
    }
    void remove(SeenFollower *follower) { std::erase(_followers, follower); }

private:
    SightRecheck() { WidgetTreeChanges::afterWidgetsMove([this] { recheck(); }); }
    void recheck();

    std::vector<SeenFollower *> _followers;
};

// Lives as the motion's child. A widget hears Show and Hide for its ancestors
// too; minimising and exposure are heard from its window.
class SeenFollower final : public QObject {
public:
    SeenFollower(QObject &motion, QWidget &widget, std::function<void(bool)> seen)
        : QObject(&motion), _widget(&widget), _seen(std::move(seen))
    {
        widget.installEventFilter(this);
        followWindow();
        SightRecheck::instance().add(this);
        _last = canBeSeen(widget);
        _seen(_last);
    }
    ~SeenFollower() override { SightRecheck::instance().remove(this); }

    void tell()
    {
        const bool now = _widget && canBeSeen(*_widget);
        if (now == _last)
            return;
        _last = now;
        _seen(now);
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

    QPointer<QWidget> _widget;
    QPointer<QWindow> _window;
    std::function<void(bool)> _seen;
    bool _last = false;
};

void SightRecheck::recheck()
{
    // A follower told may end motions, and with them followers.
    const std::vector<SeenFollower *> followers = _followers;
    for (SeenFollower *follower : followers)
        if (std::ranges::find(_followers, follower) != _followers.end())
            follower->tell();
}

// Some of the widget lies inside every ancestor up to its window; a widget
// not yet given a size counts as in sight, as before it was laid out.
bool liesInSight(const QWidget &widget)
{
    QRect shown = widget.rect();
    if (shown.isEmpty())
        return true;
    for (const QWidget *at = &widget; !at->isWindow(); at = at->parentWidget()) {
        const QWidget *parent = at->parentWidget();
        if (!parent)
            return true;
        shown = shown.translated(at->pos()) & parent->rect();
        if (shown.isEmpty())
            return false;
    }
    return true;
}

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
    return window && window->isExposed() && !(window->windowStates() & Qt::WindowMinimized) && liesInSight(widget);
}

} // namespace lectorio
