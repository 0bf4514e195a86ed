/*
 * Checks that scrolling a watched text to near its end is recorded once, only after enough time
 * has gone by, and not at all when there is little to scroll. WatchedText joins the scroll area,
 * the service and a clock that is a plain number. The tests set that number and move the scroll
 * bar, so long waits take no real time.
 */
#include "services/app_review/app_review_service.h"
#include "shared/widgets/navigation/read_to_end_watcher.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;

namespace {

// A shown scroll area over a text of the given height, watched with a clock the test moves.
struct WatchedText {
    QScrollArea area;
    AppReviewService service;
    // The lambda given to the watcher reads this at each call, so a test moves time by assigning
    // to it.
    qint64 now = 0;

    explicit WatchedText(int textHeight)
    {
        // At 300 px high, a text of 3000 px leaves about 2700 px to scroll, and one of 600 px
        // about 300.
        area.resize(400, 300);
        auto *text = new QWidget;
        text->setFixedSize(380, textHeight);
        area.setWidget(text);
        area.show();
    }

    [[nodiscard]] QScrollBar *bar() const { return area.verticalScrollBar(); }
    void watch()
    {
        // The lambda captures this, so the struct must stay where it is while the area is watched.
        watchReadToEnd(&area, AppReviewTrigger::letterReadToEnd, service, [this] { return now; });
    }
};

} // namespace

class ReadToEndWatcherTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportsOnceWhenTheEndIsReachedAfterAWhile()
    {
        WatchedText t(3000);
        QVERIFY(QTest::qWaitForWindowExposed(&t.area));
        // The two slots stand on either side of a range of 600 px; this one needs at least that
        // much.
        QVERIFY(t.bar()->maximum() >= 600);
        QSignalSpy delights(&t.service, &AppReviewService::delightRecorded);
        t.watch();

        // Watching began at 0. The end reached at 60'000 is too early, while at 95'000 a place 100
        // px short of the end is enough.
        t.now = 60'000;
        t.bar()->setValue(t.bar()->maximum());
        QCOMPARE(delights.count(), 0);
        t.now = 95'000;
        t.bar()->setValue(t.bar()->maximum() - 100);
        QCOMPARE(delights.count(), 1);
        // Leaving the end and coming back must not be recorded a second time.
        t.bar()->setValue(0);
        t.bar()->setValue(t.bar()->maximum());
        QCOMPARE(delights.count(), 1);
    }

    void shortTextNeverReports()
    {
        WatchedText t(600);
        QVERIFY(QTest::qWaitForWindowExposed(&t.area));
        QVERIFY(t.bar()->maximum() > 0 && t.bar()->maximum() < 600);
        QSignalSpy delights(&t.service, &AppReviewService::delightRecorded);
        t.watch();
        // Well past the time that was enough in the other slot, so the short range is what keeps
        // the count at zero.
        t.now = 200'000;
        t.bar()->setValue(t.bar()->maximum());
        t.bar()->setValue(0);
        t.bar()->setValue(t.bar()->maximum());
        QCOMPARE(delights.count(), 0);
    }
};

LECTORIO_TEST(ReadToEndWatcherTest)
#include "read_to_end_watcher_test.moc"
