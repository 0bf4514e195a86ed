// Resident memory of the real program: booted offscreen on a fresh data folder
// past the welcome, then every rail destination opened once through the
// router, then all of them a second time (what the second round adds is
// memory the program keeps).
//
//   memory_bench

#include "app/lectorio_app.h"
#include "app/lectorio_application.h"
#include "app/main_window.h"
#include "bench_memory.h"
#include "bootstrap/app_bootstrap.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/kit_scroll_bar.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_window.h"
#include "support/program_idle.h"
#include "support/run_task.h"
#include "theme/app_theme.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace std::chrono_literals;

namespace {

using namespace lectorio;

// The rail's destinations in its order, each with the location its entry opens;
// the assistant is the panel its entry toggles.
constexpr std::pair<const char *, const char *> kDestinations[] = {
    {"Bible", "/bible"},       {"Paths", "/paths"},         {"Topics", "/topics"},     {"Studies", "/studies"},
    {"Journal", "/journal"},   {"Analyze", "/analyze"},     {"Analytics", "/analytics"}, {"Lexicon", "/lexicon"},
    {"Devotional", "/devotional"}, {"Hymns", "/hymns"},     {"Letters", "/letters"},   {"Libraries", "/library"},
    {"Creeds", "/confessions"}, {"Councils", "/councils"},
};

void printRss(const QString &after)
{
    std::printf("rss %s: %.1f MB\n", qPrintable(after), lectorio::bench::residentBytes() / (1024.0 * 1024.0));
    std::fflush(stdout);
}

// The window has stopped moving, has nothing under way and has painted.
bool settle(MainWindow &window)
{
    if (!QTest::qWaitFor([&window] { return test::motionSettledIn(window); }, 20000) || !test::waitUntilIdle(20000))
        return false;
    window.repaint();
    return test::waitUntilIdle(20000);
}

TabScaffold *shownScaffold(MainWindow &window)
{
    for (TabScaffold *scaffold : window.findChildren<TabScaffold *>())
        if (scaffold->isVisible())
            return scaffold;
    return nullptr;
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    QTemporaryDir documents;
    qputenv("LECTORIO_DATA_DIR", data.path().toUtf8());
    qputenv("LECTORIO_DOCUMENTS_DIR", documents.path().toUtf8());
    // No backend: a new user's installation, offline.
    qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
    qputenv("SUPABASE_PUBLISHABLE_KEY", "");
    {
        auto prefs = PreferenceStore::open(QDir(data.path()).filePath(QStringLiteral("preferences.sqlite")));
        prefs->setBool(QStringLiteral("intro_completed_v1"), true);
        prefs->setBool(BibleCoachmarkFlag::kKey, true);
    }

    LectorioApplication app(argc, argv);
    installKitScrollBars();
    AppTheme::build().apply();
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !test::runWithin(_boot(QPointer<MainWindow>(&window)), 60s)) {
        std::fprintf(stderr, "the program did not boot\n");
        return 1;
    }
    auto *root = qobject_cast<LectorioApp *>(window.centralWidget());
    if (!root || !QTest::qWaitFor([&window] { return shownScaffold(window) != nullptr; }, 30000) || !settle(window)) {
        std::fprintf(stderr, "the reader did not show\n");
        return 1;
    }
    printRss(QStringLiteral("reader"));
    if (!openEveryDestination(window, root->router(), true))
        return 1;
    printRss(QStringLiteral("after every destination"));
    if (!openEveryDestination(window, root->router(), false))
        return 1;
    printRss(QStringLiteral("after every destination twice"));
    return 0;
}
