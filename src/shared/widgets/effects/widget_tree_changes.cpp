#include "shared/widgets/effects/widget_tree_changes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace lectorio::WidgetTreeChanges {

namespace {

quint64 changes = 0;

class Watch final : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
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
};

} // namespace

quint64 count()
{
    // Watching from the first question on (until then nothing relied on the count), on the application there is now.
    // Never destroyed: it may be asked during the program's exit.
    static auto *watch = new Watch;
    static QPointer<QCoreApplication> watched;
    if (QCoreApplication *application = QCoreApplication::instance(); application && watched != application) {
        application->installEventFilter(watch);
        watched = application;
        ++changes;
    }
    return changes;
}

void note() { ++changes; }

} // namespace lectorio::WidgetTreeChanges
