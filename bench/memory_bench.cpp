// Resident memory of the real program: booted offscreen on a fresh data folder
// past the welcome, then every rail destination opened once through the
// router, then all of them a second time (what the second round adds is
// memory the program keeps). A fresh program of its own (this benchmark
// started again with "study-flow") walks a study: open at Genesis 1, go to
// John 3, search "God so loved" and "love", hold "loved" for its word study
// and close it.
//
//   memory_bench

#include "app/lectorio_application.h"
#include "bench_memory.h"
#include "booted_program.h"
#include "shared/navigation/router.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "study_walk.h"

#include <QProcess>

#include <cstdio>

namespace {

using namespace lectorio;
using namespace lectorio::bench;

void printRss(const QString &after)
{
    std::printf("rss %s: %.1f MB\n", qPrintable(after), lectorio::bench::residentBytes() / (1024.0 * 1024.0));
    std::fflush(stdout);
}

bool openEveryDestination(MainWindow &window, Router &router, bool report)
{
    for (const auto &[name, location] : kDestinations) {
        router.go(QString::fromLatin1(location));
        if (!settle(window)) {
            std::fprintf(stderr, "%s did not settle\n", name);
            return false;
        }
        if (report)
            printRss(QStringLiteral("after %1").arg(QString::fromLatin1(name)));
    }
    TabScaffold *scaffold = shownScaffold(window);
    if (!scaffold || !scaffold->rail()) {
        std::fprintf(stderr, "no rail is shown\n");
        return false;
    }
    scaffold->rail()->assistantItem()->click();
    if (!settle(window) || !scaffold->desktopAssistantPanelVisible()) {
        std::fprintf(stderr, "the assistant did not open\n");
        return false;
    }
    if (report)
        printRss(QStringLiteral("after Assistant"));
    scaffold->rail()->assistantItem()->click();
    router.go(QStringLiteral("/bible"));
    return settle(window);
}

bool walkTheStudy(MainWindow &window)
{
    for (const auto &step : {std::function<QString()>([&] { return goToJohnThreeSixteen(window); }),
                             std::function<QString()>([&] {
                                 return searchInPicker(window, {QStringLiteral("God so loved"), QStringLiteral("love")});
                             }),
                             std::function<QString()>([&] { return openWordStudy(window); }),
                             std::function<QString()>([&] { return closeWordStudy(window); })}) {
        if (const QString why = step(); !why.isEmpty()) {
            std::fprintf(stderr, "the study flow stopped: %s\n", qPrintable(why));
            return false;
        }
    }
    return true;
}

// The study flow in a program of its own, its figure passed on.
bool studyFlowInFreshProgram()
{
    QProcess flow;
    flow.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    flow.start(QCoreApplication::applicationFilePath(), {QStringLiteral("study-flow")});
    if (!flow.waitForFinished(300000) || flow.exitStatus() != QProcess::NormalExit || flow.exitCode() != 0) {
        std::fprintf(stderr, "the study flow failed\n");
        return false;
    }
    std::fputs(flow.readAllStandardOutput().constData(), stdout);
    std::fflush(stdout);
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
    if (app.arguments().contains(QStringLiteral("study-flow"))) {
        if (!walkTheStudy(window))
            return 1;
        printRss(QStringLiteral("after the study flow"));
        return 0;
    }
    printRss(QStringLiteral("reader"));
    if (!openEveryDestination(window, root->router(), true))
        return 1;
    printRss(QStringLiteral("after every destination"));
    if (!openEveryDestination(window, root->router(), false))
        return 1;
    printRss(QStringLiteral("after every destination twice"));
    return studyFlowInFreshProgram() ? 0 : 1;
}
