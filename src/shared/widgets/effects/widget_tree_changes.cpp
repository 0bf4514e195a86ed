/*
 * Keeps one event filter on the application that raises a shared counter for events that can alter
 * where or how widgets show, and tells listeners about moves and resizes. The filter is installed
 * by the first call to count() or afterWidgetsMove(); note() only raises the counter and installs
 * nothing.
 */
#include "shared/widgets/effects/widget_tree_changes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <vector>

namespace lectorio::WidgetTreeChanges {

namespace {

quint64 changes = 0;

class Watch final : public QObject {
public:
    std::vector<std::function<void()>> afterMoves;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            ++changes;
            if (!afterMoves.empty() && !_movesPending && watched->isWidgetType()) {
                // The flag lets a burst of moves queue one call: ten widgets moved in one turn
                // tell the listeners once.
                _movesPending = true;
                QMetaObject::invokeMethod(this, &Watch::tellMoves, Qt::QueuedConnection);
            }
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange:
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
        case QEvent::UpdateRequest:
        case QEvent::WindowStateChange:
        case QEvent::LayoutDirectionChange:
            ++changes;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void tellMoves()
    {
        // Cleared before the listeners run, so a move one of them causes queues another call.
        _movesPending = false;
        for (const std::function<void()> &then : afterMoves)
            then();
    }

    bool _movesPending = false;
};

// Watching from the first question on (until then nothing relied on it), on the application there is now.
// Never destroyed: it may be asked during the program's exit.
Watch &watching()
{
    static auto *watch = new Watch;
    static QPointer<QCoreApplication> watched;
    if (QCoreApplication *application = QCoreApplication::instance(); application && watched != application) {
        application->installEventFilter(watch);
        watched = application;
        // Changes before the filter was in place went uncounted, so an older count must not still
        // match.
        ++changes;
    }
    return *watch;
}

} // namespace

quint64 count()
{
    (void)watching();
    return changes;
}

void note() { ++changes; }

void afterWidgetsMove(std::function<void()> then) { watching().afterMoves.push_back(std::move(then)); }

} // namespace lectorio::WidgetTreeChanges
