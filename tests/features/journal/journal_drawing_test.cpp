// The drawing screen on its own: tools enabled by strokes, undo and clear,
// inks for later strokes only, one save per press, the PNG's size and name,
// and a failing store that keeps the strokes.

#include "features/journal/presentation/screens/journal_drawing_screen.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/test_registry.h"
#include "utils/state_error.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <memory>

using namespace lectorio;

namespace {

// Shows a drawing screen whose files go to a temporary directory and whose callbacks only record
// what happens. The callbacks capture this, so the rig has to stay where it was built. The screen
// is declared after the directory and is therefore destroyed before it.
struct DrawingRig {
    DrawingRig()
    {
        // The variable belongs to the whole process, so its earlier value is kept and put back by
        // the destructor for tests that run later.
        _previousDocuments = qgetenv("LECTORIO_DOCUMENTS_DIR");
        qputenv("LECTORIO_DOCUMENTS_DIR", documents.path().toUtf8());
        screen = std::make_unique<JournalDrawingScreen>(
            [this](JournalEntry entry) -> QCoro::Task<> {
                // Counted before any wait or failure, so adds holds the attempts and added only
                // the entries that got through.
                ++adds;
                // Waiting on a zero timer suspends the coroutine until the event loop runs, so a
                // test can look at the screen while the save is still under way.
                if (holdAdd) {
                    QTimer wait;
                    wait.setSingleShot(true);
                    wait.start(0);
                    co_await wait;
                }
                if (failAdd)
                    throw StateError(QStringLiteral("the store is full"));
                added.append(entry);
            },
            [this] { ++closes; });
        screen->resize(1280, 800);
        screen->show();
        QVERIFY2(QTest::qWaitForWindowExposed(screen.get()), "not shown");
    }
    ~DrawingRig() { qputenv("LECTORIO_DOCUMENTS_DIR", _previousDocuments); }

    // Sends a press, a move to the midpoint and a move to the end. From (20,20) to (80,60) that
    // records (20,20), (50,40) and (80,60); the release adds no further point.
    void stroke(QPoint from, QPoint to)
    {
        JournalDrawingCanvas *canvas = screen->canvas();
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    }

    QTemporaryDir documents;
    std::unique_ptr<JournalDrawingScreen> screen;
    QList<JournalEntry> added;
    int adds = 0;
    int closes = 0;
    bool holdAdd = false;
    bool failAdd = false;

private:
    QByteArray _previousDocuments;
};

bool toolsEnabled(const JournalDrawingScreen &screen)
{
    return screen.undoButton()->hasAction() && screen.clearButton()->hasAction() && screen.saveButton()->isEnabled();
}

} // namespace

class JournalDrawingTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void strokesEnableTheToolsAndUndoAndClearRemoveThem()
    {
        DrawingRig rig;
        JournalDrawingScreen &screen = *rig.screen;
        // Undo and clear show their state by having an action or not, while save uses the ordinary
        // enabled flag.
        QVERIFY(!screen.undoButton()->hasAction() && !screen.clearButton()->hasAction());
        QVERIFY(!screen.saveButton()->isEnabled());
        QCOMPARE(screen.ink(), QColor(0x1A, 0x1A, 0x1A));
        QCOMPARE(screen.penWidth(), 6.0);

        rig.stroke({20, 20}, {80, 60});
        QVERIFY(toolsEnabled(screen));
        QCOMPARE(screen.strokes().first().points.size(), 3);
        // A press without a move is a one-point stroke, drawn as a dot.
        QTest::mouseClick(screen.canvas(), Qt::LeftButton, {}, QPoint(120, 120));
        rig.stroke({30, 200}, {200, 220});
        QCOMPARE(screen.strokes().size(), 3);
        QCOMPARE(screen.strokes().at(1).points.size(), 1);
        // Undo takes off one stroke, leaving two of three; clear then removes the rest and
        // switches the tools off again.
        tapOn(screen.undoButton());
        QCOMPARE(screen.strokes().size(), 2);
        tapOn(screen.clearButton());
        QVERIFY(screen.strokes().isEmpty());
        QVERIFY(!toolsEnabled(screen));
        QCOMPARE(rig.closes, 0);
    }

    // Each stroke carries the colour and width in force when it was drawn, so the first keeps ink
    // 0 and width 6 after the dots are tapped.
    void aNewInkOrWidthChangesOnlyLaterStrokes()
    {
        DrawingRig rig;
        JournalDrawingScreen &screen = *rig.screen;
        rig.stroke({20, 20}, {80, 60});
        tapOn(screen.inkDot(2));
        tapOn(screen.widthDot(2));
        rig.stroke({20, 120}, {80, 160});
        QCOMPARE(screen.strokes().at(0).color, JournalDrawingScreen::kInks.at(0));
        QCOMPARE(screen.strokes().at(0).width, 6.0);
        QCOMPARE(screen.strokes().at(1).color, JournalDrawingScreen::kInks.at(2));
        QCOMPARE(screen.strokes().at(1).width, 11.0);
    }

    void saveWritesThePngAtTwoAndAHalfAndOneEntry()
    {
        DrawingRig rig;
        JournalDrawingScreen &screen = *rig.screen;
        // A fixed canvas makes the picture's size predictable: 400 by 600 at 2.5 gives 1000 by
        // 1500 pixels.
        screen.canvas()->setFixedSize(400, 600);
        QTRY_COMPARE(screen.canvas()->size(), QSize(400, 600));
        rig.stroke({20, 20}, {300, 500});
        rig.holdAdd = true;
        screen.saveButton()->click();
        QVERIFY(screen.saving());
        QVERIFY(!screen.saveButton()->isEnabled());
        // A second save while the first is held must do nothing; adds staying at 1 below proves
        // it.
        screen.save();
        QTRY_COMPARE(rig.closes, 1);
        QCOMPARE(rig.adds, 1);
        // value(0) gives a default entry if nothing was added, so the comparisons fail instead of
        // reading past the list.
        const JournalEntry entry = rig.added.value(0);
        QCOMPARE(entry.kind, JournalEntryKind::drawing);
        QCOMPARE(entry.title, QStringLiteral("Drawing"));
        QCOMPARE(entry.subtitle, QStringLiteral("Sketch"));
        QCOMPARE(entry.status, JournalIngestStatus::ready);
        // One microsecond timestamp ties the entry together: what follows "journal-" in the id
        // must also appear in the file name and equal createdAt.
        const QString micros = entry.id.mid(QStringLiteral("journal-").size());
        QCOMPARE(entry.sourceUrl, std::optional<QString>(rig.documents.filePath(
                                      QStringLiteral("journal_drawings/journal-") + micros + QStringLiteral(".png"))));
        QCOMPARE(QString::number(entry.createdAt.epochMicros), micros);
        const QImage png(*entry.sourceUrl);
        QCOMPARE(png.size(), QSize(1000, 1500));
        // The page is white and the stroke dark.
        QCOMPARE(png.pixelColor(900, 100), QColor(Qt::white));
        QCOMPARE(png.pixelColor(50, 50).lightness() < 80, true);
    }

    void aFailingStoreShowsTheMessageAndKeepsTheStrokes()
    {
        DrawingRig rig;
        JournalDrawingScreen &screen = *rig.screen;
        rig.stroke({20, 20}, {80, 60});
        rig.failAdd = true;
        screen.saveButton()->click();
        // The failure arrives through the awaited callback, so the test waits for saving to end
        // before it looks for the message. The strokes and the enabled button let the user try
        // again, and the screen stays open.
        QTRY_VERIFY(!screen.saving());
        QTRY_VERIFY(SnackBar::shownOver(&screen));
        QCOMPARE(SnackBar::shownOver(&screen)->message(), QStringLiteral("Couldn't save the drawing."));
        QCOMPARE(screen.strokes().size(), 1);
        QVERIFY(screen.saveButton()->isEnabled());
        QCOMPARE(rig.closes, 0);
    }

private:
    // Clicks the middle of the widget with real mouse events, so the button's own handling is
    // tested too. The pointer is checked before its rect is read.
    static void tapOn(QWidget *widget)
    {
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
};

LECTORIO_TEST(JournalDrawingTest)
#include "journal_drawing_test.moc"
