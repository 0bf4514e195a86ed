#pragma once

// A topic cloud in a test window with a hand-moved frame clock, recording
// what it tells its host.

#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "support/manual_frame_clock.h"
#include "theme/app_colors.h"
#include "utils/frame_ticker.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio::test {

// The page colour behind the cloud, as a host's screen paints it.
class TopicCloudTestWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
};

struct TopicCloudRig {
    TopicCloudController controller;
    ManualFrameClock frames;
    TopicCloudTestWindow window;
    TopicCloudView *view = nullptr;
    QStringList selected; // ids, "" for a return to the overview
    QList<std::pair<QString, QPointF>> hovers;

    TopicCloudRig(TopicCloudPtr cloud, QSize size, TopicCloudChromeLayout layout = TopicCloudChromeLayout::mobile,
                  QMargins margins = {})
    {
        view = new TopicCloudView(
            std::move(cloud), controller,
            {.onSelect = [this](const TopicCloudNode *node) { selected.append(node ? node->id : QString()); },
             .onHover =
                 [this](const TopicCloudNode *node, QPointF at) {
                     hovers.append({node ? node->id : QString(), at});
                 },
             .background = {},
             .layout = layout},
            &window);
        view->frameTicker().useManualTicks(frames.clock());
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(margins);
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

    // Ticks of a 60 Hz display for `seconds`.
    void tick(double seconds)
    {
        const int count = int(std::ceil(seconds * 60.0 - 1e-9));
        for (int i = 0; i < count; ++i) {
            frames.advanceSeconds(1.0 / 60.0);
            view->frameTicker().tick();
        }
    }

    // Ends every flight, then paints a frame so that taps meet its spheres.
    void settle()
    {
        tick(3.0);
        view->paintFrame();
    }

    // The drawn centre of a topic in the last frame.
    [[nodiscard]] std::optional<QPointF> centreOf(const QString &id) const
    {
        for (const TopicCloudHit &hit : view->hits()) {
            if (hit.node->id == id)
                return hit.centre;
        }
        return std::nullopt;
    }
};

} // namespace lectorio::test
