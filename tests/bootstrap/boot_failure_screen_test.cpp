/*
 * Builds the boot failure screen from recorded diagnostics and checks its text, colours, layout
 * and retry button. The retry action is a coroutine that waits on a shared probe, so a test
 * decides when a retry ends and can look at the screen, or delete it, while one is running.
 * Visibility checks come after the window is exposed, since a child of a hidden window never
 * counts as visible.
 */
#include "bootstrap/boot_failure_screen.h"
#include "bootstrap/boot_guard.h"
#include "platform/preference_store.h"
#include "support/queued_work.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Shared between a test and the retry it started: the test sets release, the coroutine reports
// through calls and answered. No test sets result, so a released retry answers false.
struct RetryProbe {
    int calls = 0;
    bool release = false;
    bool result = false;
    bool answered = false;
};

// The pointer is taken by value so that the coroutine's own frame keeps the probe alive after the
// screen and its callback are gone.
QCoro::Task<bool> waitForRelease(std::shared_ptr<RetryProbe> probe)
{
    // Runs before the first suspension, so a test can check the count right after click() returns.
    ++probe->calls;
    // Each pause hands control back to the event loop, which lets the test go on and set release.
    while (!probe->release)
        co_await sleepFor(5ms);
    probe->answered = true;
    co_return probe->result;
}

QStringList labelTexts(const QWidget &root)
{
    QStringList texts;
    for (const QLabel *label : root.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

} // namespace

class BootFailureScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsMessagesAndCollapsedDetails()
    {
        BootDiagnostics diagnostics;
        // Expected before record() is called, because that is what logs. A message announced here
        // that never arrives fails the test. The third argument of BootFailure decides the word
        // CRITICAL: true for supabase, false for translation.
        QTest::ignoreMessage(QtWarningMsg, "[boot] CRITICAL supabase failed: offline");
        QTest::ignoreMessage(QtWarningMsg, "[boot] translation timed out");
        diagnostics.record(BootFailure("supabase", BootFailureKind::threw, true,
                                       std::make_exception_ptr(std::runtime_error("offline"))));
        diagnostics.record(BootFailure("translation", BootFailureKind::timedOut, false));
        // The palette is process-wide, so it is set before the screen is built and changed to dark
        // at the end.
        AppColors::applyPalette(BibleThemePalette::byId("sepia"));
        BootFailureApp screen(diagnostics, [] { return waitForRelease(std::make_shared<RetryProbe>()); });
        screen.resize(800, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        const QStringList texts = labelTexts(screen);
        QVERIFY(texts.contains("Lectorio couldn't finish starting up"));
        QVERIFY(texts.contains("Your notes and library are still on this device — nothing has been changed or deleted."));
        QCOMPARE(screen.findChild<QPushButton *>("tryAgain")->text(), QStringLiteral("Try again"));

        auto *toggle = screen.findChild<QToolButton *>("detailsToggle");
        QVERIFY(toggle);
        QCOMPARE(toggle->text(), QStringLiteral("Details"));
        auto *body = screen.findChild<QWidget *>("detailsBody");
        QVERIFY(!body->isVisible());
        toggle->click();
        QVERIFY(body->isVisible());

        const auto lines = body->findChildren<QLabel *>();
        // One label for each recorded failure, in the order of recording. The critical one has the
        // secondary tone and the other the muted tone.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0]->text(), QStringLiteral("supabase failed: offline"));
        QCOMPARE(lines[1]->text(), QStringLiteral("translation timed out"));
        // The current reader palette's tones, not the platform's.
        QCOMPARE(screen.palette().color(QPalette::Window), AppColors::background());
        QCOMPARE(lines[0]->palette().color(QPalette::WindowText), AppColors::textSecondary());
        QCOMPARE(lines[1]->palette().color(QPalette::WindowText), AppColors::textMuted());
        // If both tones were the same colour, the two checks above could not tell them apart.
        QVERIFY(AppColors::textSecondary() != AppColors::textMuted());
        AppColors::applyPalette(BibleThemePalette::byId("dark"));
    }

    // The title keeps to one line whatever the screen says below it, in a window as small as a
    // laptop's and in the default one.
    void theTitleFitsOneLine_data()
    {
        QTest::addColumn<int>("problem");
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
            // Goes into the row name, as in "a damaged file 1280x800". Three problems at two sizes
            // give six rows.
            const QByteArray at = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
            // -1 lies outside the problem values and means that no failure is recorded.
            QTest::newRow("no file named " + at) << -1 << size;
            QTest::newRow("a damaged file " + at) << int(PreferenceFileError::Problem::unreadable) << size;
            QTest::newRow("a read-only folder " + at) << int(PreferenceFileError::Problem::unwritable) << size;
        }
    }
    void theTitleFitsOneLine()
    {
        QFETCH(int, problem);
        QFETCH(QSize, size);
        BootDiagnostics diagnostics;
        if (problem >= 0) {
            // Announced only when a failure will be recorded, as an unmatched expectation would
            // fail the row. A pattern is used because the rest of the message varies with the
            // problem.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("CRITICAL stores failed")));
            const QString path = QStringLiteral("/home/reader/.local/share/Lectorio/preferences.sqlite");
            diagnostics.record(
                BootFailure("stores", BootFailureKind::threw, true,
                            std::make_exception_ptr(PreferenceFileError(path, PreferenceFileError::Problem(problem),
                                                                        "attempt to write a readonly database"))));
        }
        BootFailureApp screen(diagnostics, [] { return waitForRelease(std::make_shared<RetryProbe>()); });
        screen.resize(size);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *title = screen.findChild<QLabel *>("title");
        QVERIFY(title);
        // A wrapped title needs at least two line spacings: at a spacing of 30, one line of 30 is
        // under 60 and passes, two lines reach 60 and fail. The check is retried because the
        // layout may still settle after the window is exposed.
        QTRY_VERIFY2(title->height() < 2 * title->fontMetrics().lineSpacing(),
                     qPrintable(QStringLiteral("%1 px high, %2 wide").arg(title->height()).arg(title->width())));
    }

    void noFailuresNoDetails()
    {
        BootDiagnostics diagnostics;
        BootFailureApp screen(diagnostics, [] { return waitForRelease(std::make_shared<RetryProbe>()); });
        // With nothing recorded the toggle is not created at all, rather than created and hidden.
        QVERIFY(!screen.findChild<QToolButton *>("detailsToggle"));
    }

    void retryShowsProgressThenButtonAgain()
    {
        BootDiagnostics diagnostics;
        auto probe = std::make_shared<RetryProbe>();
        BootFailureApp screen(diagnostics, [probe] { return waitForRelease(probe); });
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *button = screen.findChild<QPushButton *>("tryAgain");
        auto *progress = screen.findChild<QWidget *>("retryProgress");
        QVERIFY(!progress->isVisible());

        button->click();
        QCOMPARE(probe->calls, 1);
        QVERIFY(screen.isRetrying());
        QVERIFY(!button->isVisible());
        QVERIFY(progress->isVisible());
        // click() also works on a hidden button, so hiding it would not be enough to stop a second
        // call.
        button->click(); // hidden and busy: no second boot
        QCOMPARE(probe->calls, 1);

        probe->release = true;
        // The coroutine sees the release only at its next wake-up, so the end of the retry has to
        // be waited for.
        QTRY_VERIFY(!screen.isRetrying());
        QVERIFY(button->isVisible());
        QVERIFY(!progress->isVisible());
    }

    void screenReplacedDuringRetry()
    {
        BootDiagnostics diagnostics;
        auto probe = std::make_shared<RetryProbe>();
        // Made on the heap so that the test can destroy it in the middle of a retry.
        auto *screen = new BootFailureApp(diagnostics, [probe] { return waitForRelease(probe); });
        screen->show();
        screen->findChild<QPushButton *>("tryAgain")->click();
        // Deleted before the release, so the coroutine is still waiting when its screen goes away.
        delete screen;
        probe->release = true;
        // The retry ends with the screen gone; AddressSanitizer reports a touch of it.
        QTRY_VERIFY_WITH_TIMEOUT(probe->answered, 30000);
        // answered is set just before the coroutine returns, so whatever was waiting for its
        // result may still have work queued. Draining runs that work inside this test.
        drainQueuedWork();
        QCOMPARE(probe->calls, 1);
    }
};

LECTORIO_TEST(BootFailureScreenTest)
#include "boot_failure_screen_test.moc"
