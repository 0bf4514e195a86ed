#include "journey_boot.h"
#include "journey_reader.h"

#include "app/lectorio_app.h"
#include "app/window_placement.h"
#include "bootstrap/boot_failure_screen.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "platform/deep_link_source.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

using namespace lectorio;
using namespace lectorio::test;

// Started with a link to a book the Bible lacks: the window says so and the reader stays
// where the user left it, instead of opening some other chapter.
class UnknownBookLinkJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saysSoAndOpensNothingElse()
    {
        Journey::markPastFirstRun(journeyDataPath());
        DeepLinkSource::instance().setInitialLink(QStringLiteral("lectorio://bible?book=JHN&chapter=3"));
        Journey journey(journeyDataPath(), JourneyBackend::none);
        LectorioApp *app = journey.boot();
        QVERIFY(app);
        MainWindow &window = journey.window();
        SnackBar *notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = SnackBar::shownOver(app)) && notice->isVisible(), 20000);
        QCOMPARE(notice->message(), QStringLiteral("The link asks for a book this Bible does not have (\u201cJHN\u201d), "
                                                   "so it was not opened."));
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 1, 1), 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(journey.saveScreen(QStringLiteral("link-unknown-book")));
        JOURNEY_CLICK(window, notice->dismissButton());
        QTRY_VERIFY(!SnackBar::shownOver(app));
    }
};

namespace {

// Whether the control is drawn whole inside the window.
bool wholeInside(QWidget &window, QWidget *control)
{
    return control && control->isVisible() &&
           window.rect().contains(QRect(control->mapTo(&window, QPoint(0, 0)), control->size()));
}

} // namespace

// A 1366×768 laptop: the first window fits the screen's free area, and the rail's account menu
// and the reader's chapter arrows are inside it without maximising.
class SmallLaptopJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theWholeWindowFits()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath(), JourneyBackend::none);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        // The free area under a 32-pixel top panel.
        const QSize screen(1366, 768);
        const QRect available(0, 32, screen.width(), screen.height() - 32);
        const QRect placed = firstWindowRect(available);
        QVERIFY(available.contains(placed));
        window.setGeometry(placed);
        QTRY_COMPARE(window.size(), placed.size());
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 1, 1), 20000);
        QTRY_VERIFY(journey.scaffold() && journey.scaffold()->rail());
        QTRY_VERIFY2(wholeInside(window, journey.scaffold()->rail()->accountButton()), "the account menu is cut off");
        QList<ReaderControlCircleButton *> arrows;
        QTRY_VERIFY((arrows = window.findChildren<ReaderControlCircleButton *>()).size() >= 2);
        for (ReaderControlCircleButton *arrow : arrows)
            if (arrow->isVisible())
                QVERIFY2(wholeInside(window, arrow), qPrintable(describeWidget(arrow)));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(journey.saveScreen(QStringLiteral("window-on-1366x768")));

        // The shot shows the screen: the window where it opens, the rest of the screen dark.
        QImage shot(screen, QImage::Format_RGB32);
        shot.fill(QColor(0x20, 0x20, 0x24));
        {
            QPainter painter(&shot);
            painter.fillRect(QRect(0, 0, screen.width(), 32), QColor(0x38, 0x38, 0x3e));
            painter.drawPixmap(placed.topLeft(), window.grab());
        }
        QVERIFY(shot.save(screenShotPath(QStringLiteral("window-on-1366x768-1366x768.png"))));
    }
};

// A settings file damaged on disk: the start stops on a screen that names the file and what to do;
// once the user moves it aside, Try again starts the program.
class DamagedSettingsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesTheFileThenStartsOnceItIsMoved()
    {
        const QString file = QDir(journeyDataPath()).filePath(QStringLiteral("preferences.sqlite"));
        {
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(8192, '\x5a'));
        }
        Journey journey(journeyDataPath(), JourneyBackend::none);
        QVERIFY(!journey.boot());
        MainWindow &window = journey.window();
        BootFailureApp *failure = nullptr;
        QTRY_VERIFY((failure = qobject_cast<BootFailureApp *>(window.centralWidget())));
        auto *remedy = failure->findChild<QLabel *>(QStringLiteral("remedy"));
        QVERIFY(remedy);
        QTRY_VERIFY(remedy->isVisible());
        QVERIFY2(remedy->text().contains(file), qPrintable(remedy->text()));
        QVERIFY(saveSettledShot(window, QStringLiteral("boot-failure-names-file-1280x800.png")));
        JOURNEY_CLICK(window, failure->findChild<QToolButton *>(QStringLiteral("detailsToggle")));
        QTRY_VERIFY(failure->findChild<QWidget *>(QStringLiteral("detailsBody"))->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("boot-failure-names-file-1280x800.png")));

        QVERIFY(QFile::rename(file, file + QStringLiteral(".damaged")));
        JOURNEY_CLICK(window, failure->findChild<QPushButton *>(QStringLiteral("tryAgain")));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LectorioApp *>(window.centralWidget()), 30000);
        QVERIFY(QFile::exists(file + QStringLiteral(".damaged")));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(journey.saveScreen(QStringLiteral("boot-failure-names-file")));
    }
};

LECTORIO_JOURNEY_STAGE("link-unknown-book", UnknownBookLinkJourney)
LECTORIO_JOURNEY_STAGE("boot-failure-names-file", DamagedSettingsJourney)
LECTORIO_JOURNEY_STAGE("window-on-1366x768", SmallLaptopJourney)
namespace {
const bool kUnknownBookLinkJourney = registerJourney("link-unknown-book", {QStringLiteral("link-unknown-book")});
const bool kDamagedSettingsJourney =
    registerJourney("boot-failure-names-file", {QStringLiteral("boot-failure-names-file")});
const bool kSmallLaptopJourney = registerJourney("window-on-1366x768", {QStringLiteral("window-on-1366x768")});
} // namespace

#include "desktop_journey_test.moc"
