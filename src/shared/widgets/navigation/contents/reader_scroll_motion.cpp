/*
 * Animates a scroll area's vertical bar through a motion object kept as a named child of that
 * area. The first animated scroll creates it and later ones reuse it, so two scrolls cannot
 * compete for the same bar, and it is destroyed with the area.
 */
#include "shared/widgets/navigation/contents/reader_scroll_motion.h"

#include "utils/animation_controller.h"

#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace lectorio {

namespace {

const char *const kReaderScrollMotionName = "ReaderScrollMotion";

class ReaderScrollMotion final : public QObject {
public:
    explicit ReaderScrollMotion(QScrollArea &area)
        : QObject(&area), controller(new AnimationController(std::chrono::milliseconds(300), this))
    {
        setObjectName(QString::fromLatin1(kReaderScrollMotionName));
        QObject::connect(controller, &AnimationController::valueChanged, this, [this, &area](double t) {
            // From 1000 to 200, t = 0.25 gives 800.
            area.verticalScrollBar()->setValue(int(std::lround(from + (to - from) * t)));
        });
    }
    AnimationController *controller;
    int from = 0;
    int to = 0;
};

// The class has no Q_OBJECT, so it is found by name and cast statically; another direct child with
// this name would make the cast invalid.
ReaderScrollMotion *readerScrollMotionOf(const QScrollArea &area)
{
    // Only this file names a child so.
    return static_cast<ReaderScrollMotion *>(
        area.findChild<QObject *>(QString::fromLatin1(kReaderScrollMotionName), Qt::FindDirectChildrenOnly));
}

} // namespace

void animateReaderScroll(QScrollArea &area, int target, std::chrono::milliseconds duration, const QEasingCurve &curve)
{
    ReaderScrollMotion *motion = readerScrollMotionOf(area);
    if (!motion)
        motion = new ReaderScrollMotion(area);
    // Both ends are set before the controller returns to 0: a valueChanged at 0 then writes the
    // bar's present value, not the start of the previous scroll.
    motion->from = area.verticalScrollBar()->value();
    motion->to = target;
    motion->controller->setValue(0);
    motion->controller->animateTo(1, duration, curve);
}

bool readerScrollAnimating(const QScrollArea &area)
{
    const ReaderScrollMotion *motion = readerScrollMotionOf(area);
    return motion && motion->controller->isAnimating();
}

void stopReaderScroll(QScrollArea &area)
{
    if (ReaderScrollMotion *motion = readerScrollMotionOf(area))
        motion->controller->stop();
}

} // namespace lectorio
