#pragma once

// Where the narrow layout's floating assistant orb stands over the page.

#include "features/ai_chat/presentation/widgets/assistant_launcher_orb.h"
#include "support/booted_window.h"

#include <QRect>
#include <QString>
#include <QWidget>

namespace lectorio::test {

// Why the shown orb covers part of the control, or empty when it stands clear of it.
inline QString orbCovers(QWidget &window, QWidget *control)
{
    AssistantLauncherOrb *orb = shownWidgetOf<AssistantLauncherOrb>(window);
    if (!orb)
        return QStringLiteral("no assistant orb is shown");
    if (!control || !control->isVisible())
        return QStringLiteral("the control is not shown");
    const QRect orbBox(orb->mapTo(&window, QPoint(0, 0)), orb->size());
    const QRect box(control->mapTo(&window, QPoint(0, 0)), control->size());
    if (!orbBox.intersects(box))
        return {};
    return QStringLiteral("the orb at %1,%2 %3x%4 covers %5 at %6,%7 %8x%9")
        .arg(orbBox.x()).arg(orbBox.y()).arg(orbBox.width()).arg(orbBox.height())
        .arg(QString::fromLatin1(control->metaObject()->className()))
        .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

} // namespace lectorio::test
