#include "shared/widgets/gestures/drawer_swipe_open_zone.h"

#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/gestures/drawer_drag_filter.h"

#include <QApplication>
#include <QVBoxLayout>

namespace lectorio {

DrawerSwipeOpenZone::DrawerSwipeOpenZone(QWidget *child, QWidget *parent)
    : QWidget(parent),
      _filter(new DrawerDragFilter(DrawerAnimationStore::instance(), DrawerDragFilter::Mode::rightward, this))
{
    setObjectName(QStringLiteral("DrawerSwipeOpenZone"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // The child keeps every hit; the zone only watches its pointer moves.
    _filter->setScope(this);
    qApp->installEventFilter(_filter);
}

DrawerSwipeOpenZone::~DrawerSwipeOpenZone() { qApp->removeEventFilter(_filter); }

} // namespace lectorio
