/*
 * Checks the welcome orbit and the drifting library wall by their numbers: how the orbit's scale,
 * captions and column width follow the size of its box, where its nodes stand at rest, how they
 * fade near an edge, and how the wall paints and moves. Free functions such as orbitScale and
 * edgeFade are called directly, while the widgets are resized, and shown where motion matters. The
 * motion preference is shared by the whole process, so tests that switch it off rely on the
 * cleanup after them to switch it back on.
 */
#include "features/onboarding/presentation/widgets/library_wall.h"
#include "features/onboarding/presentation/widgets/library_wall_cards.h"
#include "features/onboarding/presentation/widgets/welcome_orbit.h"
#include "features/onboarding/presentation/widgets/welcome_orbit_nodes.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QPainter>
#include <QTest>

#include <algorithm>

using namespace lectorio;

// Qt Test runs the private slots in the order they are declared and calls a slot once per row of
// its matching _data slot.
class WelcomeOrbitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and data row, even one that a failed check left early, so a
    // preference set there cannot leak into the next.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void scale_data()
    {
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<double>("scale");
        // The width asks for 390 / 390 = 1.0 and the height for 560 × 63 / 130 / 267 ≈ 1.016; the
        // smaller wins.
        QTest::newRow("width-bound") << QSizeF(390, 560) << 1.0;
        // The emblem sits at 63/130 of the height; the outer ring's top node reaches 267 px above it.
        QTest::newRow("held by the top node's room") << QSizeF(390, 520) << 520 * 63.0 / 130.0 / 267.0;
        // Width gives 0.51 and height 0.47, both below the smallest scale of 0.62.
        QTest::newRow("floor") << QSizeF(200, 260) << 0.62;
        // 2.0 by width and 1.89 by height are cut to 1.3.
        QTest::newRow("ceiling") << QSizeF(780, 1040) << 1.3;
        QTest::newRow("narrow") << QSizeF(280, 400) << 280.0 / 390.0;
    }
    void scale()
    {
        QFETCH(QSizeF, box);
        QFETCH(double, scale);
        QVERIFY(qFuzzyCompare(orbitScale(box), scale));
    }

    // The orbit is not shown here, and Qt holds back the resize event of a hidden widget, so these
    // values have to come from the current size itself. At 280 wide the scale is 280 / 390 ≈
    // 0.718.
    void aSmallOrbitHasNoCaptionsAndNarrowColumns()
    {
        WelcomeOrbit orbit;
        orbit.resize(280, 400);
        QVERIFY(std::abs(orbit.scale() - 0.718) < 0.001);
        QVERIFY(!orbit.showsLabels());
        QCOMPARE(orbit.nodeColumnWidth(), 92.0);
        orbit.resize(390, 560);
        QVERIFY(orbit.showsLabels());
        QCOMPARE(orbit.nodeColumnWidth(), 100.0);
    }

    void reducedMotionHoldsTheStartAngles()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        WelcomeOrbit orbit;
        orbit.resize(390, 520);
        orbit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&orbit));
        QVERIFY(!orbit.isTurning());
        QList<double> inner;
        for (int i = 0; i < 4; ++i)
            inner << orbit.nodeAngle(i);
        // The first four nodes may be listed in any order around the ring, so the angles are
        // sorted before comparing.
        std::sort(inner.begin(), inner.end());
        QCOMPARE(inner, (QList<double>{45, 135, 225, 315}));
        QCOMPARE(kOrbitNodes()[12].label, QStringLiteral("500+ topics"));
        QCOMPARE(orbit.nodeAngle(12), 270.0);

        MotionPreference::instance().setAnimationsDisabled(false);
        // Turning may resume a little later, hence the wait, while hiding has to stop it at once.
        QTRY_VERIFY(orbit.isTurning());
        orbit.hide();
        QVERIFY(!orbit.isTurning());
    }

    void theTopNodeShowsWholeInsideTheOrbit_data()
    {
        QTest::addColumn<QSize>("box");
        // Height limits this box: 500 × 63 / 130 / 267 ≈ 0.91, so the shadow needs about 9 px
        // above the disc.
        QTest::newRow("the first slide at 1280 × 800") << QSize(1280, 500);
        QTest::newRow("design frame") << QSize(390, 520);
        QTest::newRow("the first slide at 1152 × 720") << QSize(1152, 430);
        QTest::newRow("narrow and tall") << QSize(420, 620);
    }
    void theTopNodeShowsWholeInsideTheOrbit()
    {
        QFETCH(QSize, box);
        MotionPreference::instance().setAnimationsDisabled(true);
        WelcomeOrbit orbit;
        orbit.resize(box);
        QCOMPARE(orbit.nodeAngle(12), 270.0);
        const QRectF disc = orbit.nodeDisc(12);
        // The circle's shadow shows 10 px above it at scale 1.
        QVERIFY2(disc.top() - 10 * orbit.scale() > -1e-6, qPrintable(QString::number(disc.top())));
        QVERIFY2(orbit.nodeOpacity(12) > 0.9, qPrintable(QString::number(orbit.nodeOpacity(12))));
    }

    void edgeFade_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<double>("fade");
        // A 38 px voice circle in a 390 × 520 box.
        QTest::newRow("centre on the top edge") << QRectF(176, -19, 38, 38) << 0.0;
        // The top band is 8 % of the height, 41.6 px, and is placed by the circle's centre.
        QTest::newRow("centre at 8 %") << QRectF(176, 0.08 * 520 - 19, 38, 38) << 1.0;
        QTest::newRow("halfway into the top band") << QRectF(176, 0.04 * 520 - 19, 38, 38) << 0.5;
        QTest::newRow("half past the left edge") << QRectF(-19, 200, 38, 38) << 0.0;
        // 9.5 of the 38 px lie outside, half of the radius, which leaves half the fade.
        QTest::newRow("a quarter past the right edge") << QRectF(390 - 28.5, 200, 38, 38) << 0.5;
        QTest::newRow("bottom band") << QRectF(176, 520 - 0.06 * 520 - 38, 38, 38) << 0.5;
    }
    void edgeFade()
    {
        QFETCH(QRectF, rect);
        QFETCH(double, fade);
        // The namespace is spelled out because this slot has the same name and would hide the
        // function. The tolerance is absolute, as some rows expect 0, where a relative comparison
        // is of no use.
        QVERIFY2(std::abs(lectorio::edgeFade(rect, QSizeF(390, 520)) - fade) < 1e-9,
                 qPrintable(QString::number(lectorio::edgeFade(rect, QSizeF(390, 520)))));
    }

    void theSummaryNamesFeaturesThenVoices()
    {
        // "500+ topics" is node 12 in the table but ninth here, so the summary cannot be the table
        // read straight through.
        const QString summary = _orbitSummary();
        QVERIFY(summary.startsWith(QStringLiteral("The Lectorio emblem, circled by Greek & Hebrew, References, Analyze, "
                                                  "Assistant, Commentaries, Hymns, Letters, Creeds, 500+ topics, "
                                                  "Sermon journal, Devotional, Widgets, and by ")));
        QVERIFY(summary.endsWith(QLatin1Char('.')));
        int voices = 0;
        for (const OrbitNodeSpec &node : kOrbitNodes())
            if (node.isVoice()) {
                ++voices;
                QVERIFY(summary.contains(node.label));
                QVERIFY(node.portrait->startsWith(QStringLiteral("assets/onboarding/portrait_")));
            }
        QCOMPARE(voices, 8);
        QCOMPARE(kOrbitNodes().size(), 20);
    }

    void theWallIsFourHundredSeventyEightHighAndStillWithoutMotion()
    {
        QCOMPARE(LibraryWall::_height(), 478.0);
        MotionPreference::instance().setAnimationsDisabled(true);
        LibraryWall wall(0.14);
        wall.resize(800, 600);
        wall.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wall));
        QVERIFY(!wall.isDrifting());
        // Taken before painting, to show that drawing a frame does not move the rows.
        const QList<double> before = wall.offsets();
        QImage frame(wall.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so without this fill the alpha checks below would
        // mean nothing.
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        wall.paintFrame(painter);
        painter.end();
        QCOMPARE(wall.offsets(), before);
        // Drawn, and no pixel above the opacity's share of alpha.
        int drawn = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                // 0.14 × 255 = 35.7, so alpha up to 36 passes; the extra step allows for rounding.
                const int a = qAlpha(frame.pixel(x, y));
                drawn += a > 0 ? 1 : 0;
                QVERIFY(a <= int(0.14 * 255) + 1);
            }
        QVERIFY(drawn > 1000);
        // Its sides fade out: next to nothing at the very edges, the middle at full share.
        const auto columnAlpha = [&frame](int x) {
            // The highest alpha in the column counts, so places where nothing is drawn do not
            // matter.
            int most = 0;
            for (int y = 0; y < frame.height(); ++y)
                most = std::max(most, qAlpha(frame.pixel(x, y)));
            return most;
        };
        QVERIFY(columnAlpha(0) <= 2);
        QVERIFY(columnAlpha(frame.width() - 1) <= 2);
        QVERIFY(columnAlpha(20) < columnAlpha(frame.width() / 2));
        MotionPreference::instance().setAnimationsDisabled(false);
        QTRY_VERIFY(wall.isDrifting());
    }

    void wallRowsDriftByTheirSpeeds()
    {
        LibraryWall wall;
        const QList<double> start = wall.offsets();
        QCOMPARE(start, (QList<double>{0, 140, 280, 420, 560, 700}));
        // Two seconds are advanced by hand: the first row goes from 0 to 18, which makes 9 a
        // second, the second from 140 to 153, which makes 6.5.
        wall.advance(2.0);
        QList<double> speeds;
        for (int i = 0; i < start.size(); ++i)
            speeds << (wall.offsets()[i] - start[i]) / 2.0;
        QCOMPARE(speeds, (QList<double>{9, 6.5, 11, 7.5, 10, 5.5}));
    }

    void wallCards()
    {
        QCOMPARE(WallFeatureChip(wallFeatures().front(), 1.0).height(), 32);
        QCOMPARE(WallWordChip(wallWords().front(), 1.0).height(), 36);
        QCOMPARE(WallVoiceCard(wallVoicesFirst().front(), 1.0).size(), QSize(86, 106));
        // At a scale of 2 the image has twice the pixels each way, so the card itself measures 168
        // × 106.
        QCOMPARE(WallHymnCard(wallHymns().front(), 2.0).size(), QSize(336, 212));
        QVERIFY(wallWords()[1].isHebrew());
        QVERIFY(!wallWords()[0].isHebrew());
        QCOMPARE(wallHymns()[0].asset(), QStringLiteral("assets/onboarding/scene_lutheran.jpg"));
        QCOMPARE(wallVoicesFirst()[5].name, QStringLiteral("Geneva Notes"));
        // A creed without a year is only its title: narrower than with one.
        const QImage withoutYear = WallCreedChip({"Apostles' Creed", ""}, 1.0);
        const QImage withYear = WallCreedChip({"Apostles' Creed", "390"}, 1.0);
        QVERIFY(withYear.width() > withoutYear.width() + 7);
        // A voice whose portrait is missing leaves an empty circle, no error.
        const QImage missing = WallVoiceCard({"Nobody", "nobody", WallShelf::letters}, 1.0);
        QCOMPARE(missing.size(), QSize(86, 106));
    }
};

LECTORIO_TEST(WelcomeOrbitTest)
#include "welcome_orbit_test.moc"
