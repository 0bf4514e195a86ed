#include "journey_boot.h"
#include "journey_reader.h"

#include "app/lectorio_app.h"
#include "app/window_placement.h"
#include "bootstrap/boot_failure_screen.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "platform/deep_link_source.h"
#include "platform/single_instance.h"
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
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>

#include <cstdio>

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

        // Try again with the file still there fails and shows the screen afresh; Return on it is
        // Try again, without a Tab first.
        const QPointer<BootFailureApp> first = failure;
        JOURNEY_CLICK(window, failure->findChild<QPushButton *>(QStringLiteral("tryAgain")));
        QTRY_VERIFY_WITH_TIMEOUT(!first && (failure = qobject_cast<BootFailureApp *>(window.centralWidget())), 30000);
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(QFile::rename(file, file + QStringLiteral(".damaged")));
        QTRY_VERIFY(failure->findChild<QPushButton *>(QStringLiteral("tryAgain"))->hasFocus());
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LectorioApp *>(window.centralWidget()), 30000);
        QVERIFY(QFile::exists(file + QStringLiteral(".damaged")));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(journey.saveScreen(QStringLiteral("boot-failure-names-file")));
    }
};

// A start that stops on its failure screen still quits on Ctrl+Q, and its title fits one line.
class BootFailureQuitJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ctrlQQuits()
    {
        QFile damaged(QDir(journeyDataPath()).filePath(QStringLiteral("preferences.sqlite")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, '\x5a'));
        damaged.close();
        Journey journey(journeyDataPath(), JourneyBackend::none);
        QVERIFY(!journey.boot());
        MainWindow &window = journey.window();
        BootFailureApp *failure = nullptr;
        QTRY_VERIFY((failure = qobject_cast<BootFailureApp *>(window.centralWidget())));
        QTRY_VERIFY(pagesSettledIn(window));
        auto *title = failure->findChild<QLabel *>(QStringLiteral("title"));
        QVERIFY(title);
        QVERIFY2(title->height() < 2 * title->fontMetrics().lineSpacing(),
                 qPrintable(QString::number(title->height())));
        QVERIFY(journey.saveScreen(QStringLiteral("boot-failure-quits")));
        pressKeyOnWindow(window, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!window.isVisible());
    }
};

namespace {

// A second start of the program on the journey's folder, as main begins: prints what it did.
int secondStart(const QStringList &)
{
    switch (claimSingleInstance({QCoreApplication::applicationFilePath()})) {
    case InstanceClaim::HandedOver:
        std::printf("handed over\n");
        return 0;
    case InstanceClaim::AlreadyRunning:
        std::printf("already running\n");
        return 1;
    case InstanceClaim::Owner:
        std::printf("owner\n");
        return 0;
    }
    return 2;
}
const bool kSecondStart = registerChildMode("second-start", secondStart);

// The ways a run reaches the point where it opens its stores.
enum class StoresOpen { onFirstStart, onTryAgainAfterADamagedFile, onTryAgainInAFolderMadeAnew, onTryAgainOnceTheLockCanBeTaken };

// Started as main starts the program, the run opens its stores on `way`; then a second start on
// the same folder hands over to it (and brings it forward) instead of opening a second window.
void aSecondStartHandsOverOnceStoresAreOpen(StoresOpen way, const QString &stage)
{
    const QString data = journeyDataPath();
    const QString preferences = QDir(data).filePath(QStringLiteral("preferences.sqlite"));
    // What a user moves aside is the journey's to clear away.
    const auto keptAside = qScopeGuard([data] { QDir(data + QStringLiteral(".kept")).removeRecursively(); });
    Journey::markPastFirstRun(data);
    if (way == StoresOpen::onTryAgainAfterADamagedFile || way == StoresOpen::onTryAgainInAFolderMadeAnew) {
        QFile damaged(preferences);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, '\x5a'));
    }
    if (way == StoresOpen::onTryAgainOnceTheLockCanBeTaken)
        QVERIFY(QDir().mkpath(singleInstanceLockPath(data)));
    Journey journey(data, JourneyBackend::none);
    // What main does before it shows the window.
    QCOMPARE(claimSingleInstance({QCoreApplication::applicationFilePath()}), InstanceClaim::Owner);
    MainWindow &window = journey.window();
    if (way == StoresOpen::onFirstStart) {
        QVERIFY(journey.boot());
    } else {
        QVERIFY(!journey.boot());
        BootFailureApp *failure = nullptr;
        QTRY_VERIFY((failure = qobject_cast<BootFailureApp *>(window.centralWidget())));
        QTRY_VERIFY(pagesSettledIn(window));
        if (way == StoresOpen::onTryAgainAfterADamagedFile) {
            QVERIFY(QFile::rename(preferences, preferences + QStringLiteral(".damaged")));
        } else if (way == StoresOpen::onTryAgainInAFolderMadeAnew) {
            // The user moves the whole folder aside, keeping it; the program makes a new one.
            QVERIFY(QDir().rename(data, data + QStringLiteral(".kept")));
            QVERIFY(QDir().mkpath(data));
        } else {
            auto *remedy = failure->findChild<QLabel *>(QStringLiteral("remedy"));
            QVERIFY(remedy);
            QVERIFY2(remedy->text().contains(singleInstanceLockPath(data)), qPrintable(remedy->text()));
            QVERIFY(QDir().rmdir(singleInstanceLockPath(data)));
        }
        JOURNEY_CLICK(window, failure->findChild<QPushButton *>(QStringLiteral("tryAgain")));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LectorioApp *>(window.centralWidget()), 30000);
    }
    QTRY_VERIFY(pagesSettledIn(window));

    QSignalSpy activations(&DeepLinkSource::instance(), &DeepLinkSource::activationRequested);
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("second-start")});
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
    QCOMPARE(QString::fromUtf8(second.readAllStandardOutput()).trimmed(), QStringLiteral("handed over"));
    QCOMPARE(activations.count(), 1);
    QVERIFY(journey.saveScreen(stage));
}

} // namespace

// Each way in its own process, as each is a program's run.
class OneProgramPerFolderJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onFirstStart() { aSecondStartHandsOverOnceStoresAreOpen(StoresOpen::onFirstStart, QStringLiteral("one-program")); }
};
class OneProgramAfterADamagedFileJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onTryAgain() { aSecondStartHandsOverOnceStoresAreOpen(StoresOpen::onTryAgainAfterADamagedFile, QStringLiteral("one-program-damaged-file")); }
};
class OneProgramInAFolderMadeAnewJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onTryAgain() { aSecondStartHandsOverOnceStoresAreOpen(StoresOpen::onTryAgainInAFolderMadeAnew, QStringLiteral("one-program-folder-made-anew")); }
};
class OneProgramOnceTheLockCanBeTakenJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onTryAgain() { aSecondStartHandsOverOnceStoresAreOpen(StoresOpen::onTryAgainOnceTheLockCanBeTaken, QStringLiteral("one-program-lock-blocked")); }
};

LECTORIO_JOURNEY_STAGE("one-program", OneProgramPerFolderJourney)
LECTORIO_JOURNEY_STAGE("one-program-damaged-file", OneProgramAfterADamagedFileJourney)
LECTORIO_JOURNEY_STAGE("one-program-folder-made-anew", OneProgramInAFolderMadeAnewJourney)
LECTORIO_JOURNEY_STAGE("one-program-lock-blocked", OneProgramOnceTheLockCanBeTakenJourney)
LECTORIO_JOURNEY_STAGE("link-unknown-book", UnknownBookLinkJourney)
LECTORIO_JOURNEY_STAGE("boot-failure-names-file", DamagedSettingsJourney)
LECTORIO_JOURNEY_STAGE("boot-failure-quits", BootFailureQuitJourney)
LECTORIO_JOURNEY_STAGE("window-on-1366x768", SmallLaptopJourney)
namespace {
const bool kUnknownBookLinkJourney = registerJourney("link-unknown-book", {QStringLiteral("link-unknown-book")});
const bool kDamagedSettingsJourney =
    registerJourney("boot-failure-names-file", {QStringLiteral("boot-failure-names-file")});
const bool kOneProgramJourney = registerJourney("one-program", {QStringLiteral("one-program")});
const bool kOneProgramDamagedFileJourney =
    registerJourney("one-program-damaged-file", {QStringLiteral("one-program-damaged-file")});
const bool kOneProgramFolderMadeAnewJourney =
    registerJourney("one-program-folder-made-anew", {QStringLiteral("one-program-folder-made-anew")});
const bool kOneProgramLockBlockedJourney =
    registerJourney("one-program-lock-blocked", {QStringLiteral("one-program-lock-blocked")});
const bool kBootFailureQuitJourney = registerJourney("boot-failure-quits", {QStringLiteral("boot-failure-quits")});
const bool kSmallLaptopJourney = registerJourney("window-on-1366x768", {QStringLiteral("window-on-1366x768")});
} // namespace

#include "desktop_journey_test.moc"
