// The processor time the real program takes while the user does nothing:
// booted offscreen on a fresh data folder past the welcome, each rail
// destination opened, then the assistant, then at John 3:16 the word study of
// "loved" and the verse's sheet; each is let settle, then the process's CPU
// time over 5 s with no input is its share of one core. The smoke run waits
// a tenth of a second per screen.
//
//   idle_cpu_bench [screen …]   (named screens only: the others are passed through unmeasured)

#include "app/lectorio_application.h"
#include "booted_program.h"
#include "shared/navigation/router.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "study_walk.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

using namespace lectorio;
using namespace lectorio::bench;

std::chrono::nanoseconds processCpuTime()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

class IdleMeter {
public:
    explicit IdleMeter(QStringList only) : _only(std::move(only)) {}

    // The share of one core the process took while the event loop ran alone.
    void measure(const QString &screen)
    {
        if (!_only.isEmpty() && !_only.contains(screen))
            return;
        const int quietMs = smokeRun() ? 100 : 5000;
        // For a profiler attached from outside: the quiet window starts now.
        std::fprintf(stderr, "quiet: %s\n", qPrintable(screen));
        QEventLoop loop;
        QTimer::singleShot(quietMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        const std::chrono::nanoseconds before = processCpuTime();
        wall.start();
        loop.exec();
        const double cpu = double((processCpuTime() - before).count());
        const double percent = 100.0 * cpu / double(wall.nsecsElapsed());
        _worst = std::max(_worst, percent);
        std::printf("idle cpu %s: %.2f %%\n", qPrintable(screen), percent);
        std::fflush(stdout);
    }

    void printWorst() const { std::printf("idle cpu worst: %.2f %%\n", _worst); }

private:
    QStringList _only;
    double _worst = 0;
};

// Settled, then a second later settled again: what a screen loads after its
// first frames (a teaser read from disk, a card that grows to hold it) lands
// before the quiet window, not in it.
bool settleFully(MainWindow &window)
{
    if (!settle(window))
        return false;
    if (smokeRun())
        return true;
    QEventLoop grace;
    QTimer::singleShot(1000, &grace, &QEventLoop::quit);
    grace.exec();
    return settle(window);
}

bool failed(const char *what, const QString &why = {})
{
    std::fprintf(stderr, "%s%s%s\n", what, why.isEmpty() ? "" : ": ", qPrintable(why));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    OfflineProfile profile;
    LectorioApplication app(argc, argv);
    MainWindow window;
    LectorioApp *root = bootToReader(window);
    if (!root)
        return 1;
    IdleMeter meter(app.arguments().mid(1));
    for (const auto &[name, location] : kDestinations) {
        root->router().go(QString::fromLatin1(location));
        if (!settleFully(window) && failed(name, QStringLiteral("did not settle")))
            return 1;
        meter.measure(QString::fromLatin1(name));
    }
    TabScaffold *scaffold = shownScaffold(window);
    if ((!scaffold || !scaffold->rail()) && failed("no rail is shown"))
        return 1;
    scaffold->rail()->assistantItem()->click();
    if ((!settleFully(window) || !scaffold->desktopAssistantPanelVisible()) && failed("the assistant did not open"))
        return 1;
    meter.measure(QStringLiteral("Assistant"));
    scaffold->rail()->assistantItem()->click();
    root->router().go(QStringLiteral("/bible"));
    if (!settle(window) && failed("the reader did not come back"))
        return 1;

    if (const QString why = goToJohnThreeSixteen(window); !why.isEmpty() && failed("John 3:16", why))
        return 1;
    if (const QString why = openWordStudy(window); !why.isEmpty() && failed("the word study", why))
        return 1;
    meter.measure(QStringLiteral("Word view"));
    if (const QString why = openVerseSheet(window); !why.isEmpty() && failed("the verse sheet", why))
        return 1;
    meter.measure(QStringLiteral("verse sheet"));
    meter.printWorst();
    return 0;
}
