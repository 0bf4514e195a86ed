// The portrait flight (portrait paths that read nothing, so no download runs):
// one pending flight taken only by its letter, the
// source's rectangle and radius, no flight without a portrait, and the
// landing on the reader's 96 px spot (animated, at once without motion, and
// gone with its target).

#include "features/letters/application/letter_portrait_flight.h"
#include "features/letters/presentation/widgets/letter_portrait_target.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "platform/motion_preference.h"
#include "routes/router.h"
#include "support/test_registry.h"

#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

Letter flightLetter(const QString &id)
{
    Letter letter;
    letter.id = id;
    letter.title = QStringLiteral("To the Romans");
    letter.author = QStringLiteral("Ignatius");
    letter.tradition = QStringLiteral("Apostolic");
    return letter;
}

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

LetterPortraitFlight flightFrom(const QString &letterId, double radius)
{
    return {.letterId = letterId, .fromRect = QRectF(10, 20, 34, 34), .portrait = QStringLiteral("https://example.org/p.jpg"),
            .fromRadius = radius};
}

} // namespace

class LetterPortraitFlightTest final : public QObject {
    Q_OBJECT
private slots:
    void init() { LetterPortraitFlightController::instance().resetForTesting(); }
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
        QVERIFY(!controller.take(QStringLiteral("first")));
        QCOMPARE(controller.pending()->letterId, QStringLiteral("second"));
        QCOMPARE(controller.take(QStringLiteral("second"))->fromRadius, 17.0);
        QVERIFY(!controller.pending());
        QCOMPARE(letterPortraitFocus(QStringLiteral("Ignatius")).scale, 1.0);
    }

    void theSourceGivesItsRectangleAndRadius()
    {
        auto router = flightRouter();
        QWidget window;
        auto *circle = new LetterMark(flightLetter(QStringLiteral("a")), 34, true, QStringLiteral("/no/such/a.jpg"), &window);
        auto *square = new LetterMark(flightLetter(QStringLiteral("b")), 54, false, QStringLiteral("/no/such/b.jpg"), &window);
        auto *bare = new LetterMark(flightLetter(QStringLiteral("c")), 34, true, QString(), &window);
        square->move(0, 60);
        bare->move(0, 130);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        pushLetterWithFlight(*router, QStringLiteral("a"), circle);
        QCOMPARE(router->location(), QStringLiteral("/letters/a"));
        const LetterPortraitFlight flight = *LetterPortraitFlightController::instance().pending();
        QCOMPARE(flight.fromRadius, 17.0);
        QCOMPARE(flight.fromRect, QRectF(circle->mapToGlobal(QPoint(0, 0)), QSizeF(34, 34)));

        pushLetterWithFlight(*router, QStringLiteral("b"), square);
        QCOMPARE(LetterPortraitFlightController::instance().pending()->fromRadius, 12.0);

        // No portrait: the route opens and the earlier flight stays the only one.
        pushLetterWithFlight(*router, QStringLiteral("c"), bare);
        QCOMPARE(router->location(), QStringLiteral("/letters/c"));
        QCOMPARE(LetterPortraitFlightController::instance().pending()->letterId, QStringLiteral("b"));
    }

    void theFlightLandsOnTheTarget()
    {
        LetterPortraitFlightController::instance().record(flightFrom(QStringLiteral("romans"), 17));
        QWidget window;
        window.resize(400, 300);
        auto *target = new LetterPortraitTarget(flightLetter(QStringLiteral("romans")), QString(), 96, &window);
        target->move(150, 100);
        QVERIFY(target->avatarHidden());
        QVERIFY(!LetterPortraitFlightController::instance().pending());
        window.show();
        QTRY_VERIFY(target->flight());
        QVERIFY(target->avatarHidden());
        QTRY_VERIFY(!target->avatarHidden());
        QVERIFY(!target->flight());
        QCOMPARE(target->flightRadius(), 48.0);
        QCOMPARE(target->flightRect().size(), QSizeF(96, 96));

        // Another letter's target finds no flight and shows its avatar at once.
        LetterPortraitTarget other(flightLetter(QStringLiteral("other")), QString());
        QVERIFY(!other.avatarHidden());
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
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("LetterPortraitFlight")));

        MotionPreference::instance().setAnimationsDisabled(false);
        LetterPortraitFlightController::instance().record(flightFrom(QStringLiteral("romans"), 17));
        auto *leaving = new LetterPortraitTarget(flightLetter(QStringLiteral("romans")), QString(), 96, &window);
        leaving->show();
        QTRY_VERIFY(window.findChild<QWidget *>(QStringLiteral("LetterPortraitFlight")));
        delete leaving;
        QVERIFY(!window.findChild<QWidget *>(QStringLiteral("LetterPortraitFlight")));
    }
};

LECTORIO_TEST(LetterPortraitFlightTest)

#include "letter_portrait_flight_test.moc"
