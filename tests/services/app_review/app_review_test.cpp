/*
 * Checks when a reader counts as having finished a text and when a first note is reported as a
 * moment of delight. ReadToEndWatch is fed scroll positions and a hand-moved clock, and fires only
 * if length, position and elapsed time all suffice. AppReviewService is run on temporary
 * preferences, where a stored flag keeps the first note from being reported again by a later
 * process.
 */
#include "services/app_review/app_review_service.h"
#include "services/app_review/read_to_end_watch.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;

// Lets the trigger be stored in a QVariant, which is how QSignalSpy keeps signal arguments and how
// value<AppReviewTrigger>() reads them back.
Q_DECLARE_METATYPE(lectorio::AppReviewTrigger)

namespace {

const QString kFirstNoteKey = QStringLiteral("app_review_first_note_recorded");

// Time in milliseconds that moves only when a test changes it. The function from clock() keeps a
// pointer to this object, so the object must outlive the watch and must not be moved.
struct FakeClock {
    qint64 now = 1'000;
    ReadToEndWatch::Clock clock()
    {
        return [this] { return now; };
    }
};

ScrollMetrics scrolledTo(double offset, double extent = 2000, int attached = 1)
{
    return {attached, extent, offset};
}

} // namespace

class AppReviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<AppReviewTrigger>(); }

    void longTextReadToTheEndFiresOnce()
    {
        FakeClock time;
        ReadToEndWatch watch(AppReviewTrigger::letterReadToEnd, time.clock());
        time.now += 91'000;
        // Time is no obstacle here, so position alone decides: 1839 of 2000 is not yet the end,
        // 1840 is.
        QVERIFY(!watch.observe(scrolledTo(1000)));
        QVERIFY(!watch.observe(scrolledTo(1839)));
        QVERIFY(watch.observe(scrolledTo(1840)));
        QVERIFY(watch.fired());
        QVERIFY(!watch.observe(scrolledTo(2000)));
        QCOMPARE(watch.trigger(), AppReviewTrigger::letterReadToEnd);
    }

    void shortTextsAndUnattachedControllersNeverCount()
    {
        FakeClock time;
        ReadToEndWatch watch(AppReviewTrigger::confessionReadToEnd, time.clock());
        time.now += 200'000;
        // The shortest extent that counts is 600; 599 is refused even when scrolled to its end.
        // Exactly one attached view is needed, so 0 and 2 are refused too.
        QVERIFY(!watch.observe(scrolledTo(599, 599)));
        QVERIFY(!watch.observe(scrolledTo(2000, 2000, 0)));
        QVERIFY(!watch.observe(scrolledTo(2000, 2000, 2)));
        QVERIFY(watch.observe(scrolledTo(600, 600)));
    }

    void reachingTheEndEarlyWaitsForALaterNotification()
    {
        FakeClock time;
        ReadToEndWatch watch(AppReviewTrigger::letterReadToEnd, time.clock());
        // Elapsed time is 60,000, then 89,999, then 90,000 ms, and only the last suffices. Refused
        // attempts do not use up the watch, but it needs another observe call to fire.
        time.now += 60'000;
        QVERIFY(!watch.observe(scrolledTo(2000)));
        time.now += 29'999;
        QVERIFY(!watch.observe(scrolledTo(2000)));
        time.now += 1;
        QVERIFY(watch.observe(scrolledTo(2000)));
    }

    void firstNoteReportedOncePerInstallation()
    {
        test::TempPreferences prefs;
        {
            AppReviewService service(&prefs.store());
            QSignalSpy delights(&service, &AppReviewService::delightRecorded);
            service.recordFirstNoteSaved();
            QCOMPARE(delights.count(), 1);
            QCOMPARE(delights.at(0).at(0).value<AppReviewTrigger>(), AppReviewTrigger::firstNoteSaved);
            QCOMPARE(prefs.store().getBool(kFirstNoteKey), std::optional<bool>(true));
            // A second note in the same process does not look again.
            prefs.store().remove(kFirstNoteKey);
            service.recordFirstNoteSaved();
            QCOMPARE(delights.count(), 1);
        }
        // Puts back the flag removed above, so the new service finds what an earlier process would
        // have left.
        prefs.store().setBool(kFirstNoteKey, true);
        AppReviewService nextProcess(&prefs.store());
        QSignalSpy delights(&nextProcess, &AppReviewService::delightRecorded);
        nextProcess.recordFirstNoteSaved();
        QCOMPARE(delights.count(), 0);
    }

    void firstNoteWithAnUnreadableSettingIsSkipped()
    {
        test::TempPreferences prefs;
        // The key holds text where a bool is expected. The service reports nothing and leaves the
        // value as it was.
        prefs.store().setString(kFirstNoteKey, QStringLiteral("yes"));
        AppReviewService service(&prefs.store());
        QSignalSpy delights(&service, &AppReviewService::delightRecorded);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^AppReviewFirstNote: skipped \\(.+\\)$")));
        service.recordFirstNoteSaved();
        QCOMPARE(delights.count(), 0);
        QCOMPARE(prefs.store().getString(kFirstNoteKey), std::optional<QString>(QStringLiteral("yes")));
    }

    // The ci build carries no store listing address.
    void storeListingFailureIsOnlyLogged()
    {
        AppReviewService service;
        QTest::ignoreMessage(QtDebugMsg,
                             "AppReviewService: store listing failed (no store listing address in this build)");
        service.openStoreListing();
    }
};

LECTORIO_TEST(AppReviewTest)
#include "app_review_test.moc"
