#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "bootstrap/boot_failure_screen.h"
#include "bootstrap/boot_guard.h"
#include "features/analyze/presentation/widgets/analyze_launchers.h"
#include "features/letters/presentation/widgets/reader/letter_passage_picker_hook.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_interpretive_panel_hooks.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/hymn_card_hooks.h"
#include "services/session/supabase_service.h"
#include "support/test_registry.h"
#include "theme/reading_font_library.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QStringList sortedSteps(const BootDiagnostics &diagnostics)
{
    QStringList steps = diagnostics.timings().keys();
    steps.sort();
    return steps;
}

// Chooses Try again with the data folder at `folder`: the remedy the next
// failure screen gives, empty when none came.
QString remedyAfterTryAgain(MainWindow &window, BootFailureApp *&screen, const QString &folder)
{
    qputenv("LECTORIO_DATA_DIR", folder.toUtf8());
    BootFailureApp *before = screen;
    screen->findChild<QPushButton *>("tryAgain")->click();
    if (!QTest::qWaitFor([&] { return qobject_cast<BootFailureApp *>(window.centralWidget()) != before; }, 15000))
        return {};
    screen = qobject_cast<BootFailureApp *>(window.centralWidget());
    const auto *remedy = screen ? screen->findChild<QLabel *>("remedy") : nullptr;
    return remedy ? remedy->text() : QString();
}

} // namespace

// The boot opens its data folder once per process, so the cases share one
// folder and run in order.
class AppBootstrapTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_root.isValid());
        // The built-in default translation's index, so that the fallback can load.
        QDir(_root.path()).mkpath("assets/bible/translations/kjv");
        QFile index(_root.filePath("assets/bible/translations/kjv/index.json"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write(R"({"id":"kjv","translation":"King James Version","books":[]})");
        index.close();
        _previousAssets = qgetenv("LECTORIO_ASSETS");
        qputenv("LECTORIO_ASSETS", _root.filePath("assets").toUtf8());
    }

    void cleanupTestCase()
    {
        qunsetenv("LECTORIO_DATA_DIR");
        qputenv("LECTORIO_ASSETS", _previousAssets);
    }

    void unopenableDataFolderShowsFailureThenRetryStarts()
    {
        // A plain file where the data folder should be.
        QFile blocker(_root.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("LECTORIO_DATA_DIR", _root.filePath("blocked/data").toUtf8());

        MainWindow window;
        window.show();
        ConsoleCapture console;
        QVERIFY(!runToEnd(_boot(QPointer<MainWindow>(&window))));
        const QStringList threw =
            console.linesStartingWith("[boot] bootstrap threw: preferences: the data folder cannot be created");
        QCOMPARE(threw.size(), 1);
        // The screen names the folder: no stack frames in the log for it.
        QVERIFY2(!threw.first().contains(QLatin1Char('\n')), qPrintable(threw.first()));
        QCOMPARE(console.linesStartingWith("[boot] CRITICAL bootstrap failed: ").size(), 1);
        auto *screen = qobject_cast<BootFailureApp *>(window.centralWidget());
        QVERIFY(screen);
        // The screen names the folder and what to do about it.
        auto *remedy = screen->findChild<QLabel *>("remedy");
        QVERIFY(remedy);
        QVERIFY2(remedy->text().startsWith(QStringLiteral("Lectorio cannot write to\n") + _root.filePath("blocked/data")),
                 qPrintable(remedy->text()));

        // A settings file that is no database: named, with the remedy for a damaged file; left as it was.
        QDir(_root.path()).mkpath(QStringLiteral("damaged"));
        QFile damaged(_root.filePath("damaged/preferences.sqlite"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        const QByteArray garbage(4096, 'x');
        damaged.write(garbage);
        damaged.close();
        const QString damagedRemedy = remedyAfterTryAgain(window, screen, _root.filePath("damaged"));
        QVERIFY2(damagedRemedy.startsWith(QStringLiteral("Lectorio cannot read its notes database\n") +
                                          _root.filePath("damaged/preferences.sqlite") +
                                          QStringLiteral("\n(file is not a database).")),
                 qPrintable(damagedRemedy));
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        QCOMPARE(damaged.readAll(), garbage);
        damaged.close();

        // A link at the database's journal name: the link is named, not a folder that may be read-only.
        QDir(_root.path()).mkpath(QStringLiteral("linked"));
        QVERIFY(QFile::link(_root.filePath("elsewhere"), _root.filePath("linked/preferences.sqlite-wal")));
        const QString linkedRemedy = remedyAfterTryAgain(window, screen, _root.filePath("linked"));
        QVERIFY2(linkedRemedy.startsWith(QStringLiteral("Lectorio cannot use\n") +
                                         _root.filePath("linked/preferences.sqlite-wal") +
                                         QStringLiteral("\n(it is a link).")),
                 qPrintable(linkedRemedy));
        QVERIFY(!QFileInfo::exists(_root.filePath("elsewhere")));

        qputenv("LECTORIO_DATA_DIR", _root.filePath("data").toUtf8());
        screen->findChild<QPushButton *>("tryAgain")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<BootFailureApp *>(window.centralWidget()), 15000);
        QVERIFY(QFile::exists(_root.filePath("data/preferences.sqlite")));
        QCOMPARE(console.linesStartingWith("[boot] CRITICAL").size(), 3);

        // The started application is the router's, on the onboarding redirect.
        auto *app = qobject_cast<LectorioApp *>(window.centralWidget());
        QVERIFY(app);
        QCOMPARE(app->router().location(), QStringLiteral("/welcome"));
    }

    void failedBackendEndsTheBootAfterThePlatformPhase()
    {
        SupabaseService::instance().resetForTesting();
        qputenv("SUPABASE_URL", "ftp://backend.example");
        ConsoleCapture console;
        const BootResult result = runToEnd(bootstrapApp());
        qunsetenv("SUPABASE_URL");
        SupabaseService::instance().resetForTesting();

        QCOMPARE(console.linesStartingWith("[boot] CRITICAL supabase failed: ").size(), 1);
        QVERIFY(!result.isUsable());
        QVERIFY(!result.router);
        QVERIFY(!result.overrides);
        QCOMPARE(result.diagnostics->failures().size(), 1);
        // No session or stores step ran.
        QCOMPARE(sortedSteps(*result.diagnostics), QStringList({"desktopWindow", "orientation"}));
    }

    void wrongKindOnboardingFlagDoesNotBlockTheBoot()
    {
        // Text where a boolean belongs: no retry could change it, so it must not fail the boot.
        const QString key = QStringLiteral("intro_completed_v1");
        PreferenceStore::instance().setString(key, QStringLiteral("yes"));
        ConsoleCapture console;
        const BootResult result = runToEnd(bootstrapApp());
        QVERIFY(console.linesStartingWith("[boot] CRITICAL").isEmpty());
        QCOMPARE(console.linesStartingWith("[boot] onboarding flag intro_completed_v1 holds a ").size(), 1);
        QVERIFY(result.isUsable());
        QVERIFY(result.router);
        QCOMPARE(PreferenceStore::instance().getString(QStringLiteral("intro_completed_v1_unreadable")),
                 std::optional<QString>(QStringLiteral("yes")));
        QVERIFY(!PreferenceStore::instance().contains(key));
        const QStringList steps = sortedSteps(*result.diagnostics);
        for (const char *step : {"onboardingFlag", "authStore", "studyData", "sessionLifecycle", "router"})
            QVERIFY2(steps.contains(QLatin1String(step)), step);
        // The chosen reading font was asked for (registered aside) right after its store loaded.
        QVERIFY(ReadingFontLibrary::instance().isRequested(QStringLiteral("Cardo")));
        PreferenceStore::instance().remove(QStringLiteral("intro_completed_v1_unreadable"));
    }

    // The lower features ask for the higher ones' pieces through hooks only the boot fills.
    void theBootFillsTheLowerFeaturesHooks()
    {
        setLetterPassagePicker({});
        setProgramInterpretiveSheet({});
        setVerseInterpretivePanelHooks({});
        setHymnCardHooks({});
        const BootResult result = runToEnd(bootstrapApp());
        QVERIFY(result.isUsable());
        QVERIFY(letterPassagePicker());
        QVERIFY(programAnalyzeSheets().interpretive);
        const VerseInterpretivePanelHooks &panel = verseInterpretivePanelHooks();
        QVERIFY(panel.panel && panel.setExpanded);
        const HymnCardHooks &hymns = hymnCardHooks();
        QVERIFY(hymns.pickHymn && hymns.listCard && hymns.leadingThumb && hymns.play);
    }

private:
    QTemporaryDir _root;
    QByteArray _previousAssets;
};

LECTORIO_TEST(AppBootstrapTest)
#include "app_bootstrap_test.moc"
