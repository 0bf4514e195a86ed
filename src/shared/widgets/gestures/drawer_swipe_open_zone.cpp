#include "shared/widgets/gestures/drawer_swipe_open_zone.h"

#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/gestures/drawer_drag_filter.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QApplication>
#include <QVBoxLayout>

namespace lectorio {

DrawerSwipeOpenZone::DrawerSwipeOpenZone(QWidget *child, QWidget *parent)
    : QWidget(parent),
      _filter(new DrawerDragFilter(DrawerAnimationStore::instance(), DrawerDragFilter::Mode::rightward, this))
{
    setObjectName(QStringLiteral("DrawerSwipeOpenZone"));
    auto *layout = flushColumn(this);
    layout->addWidget(child);
    _filter->setScope(this);
}

DrawerSwipeOpenZone::~DrawerSwipeOpenZone() { qApp->removeEventFilter(_filter); }

bool DrawerSwipeOpenZone::event(QEvent *event)
{
    // The child keeps every hit; the zone only watches its pointer moves, and
    // only while shown: a long list keeps many zones hidden.
    if (event->type() == QEvent::Show)
        qApp->installEventFilter(_filter);
    else if (event->type() == QEvent::Hide)
        qApp->removeEventFilter(_filter);
    return QWidget::event(event);
}

} // namespace lectorio
