#pragma once

// An orbit map in a test window with a hand-moved frame clock, and the
// pointer events the tests send it.

#include "features/topic_orbit/application/orbit_layout.h"
#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "support/manual_frame_clock.h"
#include "utils/frame_ticker.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace lectorio::test {

// Ticks of a 60 Hz display for `seconds`.
inline void tickFrames(OrbitMapView &view, ManualFrameClock &clock, double seconds)
{
    const int frames = int(std::ceil(seconds * 60.0));
    for (int i = 0; i < frames; ++i) {
        clock.advanceSeconds(1.0 / 60.0);
        view.frameTicker().tick();
    }
}

inline void sendMouse(QWidget &widget, QEvent::Type type, QPointF at, qint64 timestampMs)
{
    const bool press = type == QEvent::MouseButtonPress;
    const bool release = type == QEvent::MouseButtonRelease;
    QMouseEvent event(type, at, widget.mapToGlobal(at), press || release ? Qt::LeftButton : Qt::NoButton,
                      release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    event.setTimestamp(quint64(timestampMs));
    QCoreApplication::sendEvent(&widget, &event);
}

// A press, moves 16 ms apart along the path, and a release at its end.
inline void dragAlong(QWidget &widget, const QList<QPointF> &path)
{
    qint64 time = 1000;
    sendMouse(widget, QEvent::MouseButtonPress, path.constFirst(), time);
    for (qsizetype i = 1; i < path.size(); ++i)
        sendMouse(widget, QEvent::MouseMove, path[i], time += 16);
    sendMouse(widget, QEvent::MouseButtonRelease, path.constLast(), time += 16);
}

inline void tapOn(QWidget &widget, QPointF at) { dragAlong(widget, {at}); }

struct OrbitMapRig {
    OrbitMapController controller;
    ManualFrameClock frames;
    QWidget window;
    OrbitMapView *view = nullptr;
    QStringList selected;
    int interactions = 0;

    explicit OrbitMapRig(OrbitGraphPtr graph, QSize size = {800, 500})
    {
        view = new OrbitMapView(std::move(graph), controller,
                                {.onSelect = [this](const OrbitNode &node) { selected.append(node.id); },
                                 .onInteract = [this] { ++interactions; }},
                                &window);
        view->frameTicker().useManualTicks(frames.clock());
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(view);
        window.resize(size);
    }

    // Shows the window and runs the step after the first layout (the intro).
    [[nodiscard]] bool open()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    void tick(double seconds) { tickFrames(*view, frames, seconds); }
    // Ends every flight, then paints a frame so that taps meet its pills.
    void settle()
    {
        tick(3.0);
        view->paintFrame();
    }
};

} // namespace lectorio::test
