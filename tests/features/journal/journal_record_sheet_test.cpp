// The recording sheet over a recorder of the test's own: the running time,
// stop, cancel, a failing start or stop, a start that ends after Cancel,
// the sheet's refusal to be dismissed, and the recorded file removed.

#include "features/journal/application/journal_audio_service.h"
#include "features/journal/presentation/widgets/journal_record_sheet.h"
#include "journal_test_host.h"
#include "journal_test_recorder.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The sheet opened over a host, its outcome kept once it closes.
struct OpenRecordSheet {
    // A QCoro task starts at once, so await runs up to its first suspension inside this
    // constructor, and the sheet is expected to be a child of the host by the time findChild
    // looks. The task begins in the body, after the members are constructed, because await writes
    // result and closed.
    explicit OpenRecordSheet(QWidget *host)
    {
        running = std::make_unique<QCoro::Task<>>(await(host));
        sheet = host->findChild<JournalRecordSheet *>();
    }

    // The result is stored before closed turns true, so a test that has waited for closed may read
    // it. An empty result means the sheet handed back no recording.
    QCoro::Task<> await(QWidget *host)
    {
        QCoro::Task<std::optional<RecordResult>> showing = showJournalRecordSheet(host);
        result = co_await std::move(showing);
        closed = true;
    }

    std::unique_ptr<QCoro::Task<>> running;
    // A QPointer turns null by itself when the sheet is deleted, so it can still be tested after
    // closing.
    QPointer<JournalRecordSheet> sheet;
    std::optional<RecordResult> result;
    bool closed = false;
};

// Finds a button by its object name at any depth below the host, and gives null when no button has
// that name.
QPushButton *recordButton(QWidget &host, const char *name)
{
    return host.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class JournalRecordSheetTest final : public QObject {
    Q_OBJECT

private:
    // Borrowed: the service owns the recorder from init until cleanup replaces it. Tests set its
    // flags and read its counters through this pointer.
    ScriptedRecorder *_recorder = nullptr;

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so every case begins with a
    // new recorder and its own counters.
    void init()
    {
        auto recorder = std::make_unique<ScriptedRecorder>();
        // Taken before the move, which leaves the unique_ptr empty.
        _recorder = recorder.get();
        JournalAudioService::instance().setRecorderForTesting(std::move(recorder));
    }

    void cleanup() { JournalAudioService::instance().setRecorderForTesting(nullptr); }

    void runningTimeCountsWholeMinutesAndSeconds_data()
    {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("shown");
        QTest::newRow("start") << qint64(0) << "00:00";
        QTest::newRow("9 s") << qint64(9'400) << "00:09";
        // 3,599,999 ms is one millisecond short of an hour. The spare 999 ms are dropped, not
        // rounded up to 60:00.
        QTest::newRow("59:59") << qint64((59 * 60 + 59) * 1000 + 999) << "59:59";
        // There is no field for hours: the minutes run on past 59, and the 7,500,000 ms of the
        // next row take three digits, 125:00.
        QTest::newRow("an hour") << qint64(3'600'000) << "60:00";
        QTest::newRow("125 minutes") << qint64(125 * 60'000) << "125:00";
    }

    void runningTimeCountsWholeMinutesAndSeconds()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, shown);
        QCOMPARE(journalRecordingTime(elapsedMs), shown);
    }

    void stopPressedTwiceStopsOnceAndRemovesTheFile()
    {
        const std::unique_ptr<QWidget> host = test::journalHostWindow();
        OpenRecordSheet open(host.get());
        QVERIFY(open.sheet);
        QTRY_COMPARE(open.sheet->phase(), JournalRecordSheet::Phase::recording);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(open.sheet->shownTime()).hasMatch());
        QVERIFY(QFileInfo(_recorder->path()).fileName().startsWith(QLatin1String("journal_rec_")));
        // Holding the stop keeps it pending until stopGate opens, which leaves time to press both
        // buttons again while the first stop is still running.
        _recorder->holdStop = true;
        QPushButton *stop = recordButton(*host, "journal-record-stop");
        QPushButton *cancel = recordButton(*host, "journal-record-cancel");
        stop->click();
        QVERIFY(!stop->isEnabled() && !cancel->isEnabled());
        // QAbstractButton::click does nothing on a disabled button, so neither press may add a
        // second stop or turn the pending result into a cancel.
        stop->click();
        cancel->click();
        _recorder->stopGate.open();
        QTRY_VERIFY(open.closed);
        QCOMPARE(_recorder->stops, 1);
        QVERIFY(open.result);
        QCOMPARE(open.result->bytes, QByteArray(2048, 'a'));
        QVERIFY(open.result->durationMs >= 0);
        // The user's voice does not stay in the temporary folder.
        QVERIFY(!QFile::exists(_recorder->path()));
    }

    void cancelReturnsNothingAndLeavesNoRecording()
    {
        const std::unique_ptr<QWidget> host = test::journalHostWindow();
        OpenRecordSheet open(host.get());
        QTRY_COMPARE(open.sheet->phase(), JournalRecordSheet::Phase::recording);
        recordButton(*host, "journal-record-cancel")->click();
        QTRY_VERIFY(open.closed);
        QVERIFY(!open.result);
        QVERIFY(!_recorder->isRecording());
        // Cancel must not go through stop, which would finish a recording nobody wants.
        QCOMPARE(_recorder->stops, 0);
    }

    void escapeAndATapOutsideLeaveItOpen()
    {
        const std::unique_ptr<QWidget> host = test::journalHostWindow();
        OpenRecordSheet open(host.get());
        QTRY_COMPARE(open.sheet->phase(), JournalRecordSheet::Phase::recording);
        auto *sheet = host->findChild<ModalSheet *>();
        QVERIFY(sheet);
        // QRect::bottom() is top plus height minus one, hence the + 1: a panel at 500 with a
        // height of 300 has bottom() 799 and its edge at 800. The wait lets the panel come to
        // rest, since the points used below depend on where it stands.
        QTRY_VERIFY(sheet->panel()->geometry().bottom() + 1 + sheet->bottomGap() == sheet->height());
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(200, 20));
        // A drag down on the panel does not carry it away either.
        const QPoint top = sheet->panel()->geometry().topLeft() + QPoint(200, 4);
        // The points are fixed in the sheet's coordinates and mapped into the panel anew for each
        // event, so the drag stays 600 pixels long even if the panel moves under it.
        QTest::mousePress(sheet->panel(), Qt::LeftButton, {}, sheet->panel()->mapFrom(sheet, top));
        QTest::mouseMove(sheet->panel(), sheet->panel()->mapFrom(sheet, top + QPoint(0, 600)));
        QTest::mouseRelease(sheet->panel(), Qt::LeftButton, {}, sheet->panel()->mapFrom(sheet, top + QPoint(0, 600)));
        // Runs whatever the input has queued, so that a close still pending would show in the next
        // check.
        QCoreApplication::processEvents();
        QVERIFY(!open.closed);
        QVERIFY(open.sheet && open.sheet->isVisible());
        // Cancel ends the sheet, so the coroutine that writes into open finishes before open is
        // destroyed.
        recordButton(*host, "journal-record-cancel")->click();
        QTRY_VERIFY(open.closed);
    }

    void aFailingStartShowsCloseWhichReturnsNothing()
    {
        // Set before the sheet opens, because opening it starts the recorder.
        _recorder->failStart = true;
        const std::unique_ptr<QWidget> host = test::journalHostWindow();
        OpenRecordSheet open(host.get());
        QTRY_COMPARE(open.sheet->phase(), JournalRecordSheet::Phase::failed);
        QCOMPARE(open.sheet->errorText(), QStringLiteral("Could not start recording."));
        // The Stop button still exists after a failed start and is merely hidden, so the lookup
        // finds it.
        QVERIFY(!recordButton(*host, "journal-record-stop")->isVisible());
        QTest::keyClick(host->findChild<ModalSheet *>(), Qt::Key_Escape);
        QVERIFY(!open.closed);
        recordButton(*host, "journal-record-close")->click();
        QTRY_VERIFY(open.closed);
        QVERIFY(!open.result);
    }

    void aFailingStopShowsTheFailureAndClose()
    {
        const std::unique_ptr<QWidget> host = test::journalHostWindow();
        OpenRecordSheet open(host.get());
        QTRY_COMPARE(open.sheet->phase(), JournalRecordSheet::Phase::recording);
        // Set once recording has begun, so the start succeeds and the stop alone fails.
        _recorder->failStop = true;
        recordButton(*host, "journal-record-stop")->click();
        QTRY_COMPARE(open.sheet->phase(), JournalRecordSheet::Phase::failed);
        QCOMPARE(open.sheet->errorText(), QStringLiteral("Couldn't finish the recording."));
        QVERIFY(!_recorder->isRecording());
        recordButton(*host, "journal-record-close")->click();
        QTRY_VERIFY(open.closed);
        QVERIFY(!open.result);
    }

    void aStartEndingAfterCancelLeavesTheRecorderStopped()
    {
        _recorder->holdStart = true;
        const std::unique_ptr<QWidget> host = test::journalHostWindow();
        OpenRecordSheet open(host.get());
        // Compared without waiting: the held start cannot end, so the sheet has to be in this
        // phase as soon as it opens.
        QCOMPARE(open.sheet->phase(), JournalRecordSheet::Phase::starting);
        QCOMPARE(open.sheet->shownTime(), QStringLiteral("00:00"));
        recordButton(*host, "journal-record-cancel")->click();
        QTRY_VERIFY(open.closed);
        QVERIFY(!open.result);
        _recorder->startGate.open();
        // The late start must have run on before the file is looked for; otherwise its absence
        // could just mean that the start had not got that far.
        QTRY_COMPARE(_recorder->startsLetGo, 1);
        QTRY_VERIFY(!QFile::exists(_recorder->path()));
        QVERIFY(!_recorder->isRecording());
        QCOMPARE(_recorder->starts, 1);
    }
};

LECTORIO_TEST(JournalRecordSheetTest)
#include "journal_record_sheet_test.moc"
