// One frame of the drawer's moving page at 420 x 860: what the drawer host
// paints per tick (the background, then the still picture of the page
// through the perspective transform, clipped to its corners).

#include "bench_figures.h"
#include "shared/widgets/shell/drawer_page_frame.h"
#include "theme/motion.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

using namespace lectorio;

namespace {

const QSize kWindow(420, 860);

// A page like a list screen: a header, cards of text lines and a bar.
QPixmap samplePage()
{
    QPixmap page(kWindow);
    page.fill(QColor(0xFB, 0xF4, 0xEC));
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x3A, 0x2E, 0x27));
    QFont title;
    title.setPixelSize(26);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(20, 40, 380, 40), QStringLiteral("Studies"));
    QFont body;
    body.setPixelSize(14);
    painter.setFont(body);
    for (int card = 0; card < 6; ++card) {
        const QRectF box(16, 100 + card * 112, 388, 100);
        painter.setBrush(QColor(0xFF, 0xFA, 0xF4));
        painter.drawRoundedRect(box, 16, 16);
        for (int line = 0; line < 3; ++line)
            painter.drawText(box.adjusted(16, 14 + line * 24, -16, 0), QStringLiteral("In the beginning was the Word"));
    }
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(16, 760, 388, 68), 34, 34);
    return page;
}

void BM_DrawerFrame420x860(benchmark::State &state)
{
    const QPixmap page = samplePage();
    QImage target(kWindow, QImage::Format_ARGB32_Premultiplied);
    const QEasingCurve curve = easeOutCubicCurve();
    QElapsedTimer timer;
    qint64 totalNs = 0;
    qint64 frames = 0;
    int step = 0;
    for (auto _ : state) {
        const double t = curve.valueForProgress(0.05 + 0.9 * double(step++ % 20) / 19.0);
        timer.start();
        QPainter painter(&target);
        painter.fillRect(target.rect(), QColor(0xFB, 0xF4, 0xEC));
        paintDrawerPage(painter, page, drawerPageFrame(t, QSizeF(kWindow)));
        painter.end();
        totalNs += timer.nsecsElapsed();
        ++frames;
        benchmark::DoNotOptimize(target.constBits());
    }
    bench::reportFigure("drawer frame 420x860", frames ? double(totalNs) / double(frames) / 1e6 : 0, "ms");
}
BENCHMARK(BM_DrawerFrame420x860)->Unit(benchmark::kMillisecond);

} // namespace
