#pragma once

// The real program booted offscreen on a fresh data folder past the welcome,
// offline, in a 1280 × 800 window, for the benchmarks that walk it as a user
// does: the rail's destinations, the reader's word study and sheet, the assistant.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "platform/preference_store.h"
#include "shared/widgets/layout/kit_scroll_bar.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_window.h"
#include "support/program_idle.h"
#include "support/run_task.h"
#include "theme/app_theme.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <utility>

namespace lectorio::bench {

// The rail's destinations in its order, each with the location its entry opens;
// the assistant is the panel its entry toggles.
inline constexpr std::pair<const char *, const char *> kDestinations[] = {
    {"Bible", "/bible"},       {"Paths", "/paths"},         {"Topics", "/topics"},     {"Studies", "/studies"},
    {"Journal", "/journal"},   {"Analyze", "/analyze"},     {"Analytics", "/analytics"}, {"Lexicon", "/lexicon"},
    {"Devotional", "/devotional"}, {"Hymns", "/hymns"},     {"Letters", "/letters"},   {"Libraries", "/library"},
    {"Creeds", "/confessions"}, {"Councils", "/councils"},
};

inline bool smokeRun() { return qEnvironmentVariableIsSet("LECTORIO_BENCH_SMOKE"); }

// A new user's installation, offline, past the welcome and the reader's first hint.
class OfflineProfile {
public:
    OfflineProfile()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("LECTORIO_DATA_DIR", _data.path().toUtf8());
        qputenv("LECTORIO_DOCUMENTS_DIR", _documents.path().toUtf8());
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        qputenv("SUPABASE_PUBLISHABLE_KEY", "");
        auto prefs = PreferenceStore::open(QDir(_data.path()).filePath(QStringLiteral("preferences.sqlite")));
        prefs->setBool(QStringLiteral("intro_completed_v1"), true);
        prefs->setBool(BibleCoachmarkFlag::kKey, true);
    }

private:
    QTemporaryDir _data;
    QTemporaryDir _documents;
};

// The window has stopped moving, has nothing under way and has painted.
inline bool settle(MainWindow &window)
{
    if (!QTest::qWaitFor([&window] { return test::motionSettledIn(window); }, 20000) || !test::waitUntilIdle(20000))
        return false;
    window.repaint();
    return test::waitUntilIdle(20000);
}

inline TabScaffold *shownScaffold(MainWindow &window)
{
    for (TabScaffold *scaffold : window.findChildren<TabScaffold *>())
        if (scaffold->isVisible())
            return scaffold;
    return nullptr;
}

// Gives the program its look, shows the window and boots into it, up to the
// settled reader; the application root, or none with the reason on stderr.
inline LectorioApp *bootToReader(MainWindow &window)
{
    using namespace std::chrono_literals;
    installKitScrollBars();
    AppTheme::build().apply();
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !test::runWithin(_boot(QPointer<MainWindow>(&window)), 60s)) {
        std::fprintf(stderr, "the program did not boot\n");
        return nullptr;
    }
    auto *root = qobject_cast<LectorioApp *>(window.centralWidget());
    if (!root || !QTest::qWaitFor([&window] { return shownScaffold(window) != nullptr; }, 30000) || !settle(window)) {
        std::fprintf(stderr, "the reader did not show\n");
        return nullptr;
    }
    return root;
}

} // namespace lectorio::bench
