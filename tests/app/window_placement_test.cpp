#include "app/window_placement.h"
#include "support/file_bytes.h"
#include "support/odd_data_file.h"
#include "support/test_registry.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>


using namespace lectorio;
using namespace lectorio::test;

namespace {

QString placeText(const QRect &place)
{
    return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

// What QWidget::saveGeometry keeps of a window whose frame stands at `frameCorner` with `margins`
// around a window of `size`, on a screen `screenWidth` wide.
QByteArray keptByAFramedWindow(const QPoint &frameCorner, const QSize &size, const QMargins &margins, int screenWidth)
{
    const QRect client(frameCorner + QPoint(margins.left(), margins.top()), size);
    QByteArray kept;
    QDataStream stream(&kept, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << client.marginsAdded(margins) << client << qint32(0)
           << quint8(0) << quint8(0) << qint32(screenWidth) << client;
    return kept;
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFirstWindowFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        // The design's size, centred, where the screen has room for it.
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1040) << QRect(320, 120, 1280, 800);
        // A 1366x768 laptop under a 32 px panel: within 90 % of what is free.
        QTest::newRow("1366x768") << QRect(0, 32, 1366, 736) << QRect(68, 69, 1229, 662);
        // Never under the narrowest layout's size, unless the screen itself is smaller.
        QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QRect(40, 0, 720, 600);
        QTest::newRow("smaller than the layouts") << QRect(0, 0, 400, 500) << QRect(0, 0, 400, 500);
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QRect(1984, 112, 1152, 800);
    }
    void theFirstWindowFitsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(firstWindowRect(available), placed);
    }

    void aKeptPlaceIsFittedIntoTheScreen_data()
    {
        QTest::addColumn<QRect>("kept");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("fitted");
        const QRect laptop(0, 32, 1366, 736);
        const QRect bareLaptop(0, 0, 1366, 768);
        // A title bar of 22 pixels over a 1-pixel border, 4 pixels of handle below.
        const QMargins titled(1, 23, 1, 5);
        // Closed on a 1600x1000 screen, opened on a 1366x768 laptop under a 32 px panel.
        QTest::newRow("larger than the screen") << QRect(100, 60, 1500, 900) << laptop << QMargins() << laptop;
        QTest::newRow("fits, but past the right and bottom edges")
            << QRect(300, 200, 1200, 700) << laptop << QMargins() << QRect(166, 68, 1200, 700);
        QTest::newRow("wider only") << QRect(50, 100, 1500, 500) << laptop << QMargins() << QRect(0, 100, 1366, 500);
        QTest::newRow("above and left of the free area")
            << QRect(-500, 10, 800, 600) << laptop << QMargins() << QRect(0, 32, 800, 600);
        QTest::newRow("inside: as it was")
            << QRect(40, 60, 900, 600) << laptop << QMargins() << QRect(40, 60, 900, 600);
        QTest::newRow("a second screen to the right")
            << QRect(2800, 500, 1000, 800) << QRect(1920, 0, 1280, 1024) << QMargins() << QRect(2200, 224, 1000, 800);
        // With a frame, the title bar and every border stay within the free area.
        QTest::newRow("framed, larger than the screen")
            << QRect(50, 30, 1500, 940) << bareLaptop << titled << QRect(1, 23, 1364, 740);
        QTest::newRow("framed, the design's size from a larger screen")
            << QRect(160, 100, 1280, 800) << bareLaptop << titled << QRect(85, 23, 1280, 740);
        QTest::newRow("framed, under a panel")
            << QRect(160, 100, 1280, 800) << laptop << titled << QRect(85, 55, 1280, 708);
        QTest::newRow("framed, at the corner: the title bar comes down")
            << QRect(0, 0, 900, 600) << bareLaptop << titled << QRect(1, 23, 900, 600);
        QTest::newRow("framed, past the bottom edge")
            << QRect(200, 310, 900, 460) << bareLaptop << titled << QRect(200, 303, 900, 460);
        QTest::newRow("framed, inside: as it was")
            << QRect(40, 60, 900, 600) << laptop << titled << QRect(40, 60, 900, 600);
    }
    void aKeptPlaceIsFittedIntoTheScreen()
    {
        QFETCH(QRect, kept);
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QRect, fitted);
        QCOMPARE(fitWindowRect(kept, available, frame), fitted);
    }

    // Every kept place on every screen, under every frame: the frame lies whole on the screen's free
    // area, the window keeps its size where the frame has room for it, and a place the frame already
    // fits in does not move.
    void everyKeptPlaceFitsItsFrameOnEveryScreen()
    {
        const QList<QRect> places{{160, 100, 1280, 800}, {50, 30, 1500, 940},  {0, 0, 1600, 1000},
                                  {-40, -30, 700, 650},  {900, 500, 640, 480}, {2100, 80, 1000, 900},
                                  {10, 40, 420, 600}};
        const QList<QRect> screens{{0, 0, 1366, 768}, {0, 32, 1366, 736}, {0, 0, 1600, 1000}, {1920, 0, 1280, 1024}};
        const QList<QMargins> frames{{}, {1, 23, 1, 5}, {4, 30, 4, 4}};
        for (const QRect &kept : places)
            for (const QRect &available : screens)
                for (const QMargins &frame : frames) {
                    const QRect fitted = fitWindowRect(kept, available, frame);
                    const QString what = placeText(kept) + QStringLiteral(" on ") + placeText(available) +
                                         QStringLiteral(" framed %1,%2,%3,%4")
                                             .arg(frame.left())
                                             .arg(frame.top())
                                             .arg(frame.right())
                                             .arg(frame.bottom());
                    QVERIFY2(available.contains(fitted.marginsAdded(frame)), qPrintable(what));
                    const QSize room = available.size().shrunkBy(frame);
                    QVERIFY2(fitted.size() == kept.size().boundedTo(room), qPrintable(what));
                    if (available.contains(kept.marginsAdded(frame)))
                        QVERIFY2(fitted == kept, qPrintable(what));
                }
    }

    // A window closed bigger than this screen, and past its corner, opens whole on it.
    void aWindowKeptOnALargerScreenOpensWithinThisOne()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("window-placement"));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        {
            QWidget window;
            window.setGeometry(QRect(available.topLeft() + QPoint(200, 150), available.size() + QSize(300, 200)));
            keepMainWindowPlacement(window, path);
        }
        QWidget next;
        placeMainWindow(next, path);
        QVERIFY2(available.contains(next.geometry()), qPrintable(placeText(next.geometry())));
    }

    // A window closed with its frame at a place opens with its frame there again, start after
    // start, whatever the frame's margins: the place is kept and given back in the same terms.
    void fiveStartsGiveOnePlace_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QMargins>("frame");
        const QList<QPair<const char *, QMargins>> frames{
            {"no frame", {}}, {"a 22 px title bar", {1, 22, 1, 1}}, {"thick borders", {4, 30, 4, 4}}};
        const QList<QPair<const char *, QPair<QPoint, QSize>>> places{
            {"at 160,100", {{160, 100}, {600, 600}}},
            {"at the corner", {{0, 0}, {640, 660}}},
            {"small, mid-screen", {{200, 150}, {420, 600}}}};
        for (const auto &[placeName, place] : places)
            for (const auto &[frameName, frame] : frames)
                QTest::addRow("%s, %s", placeName, frameName) << place.first << place.second << frame;
    }
    void fiveStartsGiveOnePlace()
    {
        QFETCH(QPoint, offset);
        QFETCH(QSize, size);
        QFETCH(QMargins, frame);
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect available = screen->availableGeometry();
        QVERIFY(available.contains(QRect(available.topLeft() + offset, size + QSize(8, 34))));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("window-placement"));
        QPoint frameCorner = available.topLeft() + offset;
        for (int start = 1; start <= 5; ++start) {
            QVERIFY(writeFileBytes(path, keptByAFramedWindow(frameCorner, size, frame, screen->geometry().width())));
            QWidget window;
            placeMainWindow(window, path);
            // Moved by its frame's corner, as a window manager places it.
            QCOMPARE(window.pos(), available.topLeft() + offset);
            QCOMPARE(window.size(), size);
            frameCorner = window.pos();
        }
    }

    // What stands at the file's name and is no small regular file is not read: the first start's window opens.
    void onlyASmallRegularFileIsRead_data() { addOddDataFileRows(kMaxPlacementBytes); }
    void onlyASmallRegularFileIsRead()
    {
        QFETCH(OddDataFile, kind);
        QTemporaryDir folder;
        // A place of its own, which a read of the FIFO or of the long file would restore.
        const QString keptPath = folder.filePath(QStringLiteral("kept"));
        QWidget kept;
        kept.setGeometry(firstWindowRect(QGuiApplication::primaryScreen()->availableGeometry()).adjusted(10, 10, -10, -10));
        keepMainWindowPlacement(kept, keptPath);
        const QString path = folder.filePath(QStringLiteral("window-placement"));
        QWidget window;
        {
            const OddDataFileAt odd(kind, path, kMaxPlacementBytes, readFileBytes(keptPath));
            QVERIFY(odd.made());
            placeMainWindow(window, path);
        }
        QCOMPARE(window.geometry(), firstWindowRect(QGuiApplication::primaryScreen()->availableGeometry()));
    }

    // Closed at one place and size, the next start's window opens there; a kept file that is not
    // a window's place opens the first start's window.
    void theWindowOpensWhereItWasClosed()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("window-placement"));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        {
            QWidget window;
            placeMainWindow(window, path);
            QCOMPARE(window.geometry(), firstWindowRect(available));
            QCOMPARE(window.minimumSize(), kMinimumWindowSize.boundedTo(available.size()));
            window.setGeometry(available.left() + 10, available.top() + 20, 500, 580 + 30);
            keepMainWindowPlacement(window, path);
        }
        QWidget next;
        placeMainWindow(next, path);
        QCOMPARE(next.geometry(), QRect(available.left() + 10, available.top() + 20, 500, 610));

        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a window's place");
        broken.close();
        QWidget afterBroken;
        placeMainWindow(afterBroken, path);
        QCOMPARE(afterBroken.geometry(), firstWindowRect(available));
    }
};

LECTORIO_TEST(WindowPlacementTest)
#include "window_placement_test.moc"
