// The portrait flight (portraits are files of the test's documents folder,
// so no download runs): one pending flight taken only by its letter, the
// source's rectangle and radius, no flight without a shown portrait, the
// frames between row and target, and the landing on the reader's 96 px spot
// (animated, at once without motion, and gone with its target).

#include "features/letters/application/letter_portrait_flight.h"
#include "features/letters/letters_env.h"
#include "features/letters/presentation/widgets/letter_portrait_target.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "platform/lottie_player.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Exercises both ends of the flight against the one process-wide controller, which is why each
// case starts and ends with a reset. A flight enters through record() with fixed numbers, or
// through pushLetterWithFlight(), which reads a shown LetterMark and opens the route. A
// LetterPortraitTarget built for the same letter id hides its avatar at construction, takes the
// flight when it is shown, and reveals the avatar once the moving picture is gone. So the order is
// record, build the target, show. The free helpers supply the letter, the router, the flight and a
// picture file.
Letter flightLetter(const QString &id)
{
    Letter letter;
    // Only the id varies between these letters, and it is the key by which a target finds its
    // flight.
    letter.id = id;
    letter.title = QStringLiteral("To the Romans");
    letter.author = QStringLiteral("Ignatius");
    letter.tradition = QStringLiteral("Apostolic");
    return letter;
}

// Both routes build plain widgets, so opening /letters/a creates no LetterPortraitTarget that
// would take the pending flight before a case has read it.
std::unique_ptr<Router> flightRouter()
{
    Router::Config config;
    for (const char *path : {"/letters", "/letters/:id"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/letters");
    return std::make_unique<Router>(std::move(config));
}

// The 34 px square at (10, 20) is fixed so that the frames between it and a target can be worked
// out by hand; only the letter and the corner radius vary.
LetterPortraitFlight flightFrom(const QString &letterId, double radius)
{
    return {.letterId = letterId, .fromRect = QRectF(10, 20, 34, 34), .portrait = QStringLiteral("https://example.org/p.jpg"),
            .fromRadius = radius};
}

// A portrait of our own in the documents folder, where installed collections keep theirs.
QString ownPortrait(LettersEnv &env, const QString &name)
{
    const QString path = env.documentsPath(QStringLiteral("letters/portraits/") + name);
    // QImage::save() does not create directories, so the folder has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(64, 80, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(QColor(0x7a, 0x4e, 0x2d));
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    // A failed write ends the run through qFatal(), because QVERIFY expands to a bare return and
    // cannot be used in a function that returns a value.
    return path;
}

} // namespace

class LetterPortraitFlightTest final : public QObject {
    Q_OBJECT
private slots:
    // The controller outlives every case, so a flight left by code that ran earlier would
    // otherwise be found here.
    void init() { LetterPortraitFlightController::instance().resetForTesting(); }
    // QtTest runs this after a failed case too. A failing check returns early, so the motion
    // switch is restored here and not left to the last lines of the case that turns it off.
    void cleanup()
    {
        LetterPortraitFlightController::instance().resetForTesting();
        MotionPreference::instance().setAnimationsDisabled(false);
    }

    void onePendingFlightTakenOnlyByItsLetter()
    {
        auto &controller = LetterPortraitFlightController::instance();
        controller.record(flightFrom(QStringLiteral("first"), 17));
        controller.record(flightFrom(QStringLiteral("second"), 17));
        // The second record replaced the first. Asking for the replaced letter returns nothing and
        // must also leave the pending flight in place, which the next check reads.
        QVERIFY(!controller.take(QStringLiteral("first")));
        QCOMPARE(controller.pending()->letterId, QStringLiteral("second"));
        QCOMPARE(controller.take(QStringLiteral("second"))->fromRadius, 17.0);
        QVERIFY(!controller.pending());
        // A scale of 1.0 is no zoom: this author's picture gets no closer crop.
        QCOMPARE(letterPortraitFocus(QStringLiteral("Ignatius")).scale, 1.0);
    }

    void theSourceGivesItsRectangleAndRadius()
    {
        // Declared before the window, so the window and its marks are destroyed while the
        // environment still exists.
        LettersEnv env;
        auto router = flightRouter();
        QWidget window;
        const QString portrait = ownPortrait(env, QStringLiteral("a.png"));
        auto *circle = new LetterMark(flightLetter(QStringLiteral("a")), 34, true, portrait, &window);
        auto *square = new LetterMark(flightLetter(QStringLiteral("b")), 54, false, portrait, &window);
        auto *bare = new LetterMark(flightLetter(QStringLiteral("c")), 34, true, QString(), &window);
        // The marks are set apart: the circle covers y 0 to 34, the square 60 to 114, the bare one
        // starts at 130.
        square->move(0, 60);
        bare->move(0, 130);
        window.show();
        // mapToGlobal() below needs a window that has its place on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        pushLetterWithFlight(*router, QStringLiteral("a"), circle);
        QCOMPARE(router->location(), QStringLiteral("/letters/a"));
        // Copied out of the controller, because the next push replaces the pending flight.
        const LetterPortraitFlight flight = *LetterPortraitFlightController::instance().pending();
        QCOMPARE(flight.fromRadius, 17.0);
        // The rectangle is in global coordinates, like the landing rectangle in
        // theFlightLandsOnTheTarget, so source and target need no common parent. The radius of 17
        // is half of 34, a full circle.
        QCOMPARE(flight.fromRect, QRectF(circle->mapToGlobal(QPoint(0, 0)), QSizeF(34, 34)));

        pushLetterWithFlight(*router, QStringLiteral("b"), square);
        // The square keeps its 12 px corners; half its side would have been 27.
        QCOMPARE(LetterPortraitFlightController::instance().pending()->fromRadius, 12.0);

        // No portrait: the route opens and the earlier flight stays the only one.
        pushLetterWithFlight(*router, QStringLiteral("c"), bare);
        QCOMPARE(router->location(), QStringLiteral("/letters/c"));
        QCOMPARE(LetterPortraitFlightController::instance().pending()->letterId, QStringLiteral("b"));
    }

    void aPortraitOutsideTheDocumentsFolderFliesNothingAndShowsTheMark()
    {
        LettersEnv env;
        for (const QString &refused : {QStringLiteral("file:///etc/hosts"), QStringLiteral("/etc/hosts")}) {
            // init() runs once per case, not per loop turn, so the second value needs its own
            // reset to be judged alone.
            LetterPortraitFlightController::instance().resetForTesting();
            auto router = flightRouter();
            QWidget window;
            auto *source = new LetterMark(flightLetter(QStringLiteral("a")), 34, true, refused, &window);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY2(!source->showsPortrait(), qPrintable(refused));
            pushLetterWithFlight(*router, QStringLiteral("a"), source);
            QCOMPARE(router->location(), QStringLiteral("/letters/a"));
            QVERIFY2(!LetterPortraitFlightController::instance().pending(), qPrintable(refused));
            // This target is never shown, so the visible avatar is decided in the constructor:
            // with no flight pending there is nothing to wait for.
            const LetterPortraitTarget target(flightLetter(QStringLiteral("a")), refused);
            QVERIFY(!target.avatarHidden());
            QVERIFY(!target.avatar()->showsPortrait());
        }
    }

    void theFrameMovesFromTheRowToTheTargetWhileItsCornersRound()
    {
        const LetterPortraitFlight flight = flightFrom(QStringLiteral("a"), 17);
        const QRectF to(200, 100, 96, 96);
        const LetterPortraitFlightFrame start = letterPortraitFlightFrame(flight, to, 0);
        QCOMPARE(start.rect, QRectF(10, 20, 34, 34));
        QCOMPARE(start.radius, 17.0);
        // Halfway, x is 10 + 190 / 2 = 105, y is 20 + 80 / 2 = 60, the side is 34 + 62 / 2 = 65,
        // and the radius is 17 + 31 / 2 = 32.5.
        const LetterPortraitFlightFrame middle = letterPortraitFlightFrame(flight, to, 0.5);
        QCOMPARE(middle.rect, QRectF(105, 60, 65, 65));
        QCOMPARE(middle.radius, 32.5);
        const LetterPortraitFlightFrame end = letterPortraitFlightFrame(flight, to, 1);
        QCOMPARE(end.rect, to);
        // 48 is half of the 96 px side, so the picture lands as a circle whatever corners it
        // started with.
        QCOMPARE(end.radius, 48.0);
        // A square article-row source starts from its 12 px corners.
        QCOMPARE(letterPortraitFlightFrame(flightFrom(QStringLiteral("b"), 12), to, 0).radius, 12.0);
    }

    void theRowsPictureFliesBeforeTheTargetHasLoadedItsOwn()
    {
        LettersEnv env;
        auto router = flightRouter();
        QWidget window;
        window.resize(400, 300);
        auto *row = new LetterMark(flightLetter(QStringLiteral("romans")), 34, true, ownPortrait(env, QStringLiteral("r.png")),
                                   &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pushLetterWithFlight(*router, QStringLiteral("romans"), row);
        // The masthead's own portrait address reads nothing here: the moving picture is the row's.
        auto *target = new LetterPortraitTarget(flightLetter(QStringLiteral("romans")), QString(), 96, &window);
        target->move(150, 100);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        target->show();
        // The picture is there as soon as show() returns, while the moving widget is still waited
        // for on the next line.
        QVERIFY(!target->flightImage().isNull());
        QTRY_VERIFY(target->flight());
        // The moving widget belongs to the window, not to the target: Qt clips a child to its
        // parent, and the path runs outside the target's square.
        QCOMPARE(target->flight()->parentWidget(), &window);
        QTRY_VERIFY(!target->avatarHidden());
        QVERIFY(!target->flight());
        QVERIFY(target->flightImage().isNull());
    }

    void theFlightLandsOnTheTarget()
    {
        // Recorded before the target exists, since the constructor decides whether the avatar
        // starts hidden.
        LetterPortraitFlightController::instance().record(flightFrom(QStringLiteral("romans"), 17));
        QWidget window;
        window.resize(400, 300);
        auto *target = new LetterPortraitTarget(flightLetter(QStringLiteral("romans")), QString(), 96, &window);
        target->move(150, 100);
        QVERIFY(target->avatarHidden());
        window.show();
        // Showing the target takes the flight from the controller at once, before the moving
        // widget appears.
        QVERIFY(!LetterPortraitFlightController::instance().pending());
        QTRY_VERIFY(target->flight());
        // The avatar stays hidden while the picture moves, so the portrait is not seen twice.
        QVERIFY(target->avatarHidden());
        QTRY_VERIFY(!target->avatarHidden());
        QVERIFY(!target->flight());
        // flightFrame() still answers after the landing, with the last frame: the target's own
        // global rectangle and half its side.
        QCOMPARE(target->flightFrame().radius, 48.0);
        QCOMPARE(target->flightFrame().rect, QRectF(target->mapToGlobal(QPoint(0, 0)), QSizeF(96, 96)));

        // Another letter's target finds no flight and shows its avatar at once.
        LetterPortraitTarget other(flightLetter(QStringLiteral("other")), QString());
        QVERIFY(!other.avatarHidden());
    }

    // Building a target only looks at the pending flight; showing it is what takes it. A target
    // deleted in between therefore leaves the flight for the next one with the same id.
    void aTargetRebuiltBeforeItShowsLeavesTheFlightToItsSuccessor()
    {
        LetterPortraitFlightController::instance().record(flightFrom(QStringLiteral("romans"), 17));
        QWidget window;
        window.resize(400, 300);
        delete new LetterPortraitTarget(flightLetter(QStringLiteral("romans")), QString(), 96, &window);
        QCOMPARE(LetterPortraitFlightController::instance().pending()->letterId, QStringLiteral("romans"));
        auto *rebuilt = new LetterPortraitTarget(flightLetter(QStringLiteral("romans")), QString(), 96, &window);
        QVERIFY(rebuilt->avatarHidden());
        window.show();
        QTRY_VERIFY(rebuilt->flight());
        QTRY_VERIFY(!rebuilt->avatarHidden());
        QVERIFY(!LetterPortraitFlightController::instance().pending());
    }

    void withoutMotionTheAvatarShowsAtOnceAndAGoneTargetTakesItsFlight()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        LetterPortraitFlightController::instance().record(flightFrom(QStringLiteral("romans"), 17));
        QWidget window;
        window.resize(400, 300);
        auto *target = new LetterPortraitTarget(flightLetter(QStringLiteral("romans")), QString(), 96, &window);
        window.show();
        QTRY_VERIFY(!target->avatarHidden());
        // The moving widget would be a child of the window under this object name, so a failed
        // search means none was left there.
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("LetterPortraitFlight")));

        MotionPreference::instance().setAnimationsDisabled(false);
        LetterPortraitFlightController::instance().record(flightFrom(QStringLiteral("romans"), 17));
        auto *leaving = new LetterPortraitTarget(flightLetter(QStringLiteral("romans")), QString(), 96, &window);
        leaving->show();
        QTRY_VERIFY(window.findChild<QWidget *>(QStringLiteral("LetterPortraitFlight")));
        // The deletion has to take the moving widget along immediately: the next check runs
        // without returning to the event loop.
        delete leaving;
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("LetterPortraitFlight")));
    }

    void thePlaceholderCrossStandsInOnlyForAMissingPortrait()
    {
        LettersEnv env;
        const QString cross = QStringLiteral("assets/animations/easter_cross.lottie.json");
        // Samples one pixel in the middle column of the 96 px mark, a little above its centre.
        // grab() renders the widget without it being shown.
        const auto goldAtTheCross = [](QWidget &widget) {
            const QColor centre = widget.grab().toImage().pixelColor(48, 40);
            return centre.red() > 200 && centre.green() > 150 && centre.blue() < 120;
        };
        LetterPortraitTarget bare(flightLetter(QStringLiteral("romans")), QString());
        // Checked before the placeholder is set, so gold found later can only come from the cross.
        QVERIFY(!goldAtTheCross(*bare.avatar()));
        bare.setPlaceholder(cross);
        QVERIFY(bare.avatar()->showsPlaceholder());
        QVERIFY(goldAtTheCross(*bare.avatar()));

        LetterPortraitTarget portrayed(flightLetter(QStringLiteral("romans")), ownPortrait(env, QStringLiteral("p.png")));
        portrayed.setPlaceholder(cross);
        QVERIFY(portrayed.avatar()->showsPortrait());
        QVERIFY(!portrayed.avatar()->showsPlaceholder());
        QVERIFY(!goldAtTheCross(*portrayed.avatar()));

        // A build that cannot play the animation keeps the initial.
        UnavailableLottiePlayer unavailable;
        LottiePlayer::setInstance(&unavailable);
        LetterPortraitTarget still(flightLetter(QStringLiteral("romans")), QString());
        still.setPlaceholder(cross);
        // Cleared before the checks: a failing check returns early and would leave the global
        // pointer on a local that is gone. The choice was already made inside setPlaceholder().
        LottiePlayer::setInstance(nullptr);
        QVERIFY(!still.avatar()->showsPlaceholder());
        QVERIFY(!goldAtTheCross(*still.avatar()));
    }
};

// A Q_OBJECT class defined in a .cpp needs its generated .moc included after it, as done below.
LECTORIO_TEST(LetterPortraitFlightTest)

#include "letter_portrait_flight_test.moc"
