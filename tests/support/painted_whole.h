#pragma once

// Whether a dialog's or sheet's panel over a window is drawn whole, with no
// pointer moved over it: what the window shows at the panel is its own
// opaque ground and every text and button on it.

#include "shared/widgets/text/kit_text.h"
#include "support/inked_pixels.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>

namespace lectorio::test {

// The panel shown over the window now, or none.
using PanelOf = std::function<QWidget *(QWidget &window)>;

// The panel has stopped moving: the same place over several turns of the event loop.
inline bool panelCameToRest(QWidget &window, const PanelOf &panelOf)
{
    QRect last;
    int still = 0;
    return QTest::qWaitFor(
        [&] {
            QWidget *panel = panelOf(window);
            if (!panel || !panel->isVisible())
                return false;
            const QRect drawn(panel->mapTo(&window, QPoint(0, 0)), panel->size());
            still = drawn == last ? still + 1 : 0;
            last = drawn;
            return still >= 4;
        },
        10000);
}

// The texts, fields and buttons of the panel a user reads.
inline QList<QWidget *> panelLabels(QWidget *panel)
{
    QList<QWidget *> labels;
    for (QWidget *child : panel->findChildren<QWidget *>())
        if (child->isVisible()
            && (qobject_cast<KitText *>(child) || qobject_cast<QAbstractButton *>(child) || qobject_cast<QLineEdit *>(child))
            && child->width() > 8 && child->height() > 8)
            labels.append(child);
    return labels;
}

// Why the window does not show the panel painted whole (empty when it does).
inline QString paintedWholeWhy(QWidget &window, QWidget *panel)
{
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    const QImage own = panel->grab().toImage();
    const QPoint at(6, panel->height() / 2);
    const QColor ground = own.pixelColor(at);
    if (ground.alpha() != 255)
        return QStringLiteral("its ground is see-through");
    const QPoint onScreen = panel->mapTo(&window, at);
    if (shown.pixelColor(onScreen) != ground)
        return QStringLiteral("the window shows %1 where its ground is %2")
            .arg(shown.pixelColor(onScreen).name(), ground.name());
    const QList<QWidget *> labels = panelLabels(panel);
    if (labels.isEmpty())
        return QStringLiteral("it has no label to look at");
    for (QWidget *label : labels) {
        const QRect box(label->mapTo(&window, QPoint(0, 0)), label->size());
        if (inkedPixels(shown, box, ground) < 8)
            return QStringLiteral("%1 '%2' is not painted").arg(QString::fromLatin1(label->metaObject()->className()),
                                                                label->objectName());
    }
    return {};
}

// Waits for the panel to come to rest and the window to show it whole; why not, or empty.
inline QString waitPaintedWhole(QWidget &window, const PanelOf &panelOf)
{
    if (!panelCameToRest(window, panelOf))
        return QStringLiteral("no panel came to rest");
    QWidget *panel = panelOf(window);
    QString why;
    (void)QTest::qWaitFor([&] { return (why = paintedWholeWhy(window, panel)).isEmpty(); }, 3000);
    return why;
}

} // namespace lectorio::test
