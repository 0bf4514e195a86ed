/*
 * Walks a new user through onboarding in child processes: the test class at the end starts this
 * same executable twice, handing both runs one data folder. The first child boots against a seeded
 * local backend, goes through the welcome slides, sets up a library and lands in the reader,
 * saving screenshots on the way. The second boots on the folder the first left behind and has to
 * reach the reader with no welcome screen. The children answer through their exit code and merged
 * output, and the screenshot files show how far the walk came. The order is fixed, since the
 * second boot depends on what the first has stored.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "features/onboarding/presentation/widgets/library_setup_views.h"
#include "features/onboarding/presentation/widgets/welcome_appearance_slide.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "features/onboarding/presentation/widgets/welcome_first_slide.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"
#include "features/onboarding/presentation/widgets/library_wall.h"
#include "features/onboarding/presentation/widgets/welcome_orbit.h"
#include "features/onboarding/presentation/widgets/welcome_orbit_nodes.h"
#include "features/onboarding/presentation/widgets/welcome_theme_swatch.h"
#include "kit_catalogue_fixture.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "support/local_backend_env.h"
#include "shared/widgets/controls/social_links_bar.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Hidden widgets of the type are passed over, and isVisible() also needs every ancestor to be
// shown. A null result means that none is on screen, so the tests use this both to wait for a
// screen and to check that it has gone.
template <typename Widget> Widget *shownWidget(QWidget &window)
{
    for (Widget *widget : window.findChildren<Widget *>())
        if (widget->isVisible())
            return widget;
    return nullptr;
}

// Compares the whole label: "Welcome" alone would not find "Welcome to Lectorio".
bool showsText(QWidget &window, const QString &text)
{
    for (KitText *label : window.findChildren<KitText *>())
        if (label->isVisible() && label->text() == text)
            return true;
    return false;
}

// One boot into the window at 1280 × 800; the application root, or none.
// A first run does more than bootIntoWindow's 30 s allow under the sanitizers.
LectorioApp *bootAt1280(MainWindow &window)
{
    window.resize(1280, 800);
    window.show();
    // The boot starts only once the window is exposed, as the || skips runWithin when the wait
    // fails. A window that never shows and a boot that overruns 60 s both end in null.
    if (!QTest::qWaitForWindowExposed(&window) || !runWithin(_boot(QPointer<MainWindow>(&window)), 60s))
        return nullptr;
    // The cast gives null when the central widget is some other type, so a caller's single check
    // of the pointer covers that case as well.
    return qobject_cast<LectorioApp *>(window.centralWidget());
}

// The backend the new user meets: the kit's catalogues and the sample packs.
void pointAtLocalBackend(LocalBackendEnv &backend)
{
    seedKitCatalogues(backend.server());
    local::seedSampleAssetPacks(backend.server());
    // qputenv changes the environment of this process alone, so the address and key reach the boot
    // that follows here and vanish with the child. It has to run before the boot.
    qputenv("SUPABASE_URL", backend.config().url.toString().toUtf8());
    qputenv("SUPABASE_PUBLISHABLE_KEY", backend.config().publishableKey.toUtf8());
}

// Set by the child modes below before QTest::qExec, because test slots take no arguments.
QString g_dataPath;

} // namespace

// The first run, walked as a new user would, in a process of its own.
class WelcomeFirstRunWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once after the last slot, also when that slot failed. By then the slot's local
    // MainWindow has been destroyed.
    void cleanupTestCase() { releaseBootedWindow(); }

    void walkToTheReader()
    {
        // Declared before the window, so it is destroyed after it: the server and the documents
        // folder outlast whatever in the window still uses them.
        LocalBackendEnv backend;
        pointAtLocalBackend(backend);
        QTemporaryDir documents;
        qputenv("LECTORIO_DOCUMENTS_DIR", documents.path().toUtf8());
        prepareFreshBootedWindow(g_dataPath, ConnectionKind::wifi);
        MainWindow window;
        LectorioApp *app = bootAt1280(window);
        QVERIFY(app);
        Router &router = app->router();
        QCOMPARE(router.location(), QStringLiteral("/welcome"));

        // Polls until the screen is up; only then is the pointer fetched and kept for the rest of
        // the walk.
        QTRY_VERIFY(shownWidget<WelcomeScreen>(window));
        WelcomeScreen *screen = shownWidget<WelcomeScreen>(window);
        QCOMPARE(screen->currentPage(), 0);
        QVERIFY(screen->firstSlide()->orbit()->isVisible());
        QVERIFY(screen->firstSlide()->orbit()->showsLabels());
        QVERIFY(showsText(window, "Welcome to Lectorio"));
        QCOMPARE(screen->firstSlide()->socialLinks()->buttons().size(), 3);
        QVERIFY(screen->footer()->dots()->isVisible());
        QCOMPARE(screen->footer()->button()->text(), QStringLiteral("Continue"));
        QCOMPARE(screen->footer()->skipLink()->text(), QStringLiteral("Skip setup"));
        QVERIFY(saveSettledShot(window, "welcome-first-1280x800.png"));
        // No node the orbit shows is cut by the window's top edge.
        WelcomeOrbit *orbit = screen->firstSlide()->orbit();
        for (int i = 0; i < kOrbitNodes().size(); ++i) {
            // The disc's corner is rounded to whole pixels, so a top of -0.4 counts as 0. Nodes
            // with no opacity pass wherever they lie.
            const double top = orbit->mapTo(&window, orbit->nodeDisc(i).topLeft().toPoint()).y();
            QVERIFY2(orbit->nodeOpacity(i) <= 0 || top >= 0, qPrintable(kOrbitNodes()[i].label + QString::number(top)));
        }
        QVERIFY(saveSettledShot(window, "welcome-orbit-top-1280x800.png"));

        window.resize(420, 860);
        // The new size reaches the screen through layout, so the checks poll instead of reading
        // straight after resize().
        QTRY_COMPARE(screen->width(), 420);
        QTRY_VERIFY(screen->firstSlide()->orbit()->width() <= 420);
        QVERIFY(saveSettledShot(window, "welcome-first-420x860.png"));
        // The window a 1280x800 screen opens: the orbit gives way, the greeting and the links show whole.
        window.resize(1152, 720);
        QTRY_COMPARE(screen->height(), 720);
        WelcomeFirstSlide *first = screen->firstSlide();
        // Maps the links bar into the viewport's coordinates and asks for the whole rectangle, so
        // a bar that is partly scrolled out or clipped fails.
        QTRY_VERIFY(first->viewport()->rect().contains(
            QRect(first->socialLinks()->mapTo(first->viewport(), QPoint(0, 0)), first->socialLinks()->size())));
        QVERIFY(saveSettledShot(window, "welcome-first-1152x720.png"));
        window.resize(1280, 800);
        QTRY_VERIFY(screen->width() > 1000);

        tap(screen->footer()->button());
        QTRY_COMPARE(screen->currentPage(), 1);
        // The page number can change while the slide is still moving; the caption check and the
        // screenshot wait until it is at rest.
        QTRY_VERIFY(!screen->pageController()->isMoving());
        WelcomeAppearanceSlide *appearance = screen->appearanceSlide();
        QCOMPARE(appearance->preview()->caption(), QStringLiteral("JOHN 3:16  ·  Peach"));
        QVERIFY(showsText(window, "Make it yours"));
        QVERIFY(saveSettledShot(window, "welcome-appearance-1280x800.png"));

        // The teaser has had its turn; the grid is where the user left it.
        QTRY_VERIFY_WITH_TIMEOUT(!appearance->grid()->isTeasing(), 10000);
        tap(appearance->grid()->swatch("cathedral"));
        QTRY_COMPARE(AppColors::paletteId(), QStringLiteral("cathedral"));
        QTRY_COMPARE(appearance->preview()->caption(), QStringLiteral("JOHN 3:16  ·  Cathedral"));
        QVERIFY(appearance->grid()->swatch("cathedral")->isSelected());
        // The old colours' frame fades out over the new ones.
        QTRY_VERIFY(!window.findChild<QWidget *>(QStringLiteral("paletteFade")));
        QVERIFY(saveSettledShot(window, "welcome-appearance-cathedral-1280x800.png"));
        // A swatch shows its palette's own colour over any theme, undimmed.
        const QImage shot = window.grab().toImage();
        // "light" is not the palette now in use (cathedral is), so a swatch drawn in the current
        // theme's colours would show up here.
        WelcomeThemeSwatch *light = appearance->grid()->swatch("light");
        const QRectF disc = light->circle();
        // Samples a quarter of the way across the disc on its centre line: a disc 40 wide starting
        // at x = 10 is read at x = 20. Window coordinates match the image's pixels at a device
        // pixel ratio of 1.
        const QColor seen = shot.pixelColor(light->mapTo(&window, QPoint(int(disc.left() + disc.width() * 0.25), int(disc.center().y()))));
        const QColor own = BibleThemePalette::byId(QStringLiteral("light")).background;
        // The differences of the three channels are added up: 7 off in each gives 21 and passes, 8
        // in each gives 24 and fails.
        QVERIFY2(std::abs(seen.red() - own.red()) + std::abs(seen.green() - own.green()) + std::abs(seen.blue() - own.blue()) < 24,
                 qPrintable(seen.name()));

        tap(screen->footer()->button());
        QTRY_COMPARE(screen->currentPage(), 2);
        QTRY_VERIFY(!screen->pageController()->isMoving());
        WelcomeLibrarySlide *library = screen->librarySlide();
        LibrarySetupOfferView *offer = library->offer();
        // The size in this label depends on what the backend reports, so it is given 30 s to
        // appear.
        QTRY_VERIFY_WITH_TIMEOUT(offer->tierButtons().back()->text().startsWith(QStringLiteral("Everything · about ")), 30000);
        // The four kits say their budgets; "Everything" says what the local library holds.
        const auto tierLabels = [&] {
            // Rebuilt on each attempt of the comparison below, because the macro evaluates its
            // expression again every time it retries.
            QStringList labels;
            for (WelcomeButton *button : offer->tierButtons())
                labels << button->text();
            return labels;
        };
        QTRY_COMPARE_WITH_TIMEOUT(
            tierLabels(),
            (QStringList{"Starter · up to 20 MB", "Standard · up to 90 MB", "Large · up to 150 MB",
                         "Extra large · up to 300 MB", "Everything · about 760 MB"}),
            30000);
        QVERIFY(offer->tierButtons().back()->isAvailable());
        // On this slide the choice is made with the tier buttons, and the footer must not react to
        // taps.
        QVERIFY(!screen->footer()->buttonsTakeTaps());
        QVERIFY(saveSettledShot(window, "welcome-library-offer-1280x800.png"));

        // front() is "Starter", the tier with the smallest budget.
        tap(offer->tierButtons().front());
        QTRY_VERIFY(library->started());
        QVERIFY(library->stage()->isVisible());
        // The wall behind the ring runs the window's width.
        QWidget *wall = library->stage()->wall();
        const QRect wallInWindow(wall->mapTo(&window, QPoint(0, 0)), wall->size());
        // QRect::right() is left + width - 1, so a wall that exactly fills a 1280 wide window ends
        // at 1279. This is why the window's width is reduced by one.
        QVERIFY2(wallInWindow.left() <= 0 && wallInWindow.right() >= window.width() - 1,
                 qPrintable(QStringLiteral("%1 … %2").arg(wallInWindow.left()).arg(wallInWindow.right())));
        QVERIFY(saveSettledShot(window, "welcome-library-stage-1280x800.png"));
        QVERIFY(saveSettledShot(window, "library-wall-1280x800.png"));

        // Covers the whole library set-up, hence the far longer limit than for the interface
        // checks around it.
        QTRY_VERIFY_WITH_TIMEOUT(library->isDone(), 90000);
        LibrarySetupProgressView *view = library->stage()->progressView();
        QTRY_VERIFY(view->showsButtons());
        QCOMPARE(view->heading(), QStringLiteral("You're all set!"));
        // Signed out there are no sample studies to fetch: nothing "didn't download".
        QCOMPARE(view->body(), QStringLiteral("Your library is ready. Welcome to Lectorio — let's open the Word together."));
        QTRY_VERIFY(library->stage()->circle()->isDone());
        QVERIFY(saveSettledShot(window, "welcome-library-done-1280x800.png"));

        tap(view->continueButton());
        // Only the start of the location is compared, so the reader may add the passage it opens.
        QTRY_VERIFY(router.location().startsWith(QStringLiteral("/bible")));
        // The reader is looked up again on each attempt and may be null at first. A verse count
        // above zero shows that a chapter has been loaded, not just that the widget is visible.
        QTRY_VERIFY_WITH_TIMEOUT(BibleScreen::activeReader() && BibleScreen::activeReader()->isVisible() &&
                                     BibleScreen::activeReader()->chapterVerseCount() > 0,
                                 30000);
        QCOMPARE(BibleScreen::activeReader()->translationId(), QStringLiteral("kjv"));
        QVERIFY(!shownWidget<WelcomeScreen>(window));
        QVERIFY(saveSettledShot(window, "welcome-finished-bible-1280x800.png"));
        // getBool is compared as an optional, so a key that was never written fails just as a
        // stored false does.
        QCOMPARE(PreferenceStore::instance().getBool("intro_completed_v1"), std::optional<bool>(true));
    }
};

// A later start on the same folder goes straight to the reader.
class WelcomeSecondBoot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseBootedWindow(); }

    void opensTheReader()
    {
        // Uses the folder the first run filled. No local backend is set up here: the addresses
        // that run put in its environment ended with its process.
        prepareFreshBootedWindow(g_dataPath, ConnectionKind::wifi);
        MainWindow window;
        LectorioApp *app = bootAt1280(window);
        QVERIFY(app);
        QTRY_VERIFY(app->router().location().startsWith(QStringLiteral("/bible")));
        QVERIFY(!shownWidget<WelcomeScreen>(window));
    }
};

namespace {

// The constant exists for its initialiser, which registers the mode before main() runs. The
// handler's return value is the number of failed checks that qExec reports.
const bool kWalkChild = registerChildMode("welcome-first-run", [](const QStringList &args) {
    g_dataPath = args.value(0);
    WelcomeFirstRunWalk walk;
    // qExec gets a program name and nothing else, so QTest does not try to parse the --child
    // arguments of the real command line.
    return QTest::qExec(&walk, QStringList{QStringLiteral("welcome-first-run")});
});

const bool kSecondBootChild = registerChildMode("welcome-second-boot", [](const QStringList &args) {
    g_dataPath = args.value(0);
    WelcomeSecondBoot boot;
    return QTest::qExec(&boot, QStringList{QStringLiteral("welcome-second-boot")});
});

QString runChild(const QString &mode, const QString &dataPath, bool *ok)
{
    QProcess child;
    // Errors and warnings go into the same stream as the test log, so the single readAll() below
    // collects both.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, dataPath});
    // If the child is still running after this, the QProcess destructor kills it when the function
    // returns.
    const bool ended = child.waitForFinished(170000);
    *ok = ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    // How it ended, so that a failure with no failed check says what stopped it
    // (the leak checker exits 23 of its own).
    const QString how = !ended ? QStringLiteral("it had not ended after 170 s")
        : child.exitStatus() == QProcess::CrashExit ? QStringLiteral("it crashed")
                                                      : QStringLiteral("it exited %1").arg(child.exitCode());
    // The verdict goes last because the callers print only the final 6000 characters of a long
    // log.
    return QString::fromUtf8(child.readAll()) + QStringLiteral("\n[") + mode + QStringLiteral(": ") + how + QLatin1Char(']');
}

} // namespace

class WelcomeBootWalkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aNewUserReachesTheReaderAndStaysPastOnboarding()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const QStringList screens{"welcome-first-1280x800.png", "welcome-first-420x860.png", "welcome-appearance-1280x800.png",
                                  "welcome-appearance-cathedral-1280x800.png", "welcome-library-offer-1280x800.png",
                                  "welcome-library-stage-1280x800.png", "welcome-library-done-1280x800.png",
                                  "welcome-finished-bible-1280x800.png", "welcome-orbit-top-1280x800.png",
                                  "library-wall-1280x800.png"};
        // Removes shots left by earlier runs; otherwise the existence check below could pass on an
        // old file.
        for (const QString &name : screens)
            QFile::remove(screenShotPath(name));
        bool ok = false;
        const QString walk = runChild(QStringLiteral("welcome-first-run"), data.path(), &ok);
        QVERIFY2(ok, qPrintable(walk.right(6000)));
        for (const QString &name : screens)
            QVERIFY2(QFile::exists(screenShotPath(name)), qPrintable(name));
        // runChild overwrites ok, so this result stands by itself. It starts only after the first
        // run has passed.
        const QString again = runChild(QStringLiteral("welcome-second-boot"), data.path(), &ok);
        QVERIFY2(ok, qPrintable(again.right(6000)));
    }
};

// A class with Q_OBJECT declared in a .cpp needs its moc output included at the end of that file;
// without it the link fails.
LECTORIO_TEST(WelcomeBootWalkTest)
#include "welcome_boot_walk_test.moc"
