// The admin dashboard at 1280 × 800: from the snapshot's reply in memory
// (six vendors and full metrics) to its body read, built, laid out and
// painted for the first time.

#include "bench_figures.h"
#include "features/admin/application/admin_billing_models.h"
#include "features/admin/presentation/widgets/admin_billing_body.h"
#include "shared/widgets/layout/plain_scroll_area.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollArea>

#include <benchmark/benchmark.h>

using namespace lectorio;

namespace {

// The hand-made report with a sixth vendor, a second generic one.
Json dashboardReply()
{
    // LECTORIO_ADMIN_FIXTURES has to be a string literal, as it is joined to the file name at
    // compile time.
    QFile file(QStringLiteral(LECTORIO_ADMIN_FIXTURES "/default_report.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Parsing with exceptions off turns malformed text into a discarded value, which is_object()
    // rejects. An unreadable file, broken JSON and a missing "vendors" key thus come out alike, as
    // a null Json.
    Json reply = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!reply.is_object() || !reply.contains("vendors"))
        return {};
    // Taken as a copy, so renaming it leaves the first vendor as it was and push_back can grow the
    // array without touching its own source.
    Json search = reply["vendors"][0];
    search["id"] = "search";
    search["label"] = "Search";
    reply["vendors"].push_back(search);
    return reply;
}

void BM_AdminDashboardFirstFrame(benchmark::State &state)
{
    // Read once, outside the loop, so that disk and text parsing stay out of the figure.
    const Json reply = dashboardReply();
    if (reply.is_null()) {
        state.SkipWithError("the report fixture could not be read");
        return;
    }
    std::vector<double> times;
    qsizetype vendors = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        AdminBillingSnapshot snapshot;
        try {
            snapshot = AdminBillingSnapshot::fromJson(reply);
        } catch (const std::exception &failure) {
            state.SkipWithError(failure.what());
            return;
        }
        vendors = snapshot.vendors.size();
        // A new area in each round makes each layout and paint a first one. It is destroyed after
        // the time is stored, so teardown is not in the median.
        QScrollArea area;
        makePlainVerticalScroll(area);
        area.setWidgetResizable(true);
        // The scroll area takes ownership of the body and deletes it.
        area.setWidget(new AdminBillingBody(snapshot));
        area.resize(1280, 800);
        QImage frame(area.size(), QImage::Format_ARGB32_Premultiplied);
        area.render(&frame);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        // A body no taller than its viewport means that the frame was measured without the full
        // content.
        if (area.widget()->height() <= area.viewport()->height()) {
            state.SkipWithError("the dashboard was not laid out at its full height");
            return;
        }
    }
    if (vendors != 6)
        state.SkipWithError("the snapshot does not hold six vendors");
    bench::reportFigure("admin dashboard first frame 1280x800", bench::median(times), "ms");
}
BENCHMARK(BM_AdminDashboardFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

} // namespace
