#include "features/reader_core/application/translation_selection.h"
#include "services/bible/reader/translation_store.h"
#include "features/reader_core/presentation/translation/translation_dropdown_placement.h"
#include "features/reader_core/presentation/translation/translation_sheet.h"
#include "local_backend.h"
#include "platform/motion_preference.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Stands in for a text loader: notes the id, waits, then succeeds or throws. The id is taken by
// value because it must survive the wait, and `loads` must outlive the task.
QCoro::Task<> loadAfter(std::chrono::milliseconds delay, bool fails, QStringList *loads, QString id)
{
    // Noted before the wait, so the list shows the order in which loads began, not the order in
    // which they ended.
    loads->append(id);
    co_await sleepFor(delay);
    if (fails)
        throw std::runtime_error("no connection");
}

} // namespace

class TranslationChoiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Kept in a singleton, so cleanup() turns animations on again for the tests that follow.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void pairSelectionParses_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("second");
        // A value is accepted only with the pair prefix and exactly two non-empty ids around one
        // bar. Ids are kept as written, with no change of case.
        QTest::newRow("pair") << "::pair:kjv|bsb" << true << "kjv" << "bsb";
        QTest::newRow("case kept") << "::pair:KJV|bsb" << true << "KJV" << "bsb";
        QTest::newRow("empty second") << "::pair:kjv|" << false << "" << "";
        QTest::newRow("empty primary") << "::pair:|bsb" << false << "" << "";
        QTest::newRow("three parts") << "::pair:a|b|c" << false << "" << "";
        QTest::newRow("bare id") << "kjv" << false << "" << "";
        QTest::newRow("second value") << "::second:bsb" << false << "" << "";
    }
    void pairSelectionParses()
    {
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        const auto pair = parseTranslationPairSelection(value);
        QCOMPARE(pair.has_value(), accepted);
        if (accepted) {
            QFETCH(QString, primary);
            QFETCH(QString, second);
            QCOMPARE(pair->primary, primary);
            QCOMPARE(pair->second, second);
            // Writing the parsed pair back must give the same string, so that a stored or compared
            // value stays equal after a round trip.
            QCOMPARE(translationPairSelection(*pair), value);
        }
    }

    void dropdownPlacement_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("caretLeft");
        QTest::addColumn<double>("maxHeight");
        // Narrow window: 300 − 32 wide, kept 8 from the left edge.
        QTest::newRow("narrow") << QSizeF(300, 800) << QRectF(100, 40, 80, 36) << 268.0 << 8.0 << 130.0 << 683.0;
        // The panel's right end lines up with the anchor's: 300 − 320 = −20, which is raised to
        // the 8 margin. The caret, 20 wide, is centred on the anchor: 250 − 10 = 240.
        QTest::newRow("wide") << QSizeF(352, 800) << QRectF(200, 40, 100, 36) << 320.0 << 8.0 << 240.0 << 683.0;
        // Far left: the caret stops 16 inside the panel's left side.
        QTest::newRow("far left") << QSizeF(1000, 800) << QRectF(0, 40, 10, 36) << 320.0 << 8.0 << 24.0 << 683.0;
        // Far right: its right end stops 16 inside the panel's right side.
        QTest::newRow("far right") << QSizeF(1000, 800) << QRectF(990, 40, 10, 36) << 320.0 << 672.0 << 956.0 << 683.0;
        // Near the bottom the list may reach past the screen rather than shrink below 200.
        QTest::newRow("near bottom") << QSizeF(1000, 800) << QRectF(600, 700, 100, 36) << 320.0 << 380.0 << 640.0 << 200.0;
    }
    void dropdownPlacement()
    {
        QFETCH(QSizeF, screen);
        QFETCH(QRectF, anchor);
        QFETCH(double, width);
        QFETCH(double, left);
        QFETCH(double, caretLeft);
        QFETCH(double, maxHeight);
        const TranslationDropdownPlacement at = placeTranslationDropdown(screen, anchor);
        QCOMPARE(at.width, width);
        QCOMPARE(at.left, left);
        QCOMPARE(at.caretLeft, caretLeft);
        QCOMPARE(at.caretTop, anchor.bottom() + 8);
        QCOMPARE(at.panelTop, anchor.bottom() + 8 + 8);
        QCOMPARE(at.maxHeight, maxHeight);
        // These two hold for every row: the caret stays at least 16 inside both sides, whatever
        // the anchor.
        QVERIFY(at.caretLeft >= at.left + 16);
        QVERIFY(at.caretLeft + TranslationDropdownPlacement::kCaretWidth <= at.left + at.width - 16);
    }

    void theCurrentIdLoadsNothing()
    {
        TempPreferences prefs;
        TranslationStore store;
        runWithin(store.initialize(), 5s);
        // Attached after initialize(), so that only signals caused by the choice are counted.
        QSignalSpy notified(&store, &TranslationStore::changed);
        QStringList loads;
        QWidget window;
        runWithin(applyTranslationChoice(&window, &store, QStringLiteral("kjv"),
                                         [&loads](QString id) { return loadAfter(0ms, false, &loads, id); }),
                  5s);
        QVERIFY(loads.isEmpty());
        QCOMPARE(notified.count(), 0);
    }

    void aFailedLoadRollsBackAndTellsTheUser()
    {
        TempPreferences prefs;
        TranslationStore store;
        runWithin(store.initialize(), 5s);
        QWidget window;
        window.resize(600, 500);
        window.show();
        QStringList seen;
        // Records the id at each change, which catches the short-lived geneva that a check at the
        // end would miss.
        connect(&store, &TranslationStore::changed, &window, [&] { seen.append(store.translationId()); });
        QStringList loads;
        // Started before the bar can show, so polling late never shortens what is measured.
        QElapsedTimer shown;
        shown.start();
        runWithin(applyTranslationChoice(&window, &store, QStringLiteral("geneva"),
                                         [&loads](QString id) { return loadAfter(20ms, true, &loads, id); }),
                  5s);
        // One entry means that the rollback did not load the old text again and the failed load
        // was not retried.
        QCOMPARE(loads, QStringList{QStringLiteral("geneva")});
        // Listeners saw the choice at once and the old id again after the failure.
        QCOMPARE(seen, (QStringList{QStringLiteral("geneva"), QStringLiteral("kjv")}));
        QTRY_VERIFY(SnackBar::shownOver(&window));
        SnackBar *bar = SnackBar::shownOver(&window);
        QCOMPARE(bar->message(), QString::fromUtf8(kTranslationNeedsConnectionMessage));
        // The bar stays for about 4 s, so the wait is set to 6 s to leave room on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window), 6000);
        // The bar's 4 s coarse timer may fire up to 5 % early.
        QVERIFY2(shown.elapsed() >= 3800, qPrintable(QString::number(shown.elapsed())));
    }

    void aSupersededFailureEndsQuietly()
    {
        TempPreferences prefs;
        TranslationStore store;
        runWithin(store.initialize(), 5s);
        QWidget window;
        window.resize(600, 500);
        window.show();
        QStringList loads;
        // Tasks run up to their first wait when called, so geneva is already loading when bsb is
        // chosen. With 300 ms against 50 ms, the failure arrives well after the newer choice has
        // succeeded.
        auto slowFailure = applyTranslationChoice(&window, &store, QStringLiteral("geneva"),
                                                  [&loads](QString id) { return loadAfter(300ms, true, &loads, id); });
        auto quickSuccess = applyTranslationChoice(&window, &store, QStringLiteral("bsb"),
                                                   [&loads](QString id) { return loadAfter(50ms, false, &loads, id); });
        runWithin(std::move(quickSuccess), 5s);
        runWithin(std::move(slowFailure), 5s);
        QCOMPARE(loads, (QStringList{QStringLiteral("geneva"), QStringLiteral("bsb")}));
        // A rollback by the late failure would have put kjv back over the newer choice.
        QCOMPARE(store.translationId(), QStringLiteral("bsb"));
        // Both choices have ended: a failure notice would have been put up as the slow one ended.
        drainQueuedWork();
        QVERIFY(!SnackBar::shownOver(&window));
    }

    // A downloadable translation whose files the server refuses: the real loader fails.
    void anUnreachableDownloadRestoresThePreviousText()
    {
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        // Port 0 lets the system pick a free port; the real address is read from server.url()
        // afterwards.
        QVERIFY(server.start(0));
        QTemporaryDir data;
        const QByteArray previousUrl = qgetenv("SUPABASE_URL");
        const QByteArray previousData = qgetenv("LECTORIO_DATA_DIR");
        // Set before the loader runs, so that its request goes to the local server and its files
        // go to the temporary folder.
        qputenv("SUPABASE_URL", server.url().toString().toUtf8());
        qputenv("LECTORIO_DATA_DIR", data.path().toUtf8());
        server.failObject("bibles", "translations/asv/index.json", 500);
        TempPreferences prefs;
        TranslationStore store;
        runWithin(store.initialize(), 5s);
        QWidget window;
        window.resize(600, 500);
        window.show();
        runWithin(applyTranslationChoice(&window, &store, QStringLiteral("asv"),
                                         translationTextLoader(BibleJsonService::instance())),
                  60s);
        // Put back before the checks, because a failing check returns from the function at once
        // and would leave later tests with this server's address.
        qputenv("SUPABASE_URL", previousUrl);
        qputenv("LECTORIO_DATA_DIR", previousData);
        QCOMPARE(store.translationId(), QStringLiteral("kjv"));
        // The Bible service is shared, so a failed load must not leave asv marked as loaded for
        // anyone else.
        QVERIFY(!BibleJsonService::instance().isBibleLoaded(QStringLiteral("asv")));
        QTRY_VERIFY(SnackBar::shownOver(&window));
        QCOMPARE(SnackBar::shownOver(&window)->message(), QString::fromUtf8(kTranslationNeedsConnectionMessage));
    }
};

LECTORIO_TEST(TranslationChoiceTest)
#include "translation_choice_test.moc"
