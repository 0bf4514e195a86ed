// The devotional home over the real boot and the local backend, on 15 June
// 2026: the rail opens it with its side rail and walk, the narrow window
// shows the week strip, the settings and coverage sheets open from it, and a
// pull brings in a step banked on another device. Screenshots of each.

#include "devotional_boot_rig.h"
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_store_support.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/devotional/presentation/screens/devotional_screen.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_coverage_sheet.h"
#include "features/devotional/presentation/widgets/devotional_month_calendar.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_reading_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_scripture_hero.h"
#include "features/devotional/presentation/widgets/devotional_settings_sheet.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/devotional/presentation/widgets/devotional_walk.h"
#include "features/devotional/presentation/widgets/devotional_week_strip.h"
#include "services/study/bible_study_store.h"
#include "local_backend.h"
#include "models/commentary/commentary.h"
#include "shared/app/app_services.h"
#include "utils/json.h"
#include "models/library/hymnal_manifest_entry.h"
#include "models/library/letter_collection_manifest_entry.h"
#include "shared/navigation/router.h"
#include "services/devotional/devotional_sync.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "shared/state/auth_store.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Passed to the boot as the current moment. The month title "June 2026" and the seeded day
// "2026-06-15" further down are written out by hand, so they must change along with this date.
const QDateTime kHomeNow(QDate(2026, 6, 15), QTime(9, 30));

// Resolves the path under LECTORIO_DOCUMENTS_DIR, read afresh at each call, and creates the parent
// directories so that a write can follow at once. The file itself is not created. With the
// variable unset, the path would fall under the working directory.
QString homeDocumentsFile(const QString &relative)
{
    const QString path = QDir(qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR")).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// The apostolic letters and the hymns-of-praise hymnal, as installed content.
void installHomeContent()
{
    const QByteArray letters =
        readFileBytes(qEnvironmentVariable("LECTORIO_TEST_LETTERS_DIR") + QStringLiteral("/apostolic.compact.json"));
    // A failed QVERIFY in a helper is recorded but returns only from the helper: initTestCase
    // carries on past this call, and the run still counts as failed.
    QVERIFY(!letters.isEmpty());
    const QString lettersPath = homeDocumentsFile(QStringLiteral("letters/apostolic/index.compact.json"));
    QVERIFY(writeFileBytes(lettersPath, letters));
    // The manifest entry names a path and carries no text, so the file has to be on disk before
    // the install runs.
    runToEnd(LetterStorageService::instance().install(LetterCollectionManifestEntry{
        .id = QStringLiteral("apostolic"), .author = QStringLiteral("apostolic"), .tradition = QStringLiteral("Apostolic"),
        .dataPath = lettersPath, .letterCount = 0, .installedAt = 1, .fileSizeBytes = letters.size()}));
    const QByteArray hymns = readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") +
                                           QStringLiteral("/tests/fixtures/hymns/hymns_of_praise.json"));
    QVERIFY(!hymns.isEmpty());
    const QString hymnsPath = homeDocumentsFile(QStringLiteral("hymnals/praise/index.compact.json"));
    QVERIFY(writeFileBytes(hymnsPath, hymns));
    runToEnd(HymnStorageService::instance().install(HymnalManifestEntry{
        .id = QStringLiteral("praise"), .name = QStringLiteral("Hymns of Praise"), .shortCode = QStringLiteral("PRAISE"),
        .dataPath = hymnsPath, .installedAt = 1}));
}

// An imported commentary with a note keyed at John 3:16 (the Concise
// Commentary's notes on John 3 stand at verses 1 and 22).
CommentaryCompactIndex importedVerseCommentary()
{
    const QByteArray bytes = readFileBytes(QDir(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR"))
                                               .filePath(QStringLiteral("scofield.compact.json")));
    // QVERIFY leaves by a bare return, which a function with a result cannot use, so missing data
    // ends the whole run here instead of handing on an empty index.
    if (bytes.isEmpty())
        qFatal("the imported commentary is missing: set LECTORIO_TEST_COMMENTARY_DIR");
    return CommentaryCompactIndex::fromJson(json::parse(bytes));
}

// Waits until the window reports the new size, because a window system may apply a resize later
// than the call. Widths read by the caller then belong to the requested size.
void resizeHomeWindow(QWidget &window, QSize size)
{
    window.resize(size);
    QTRY_COMPARE(window.size(), size);
}

} // namespace

// Boots once and shares the window, the user and the stores between the tests, which Qt Test runs
// in order of declaration. Whatever a test changes stays for the next one, so each restores the
// window size or reading mode it altered, while chapters marked read remain marked. The last test
// also needs the scripture step still undone by those before it.
class DevotionalHomeBootTest final : public QObject {
    Q_OBJECT
private slots:
    // Boots first, since the content goes under the documents directory and the sign-up needs the
    // window. The sign-up can start a sync, so the commentary is checked twice: once after it is
    // installed and again when no sync is running.
    void initTestCase()
    {
        bootDevotionalWindow(kHomeNow, _data, _backend, _window, _app);
        installHomeContent();
        signUpDevotionalUser(*_window, QStringLiteral("devotional@example.org"));
        BibleStudyStore &study = _window->services()->bibleStudyStore();
        // Static, so the loader lambda can use it without a capture and the index is still there
        // when a later reload calls the loader, long after this function has returned.
        static const CommentaryCompactIndex concise = importedVerseCommentary();
        study.setCommentaryLoader([]() -> QCoro::Task<QList<CommentaryCompactIndex>> {
            co_return QList<CommentaryCompactIndex>{concise};
        });
        // The signed-in user's data may load after this; the commentaries come from the loader again then.
        const auto conciseInstalled = [&study] {
            // The predicate repairs as well as checks: a look that finds no note at John 3:16
            // reloads through the loader and asks again. Polled, it also recovers when a late load
            // of the user's data has replaced the list.
            if (study.getCommentariesForVerse(QStringLiteral("John"), 3, 16).isEmpty())
                runToEnd(study.reloadCommentariesFromStorage());
            return !study.getCommentariesForVerse(QStringLiteral("John"), 3, 16).isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(conciseInstalled(), 20000);
        // A sync may start; the check below waits it out either way.
        (void)QTest::qWaitFor([&study] { return study.isSyncing(); }, 1000);
        // The sync is tested first, so the short circuit keeps a reload from running in the middle
        // of one. Both conditions must hold in the same look, as a sync that has just ended may
        // have dropped the commentary.
        QTRY_VERIFY_WITH_TIMEOUT(!study.isSyncing() && conciseInstalled(), 20000);
    }

    // Runs after each test, including one that stopped at a failed check, so an open sheet or a
    // pushed page does not leak into the next.
    void cleanup()
    {
        // A closed sheet can stay in the widget tree while it leaves. Waiting until it is gone
        // keeps the next test from finding the old sheet with findChild.
        while (ModalSheet *sheet = _window->findChild<ModalSheet *>()) {
            sheet->close();
            QTRY_VERIFY(!_window->findChild<ModalSheet *>());
        }
        // Goes home only from another location, such as the session page, so a screen that already
        // stands there is not navigated to again.
        if (_app && _app->router().location() != QLatin1String("/devotional"))
            _app->router().go(QStringLiteral("/devotional"));
    }

    void cleanupTestCase() { releaseDevotionalWindow(_window, _backend); }

    void theRailOpensTheHomeWithItsSideRailAndWalk()
    {
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(*_window));
        DesktopRailItem *entry = railItemLabelled(shownWidgetOf<TabScaffold>(*_window), QStringLiteral("Devotional"));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_VERIFY(shownWidgetOf<DevotionalScreen>(*_window));
        QCOMPARE(_app->router().location(), QStringLiteral("/devotional"));
        // The calendar rail is polled on a fresh lookup each time, because the screen found at one
        // look need not be the one shown at the next.
        QTRY_VERIFY(shownWidgetOf<DevotionalScreen>(*_window)->calendarRail());
        DevotionalScreen *screen = shownWidgetOf<DevotionalScreen>(*_window);
        QCOMPARE(screen->widthClass(), DevotionalScreen::WidthClass::rail);
        QVERIFY(screen->calendarRail()->findChild<DevotionalMonthCalendar *>());
        // The title is computed from the streak store's own marks, so this checks that the fixed
        // date reached the store and not just the painted calendar.
        QCOMPARE(DevotionalMonthCalendar::title(_window->services()->devotionalStreakStore().monthMarks()),
                 QStringLiteral("June 2026"));
        // The week strip and the month calendar exclude each other: the strip belongs to the
        // narrow layout, which the next test looks at.
        QVERIFY(!screen->list()->findChild<DevotionalWeekStrip *>());
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DevotionalScreen>(*_window)->walk(), 20000);
        // The whole list is compared at every poll. A shorter walk seen while content is still
        // arriving does no harm; the check fails only if these five labels, in this order, have
        // not appeared within 20 s.
        QTRY_COMPARE_WITH_TIMEOUT(shownWidgetOf<DevotionalScreen>(*_window)->walk()->labels(),
                                  (QStringList{QStringLiteral("Scripture"), QStringLiteral("From the commentators"),
                                               QStringLiteral("Quote of the day"), QStringLiteral("Hymn of the day"),
                                               QStringLiteral("Go deeper in Paths")}),
                                  20000);
        // Looked up again after the long wait, since the earlier pointer may no longer be the
        // screen on show.
        screen = shownWidgetOf<DevotionalScreen>(*_window);
        auto *hero = screen->walk()->findChild<DevotionalScriptureHero *>();
        QVERIFY(hero);
        QCOMPARE(hero->step().toolLabel, QStringLiteral("John 3"));
        QVERIFY(screen->progressDone() <= screen->progressTotal());
        QVERIFY(saveSettledShot(*_window, QStringLiteral("devotional-home-1280x800.png")));
        // The rail's by-step report shows its wrapping note whole, not cut to one line.
        auto *byStep = screen->calendarRail()->findChild<DevotionalByStepSection *>();
        QVERIFY(byStep);
        // heightForWidth gives the height the wrapped text needs at its present width. A note that
        // needs 36 px for two lines but was given 18 px would fail, and the message names the text
        // that was cut.
        for (const KitText *text : byStep->findChildren<KitText *>())
            QVERIFY2(text->height() >= text->heightForWidth(text->width()), qPrintable(text->text()));
    }

    void widthClassesFollowTheWindow()
    {
        _app->router().go(QStringLiteral("/devotional"));
        // 599 and 600 stand on either side of the narrow limit, so moving it by one pixel fails
        // here. The function is called with bare widths and needs no window.
        for (const auto &[width, kind] : {std::pair{599, DevotionalScreen::WidthClass::narrow},
                                          std::pair{600, DevotionalScreen::WidthClass::wide},
                                          std::pair{920, DevotionalScreen::WidthClass::rail}}) {
            QCOMPARE(DevotionalScreen::widthClassFor(width), kind);
        }
        // 420 px is below the 600 px limit even before the shell takes its share, so the screen
        // must turn narrow.
        resizeHomeWindow(*_window, {420, 860});
        QTRY_VERIFY(shownWidgetOf<DevotionalScreen>(*_window));
        QTRY_COMPARE(shownWidgetOf<DevotionalScreen>(*_window)->widthClass(), DevotionalScreen::WidthClass::narrow);
        QTRY_VERIFY(shownWidgetOf<DevotionalScreen>(*_window)->list()->findChild<DevotionalWeekStrip *>());
        QTRY_VERIFY(shownWidgetOf<DevotionalScreen>(*_window)->walk());
        DevotionalScreen *screen = shownWidgetOf<DevotionalScreen>(*_window);
        QVERIFY(!screen->calendarRail());
        QVERIFY(screen->list()->findChild<DevotionalProgressHeader *>());
        QVERIFY(saveSettledShot(*_window, QStringLiteral("devotional-home-420x860.png")));

        screen->openSettings();
        QTRY_VERIFY(_window->findChild<DevotionalSettingsControls *>());
        // The controls exist as soon as the sheet is built, while it may still be sliding in.
        // Waiting for it to come to rest gives a repeatable screenshot.
        QTRY_VERIFY(sheetSettled());
        const auto rows = _window->findChild<DevotionalSettingsControls *>()->rows();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.first().first, QStringLiteral("Translation"));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("devotional-settings-sheet-420x860.png")));
        // Restores the width the following tests and their screenshot names expect. The settings
        // sheet is still open at this point and is closed by cleanup().
        resizeHomeWindow(*_window, {1280, 800});
    }

    void bookByBookStartsFromTheCoverageSheet()
    {
        AppServices &services = *_window->services();
        DevotionalProfileStore &profile = services.devotionalProfileStore();
        DevotionalReadingPlanStore &plan = services.devotionalReadingPlanStore();
        // The update takes a function from the current profile to the new one, so only the reading
        // mode changes. The mode lives in the shared store, which is why the test sets it back to
        // curated at its end.
        runToEnd(profile.update([](const DevotionalProfile &p) { return p.withReadingMode(ScriptureReadingMode::canonical); }));
        QTRY_VERIFY(shownWidgetOf<DevotionalScreen>(*_window));
        // The start card stands in for the walk only while no book is active, so this part is
        // skipped if the plan already has one.
        if (!plan.activeBookId()) {
            QTRY_VERIFY(_window->findChild<DevotionalReadingStartCard *>());
            QVERIFY(!shownWidgetOf<DevotionalScreen>(*_window)->walk());
        }
        // With chapters 1 to 12 read, the first unread one is 12 + 1 = 13, which is what the
        // header line must name. Each mark is run to its end before the next, so none is still
        // under way when the book starts.
        for (int chapter = 1; chapter <= 12; ++chapter)
            runToEnd(plan.markChapterRead(QStringLiteral("genesis"), chapter));
        runToEnd(plan.startBook(QStringLiteral("genesis")));
        QTRY_VERIFY(_window->findChild<DevotionalReadingHeader *>());
        QCOMPARE(_window->findChild<DevotionalReadingHeader *>()->line(),
                 QStringLiteral("Reading Genesis · chapter 13 of 50"));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DevotionalScreen>(*_window)->walk(), 20000);

        shownWidgetOf<DevotionalScreen>(*_window)->pickReadingBook();
        QTRY_VERIFY(_window->findChild<DevotionalCoverageTile *>());
        QTRY_VERIFY(sheetSettled());
        // Tiles carry their book id in the object name, so one can be found whatever its place in
        // the list. The count is chapters read over chapters in the book: 12 of 50.
        QCOMPARE(_window->findChild<DevotionalCoverageTile *>(QStringLiteral("DevotionalCoverageTile:genesis"))->countText(),
                 QStringLiteral("12/50"));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("devotional-coverage-sheet-1280x800.png")));
        QTest::mouseClick(_window->findChild<DevotionalCoverageTile *>(QStringLiteral("DevotionalCoverageTile:ruth")),
                          Qt::LeftButton);
        // The click starts the book without handing back a task to run to its end, so the result
        // is polled. Picking a book also closes the sheet, with no close() from the test.
        QTRY_COMPARE(plan.activeBookId(), std::optional<QString>(QStringLiteral("ruth")));
        QTRY_VERIFY(!_window->findChild<ModalSheet *>());
        runToEnd(profile.update([](const DevotionalProfile &p) { return p.withReadingMode(ScriptureReadingMode::curated); }));
    }

    void aFinishedBookWaitsForTheReturnFromTheSession()
    {
        AppServices &services = *_window->services();
        DevotionalProfileStore &profile = services.devotionalProfileStore();
        DevotionalReadingPlanStore &plan = services.devotionalReadingPlanStore();
        runToEnd(profile.update([](const DevotionalProfile &p) { return p.withReadingMode(ScriptureReadingMode::canonical); }));
        // In a full run Ruth is already active from the test before. Starting it here lets this
        // test run alone as well.
        runToEnd(plan.startBook(QStringLiteral("ruth")));
        QTRY_VERIFY(_window->findChild<DevotionalReadingHeader *>());
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DevotionalScreen>(*_window)->walk(), 20000);
        // This pointer is kept through the whole test on purpose: the session is pushed on top, so
        // the screen stays alive beneath it and can be asked about the pending finish.
        DevotionalScreen *screen = shownWidgetOf<DevotionalScreen>(*_window);
        const DevotionalStep step = screen->walk()->findChild<DevotionalScriptureHero *>()->step();
        const qsizetype depth = _app->router().matches().size();
        screen->openStep(step);
        screen->openStep(step); // a second tap while the session opens is ignored
        // From n matches the two calls must lead to n + 1; a second push would make it n + 2.
        QCOMPARE(_app->router().matches().size(), depth + 1);
        // The step id is percent-encoded, since a character with a meaning in a URL would
        // otherwise break the query: a colon, for instance, becomes %3A.
        QCOMPARE(_app->router().location(),
                 QStringLiteral("/devotional/session?step=%1&level=1").arg(QString::fromUtf8(QUrl::toPercentEncoding(step.id))));

        // Ruth has four chapters, so these marks finish the book while the session covers the
        // home.
        for (int chapter = 1; chapter <= 4; ++chapter)
            runToEnd(plan.markChapterRead(QStringLiteral("ruth"), chapter));
        // A chapter of another book read afterwards must not take the finished book's place: the
        // pending finish still has to be Ruth.
        runToEnd(plan.markChapterRead(QStringLiteral("jonah"), 1));
        QTRY_VERIFY(screen->pendingBookFinish());
        QCOMPARE(screen->pendingBookFinish()->name, QStringLiteral("Ruth"));
        QVERIFY(!_window->findChild<ModalSheet *>());

        // Returning to the home is what releases the sheet. The pending finish is cleared with it,
        // so the same book is not announced again on a later return.
        _app->router().pop();
        QTRY_VERIFY(_window->findChild<QWidget *>(QStringLiteral("DevotionalBookFinishedSheet")));
        QVERIFY(!screen->pendingBookFinish());
        // 1 Samuel follows Ruth in canonical order. The button is found by its label, which is
        // part of its object name.
        QVERIFY(_window->findChild<QWidget *>(QStringLiteral("DevotionalPlanButton:Continue to 1 Samuel")));
        _window->findChild<ModalSheet *>()->close();
        QTRY_VERIFY(!_window->findChild<ModalSheet *>());
        QTRY_VERIFY(_window->findChild<DevotionalReadingFinishedCard *>());
        runToEnd(profile.update([](const DevotionalProfile &p) { return p.withReadingMode(ScriptureReadingMode::curated); }));
    }

    void aPullBringsInAStepBankedOnAnotherDevice()
    {
        AppServices &services = *_window->services();
        DevotionalStreakStore &streak = services.devotionalStreakStore();
        QTRY_VERIFY(shownWidgetOf<DevotionalScreen>(*_window));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DevotionalScreen>(*_window)->walk(), 20000);
        QVERIFY(!streak.isStepDone(QStringLiteral("scripture")));
        // No push of this device may land after the other device's row.
        QTRY_VERIFY_WITH_TIMEOUT(!DevotionalSync::instance().isPushing(), 20000);
        const QString userId = _window->services()->authStore().session()->user.id;
        // Clears whatever this device has pushed, so the seeded row is the only state the pull can
        // find.
        _backend->server().database().exec(QStringLiteral("DELETE FROM \"user_devotional_state\""), {});
        // The row belongs to the signed-in user, and its day fields all name the date the app was
        // booted with; "today_steps" then speaks of the app's own today. The device id differs
        // from this one's, as a row from elsewhere would.
        _backend->server().seedRows(
            QStringLiteral("user_devotional_state"),
            Json{{"user_id", userId.toStdString()},
                 {"banked_days", Json::array({"2026-06-15"})},
                 {"day_step_counts", Json{{"2026-06-15", 1}}},
                 {"today_key", "2026-06-15"},
                 {"today_steps", Json::array({"scripture"})},
                 {"profile_updated_at", 0},
                 {"reading_plan", Json{{"completed", Json::object()}}},
                 {"device_id", "another-device"},
                 {"updated_at", "2026-06-15T08:00:00Z"}});
        DevotionalScreen *screen = shownWidgetOf<DevotionalScreen>(*_window);
        // Wheeling 64 px past the top of the list pulls.
        screen->list()->verticalScrollBar()->setValue(0);
        QWidget *viewport = screen->list()->viewport();
        const QPointF inside(viewport->width() / 2.0, 40);
        // The movement is in the pixel delta, 80 px downwards and so past the 64 px threshold,
        // while the angle delta stays zero.
        QWheelEvent wheel(inside, viewport->mapToGlobal(inside), QPoint(0, 80), QPoint(0, 0), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        // sendEvent delivers the wheel before it returns, so the refresh must already be under way
        // and is checked without waiting.
        QVERIFY(screen->isRefreshing());
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<DevotionalScreen>(*_window)->isRefreshing(), 20000);
        QTRY_VERIFY(streak.isStepDone(QStringLiteral("scripture")));
        QTRY_VERIFY(shownWidgetOf<DevotionalScreen>(*_window)->walk());
        QTRY_COMPARE(shownWidgetOf<DevotionalScreen>(*_window)->walk()->findChild<DevotionalScriptureHero *>()->buttonLabel(),
                     QStringLiteral("Read today · open again"));

        // The banked day is celebrated once: on the next return, not on the one after.
        shownWidgetOf<DevotionalScreen>(*_window)->maybeShowReturnCelebration();
        QTRY_VERIFY(_window->findChild<DevotionalStreakCelebration *>());
        _window->findChild<ModalSheet *>()->close();
        QTRY_VERIFY(!_window->findChild<ModalSheet *>());
        shownWidgetOf<DevotionalScreen>(*_window)->maybeShowReturnCelebration();
        // An absence cannot be polled for, so this waits for the celebration to appear and expects
        // the wait to run out. A passing run therefore takes the full 1.5 s.
        QVERIFY(!QTest::qWaitFor([this] { return _window->findChild<DevotionalStreakCelebration *>() != nullptr; }, 1500));
    }

private:
    // True once a sheet is shown and its panel has reached its resting place at the bottom.
    // QRect::bottom() is top + height - 1, hence the + 1: in a sheet 860 px high with no gap, a
    // 500 px panel at y = 360 gives 859 + 1 = 860 and is settled, while at y = 400 it gives 900
    // and is still moving.
    bool sheetSettled()
    {
        ModalSheet *sheet = _window->findChild<ModalSheet *>();
        return sheet && sheet->isVisible() && sheet->panel()->height() > 0 &&
               sheet->panel()->geometry().bottom() + 1 + sheet->bottomGap() == sheet->height();
    }

    // Declared before the backend and the window, so it is destroyed after them: the directory is
    // removed only when nothing that was booted with it is left.
    QTemporaryDir _data;
    std::unique_ptr<BootedBackend> _backend;
    std::unique_ptr<MainWindow> _window;
    // A plain pointer filled in by the boot and never deleted here, in contrast to the window and
    // the backend, which this class owns.
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(DevotionalHomeBootTest)

#include "devotional_home_boot_test.moc"
