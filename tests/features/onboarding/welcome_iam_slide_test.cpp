#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "services/onboarding/onboarding_store.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "features/onboarding/presentation/widgets/welcome_iam_slide.h"
#include "platform/motion_preference.h"
#include "routes/app_router.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"
#include "shared/navigation/router.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "support/kit_texts.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Compares each axis with an absolute tolerance, because values such as 150.8 have no exact binary
// form.
bool iAmNear(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9; }

// The pixels of the graph's box, painted as it stands.
QImage graphPicture(IAmGraph &graph)
{
    // A new QImage holds uninitialised pixels. Filling it first makes anything the graph leaves
    // unpainted the same in each picture, so two pictures can be compared whole.
    QImage image(graph.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    graph.render(&image);
    return image;
}

} // namespace

class WelcomeIAmSlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function, even one that stopped at a failed check, so
    // disabled animations can't leak into the next test through the shared instance.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void theGraphPlacesItsHubAndSatellites_data()
    {
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QPointF>("hub");
        QTest::addColumn<QList<QPointF>>("satellites");
        // The hub sits at half the width and 0.52 of the height: 0.52 x 290 = 150.8. The lower
        // satellites sit 39 above the bottom (290 - 39 = 251) and 67 in from each side, which
        // gives x 67 and 320 - 67 = 253.
        QTest::newRow("320 x 290") << QSizeF(320, 290) << QPointF(160, 150.8)
                                   << QList<QPointF>{{160, 39}, {67, 251}, {253, 251}};
        // Narrower than 270: the right card keeps x 203 and reaches past the edge.
        QTest::newRow("250 x 290") << QSizeF(250, 290) << QPointF(125, 150.8)
                                   << QList<QPointF>{{125, 39}, {67, 251}, {203, 251}};
        // The boundary width: 270 - 67 = 203, so the inset from the right edge and the minimum x
        // of 203 give the same place.
        QTest::newRow("270 x 290") << QSizeF(270, 290) << QPointF(135, 150.8)
                                   << QList<QPointF>{{135, 39}, {67, 251}, {203, 251}};
    }
    void theGraphPlacesItsHubAndSatellites()
    {
        QFETCH(QSizeF, box);
        QFETCH(QPointF, hub);
        QFETCH(QList<QPointF>, satellites);
        QVERIFY(iAmNear(IAmGraph::hubCentre(box), hub));
        const QList<QPointF> placed = IAmGraph::satelliteCentres(box);
        QCOMPARE(placed.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(iAmNear(placed[i], satellites[i]), qPrintable(QStringLiteral("satellite %1").arg(i)));
        // At width 250 the card's right side is at 203 + 65 = 268, 18 past the edge. At 270 the
        // same 268 still fits.
        if (box.width() < 270)
            QVERIFY(placed[2].x() + 65 > box.width());
    }

    void theGraphBoxIsAtMost320WideAndCentred()
    {
        IAmGraph graph;
        graph.resize(600, 290);
        // The spare width is split evenly: (600 - 320) / 2 = 140 on the left. Below 320 the box
        // takes the full width and starts at 0.
        QCOMPARE(graph.box(), QRectF(140, 0, 320, 290));
        graph.resize(250, 290);
        QCOMPARE(graph.box(), QRectF(0, 0, 250, 290));
    }

    void eachArrowTipTouchesTheCentreCardsBorder()
    {
        const QSizeF box(320, 290);
        const QPointF hub = IAmGraph::hubCentre(box);
        for (const QPointF satellite : IAmGraph::satelliteCentres(box)) {
            // The last argument is half the centre card's size, so {62, 35} stands for 124 x 70.
            // The result may be empty and must be checked before it is dereferenced; point 0 is
            // the tip and points 1 and 2 are the base corners.
            const auto arrow = IAmEdgePainter::_arrowHead(hub, satellite, {62, 35});
            QVERIFY(arrow);
            const QPointF tip = (*arrow)[0];
            const double dx = std::abs(tip.x() - hub.x());
            const double dy = std::abs(tip.y() - hub.y());
            // On the 124 x 70 card's border: on one side, inside the other.
            QVERIFY((std::abs(dx - 62) < 1e-9 && dy <= 35 + 1e-9) || (std::abs(dy - 35) < 1e-9 && dx <= 62 + 1e-9));
            // On the line to the satellite, pointing back at the card.
            const QPointF toTip = tip - hub;
            const QPointF toSatellite = satellite - hub;
            // The cross product is zero when both vectors lie on one line. Its tolerance is looser
            // than 1e-9 because multiplying coordinates also scales up their rounding errors.
            QVERIFY(std::abs(toTip.x() * toSatellite.y() - toTip.y() * toSatellite.x()) < 1e-6);
            const QPointF base = ((*arrow)[1] + (*arrow)[2]) / 2;
            // The middle of the base must be farther from the hub than the tip, otherwise the head
            // would point outwards at the satellite.
            QVERIFY(std::hypot(base.x() - hub.x(), base.y() - hub.y()) > std::hypot(toTip.x(), toTip.y()));
        }
        // The straight-up satellite counts x as infinite: the tip is on the top edge.
        const auto up = IAmEdgePainter::_arrowHead(hub, IAmGraph::satelliteCentres(box)[0], {62, 35});
        QVERIFY(iAmNear((*up)[0], QPointF(160, 150.8 - 35)));
        // With both centres at the same point there is no direction to draw along, so no arrow
        // comes back.
        QVERIFY(!IAmEdgePainter::_arrowHead(hub, hub, {62, 35}));
    }

    void theLinksTakeTheirTypesColours_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("colour");
        QTest::newRow("8:58") << 0 << "JOHN 8:58" << int(ReferenceType::quotation) << "#9c27b0";
        QTest::newRow("8:12") << 1 << "JOHN 8:12" << int(ReferenceType::allusion) << "#ff9800";
        QTest::newRow("14:6") << 2 << "JOHN 14:6" << int(ReferenceType::typology) << "#e91e63";
    }
    void theLinksTakeTheirTypesColours()
    {
        QFETCH(int, node);
        QFETCH(QString, reference);
        QFETCH(int, type);
        QFETCH(QString, colour);
        const IAmNode &shown = iAmNodes().at(node);
        QCOMPARE(shown.reference, reference);
        QCOMPARE(int(shown.type), type);
        const QColor painted = referenceTypeColor(shown.type);
        // QColor::name() gives #rrggbb and drops the alpha, so opacity needs the separate check
        // that follows.
        QCOMPARE(painted.name(), colour);
        QCOMPARE(painted.alpha(), 255);
    }

    void reducedMotionHoldsTheFlowAtHalfWay()
    {
        // Set before the graph exists, so the check below sees whether a graph shown under reduced
        // motion leaves its flow stopped.
        MotionPreference::instance().setAnimationsDisabled(true);
        IAmGraph graph;
        graph.resize(320, 290);
        graph.show();
        QVERIFY(!graph.flow().isAnimating());
        QCOMPARE(graph.flowValue(), 0.5);
        const QImage still = graphPicture(graph);
        // The controller itself still accepts 0.9, but flowValue() must go on reporting 0.5 and
        // the picture must not change by a pixel.
        graph.flow().setValue(0.9);
        QCOMPARE(graph.flowValue(), 0.5);
        QCOMPARE(graphPicture(graph), still);

        // Allowed again, the flow runs and the dashes move with it.
        MotionPreference::instance().setAnimationsDisabled(false);
        // Stopping the flow once it is seen repeating keeps a later tick from overwriting the 0.1
        // set by hand, which the next comparison and picture rely on.
        QTRY_VERIFY(graph.flow().isRepeating());
        graph.flow().stop();
        graph.flow().setValue(0.1);
        QCOMPARE(graph.flowValue(), 0.1);
        QVERIFY(graphPicture(graph) != still);
    }

    void theCardsFollowAPaletteChange()
    {
        const QString before = AppColors::paletteId();
        IAmGraph graph;
        graph.resize(320, 290);
        graph.show();
        // Inside the centre card, clear of its text: the card's own surface.
        const QPoint inside(160 - 52, int(150.8) + 26);
        // Going dark, light and dark again covers a switch in both directions on the same graph,
        // so a colour kept from an earlier palette would show up.
        for (const char *id : {"dark", "light", "dark"}) {
            AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(id)));
            // The probe is at (108, 176). The card spans x 98 to 222 and y 115.8 to 185.8, so the
            // point is about 10 pixels inside its left and bottom edges.
            const QColor shown = graphPicture(graph).pixelColor(inside);
            QVERIFY2(shown == AppColors::surface(), id);
        }
        AppColors::applyPalette(BibleThemePalette::byId(before));
    }

    void theSlideShowsItsTextsOverThePhotograph()
    {
        WelcomeIAmSlide slide;
        slide.resize(1280, 760);
        slide.show();
        const QStringList texts = visibleKitTexts(slide);
        QVERIFY2(texts.contains(QStringLiteral("One name, two Testaments")), qPrintable(texts.join(" | ")));
        QVERIFY(texts.contains(QStringLiteral("Explore. Connect. See Christ in all of Scripture.")));
        // Layout may settle only after events are processed, hence the retry. A box width of 320
        // shows the slide gives the graph at least its full width.
        QTRY_VERIFY(slide.graph()->isVisible() && slide.graph()->box().width() == 320);
        // The photograph is drawn: the slide's top is not the flat scrim over nothing.
        QImage image(slide.size(), QImage::Format_ARGB32_Premultiplied);
        slide.render(&image);
        QVERIFY(image.pixelColor(10, 700) != image.pixelColor(640, 500));
    }

    void theAnalyzeTourPagesFromTheGraphToTheSynthesis()
    {
        TempPreferences prefs;
        // Locals are destroyed in reverse order, so the preferences outlast the store and router,
        // and the router outlasts the screen that holds a raw pointer to it.
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        std::unique_ptr<Router> router = buildRouter(onboarding);
        // The tour is pushed on top of /analyze, which gives the Done button at the end a location
        // to return to.
        router->go(QStringLiteral("/analyze"));
        router->push(QStringLiteral("/tour/analyze"));
        FeatureTourScreen screen(FeatureTour::analyze, router.get());
        screen.resize(1280, 800);
        screen.show();
        QCOMPARE(screen.footer()->button()->text(), QStringLiteral("Next"));
        auto *slide = screen.findChild<WelcomeIAmSlide *>();
        QVERIFY(slide);
        QTRY_VERIFY(slide->parallax()->width() > 0);
        // value(0) yields null instead of asserting when there is no child, and the next check
        // catches that. Searching direct children only picks the widget that is shifted, not one
        // nested inside it.
        QWidget *shifted = slide->parallax()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).value(0);
        QVERIFY(shifted);
        QCOMPARE(shifted->x(), 0);
        // Half a page of swipe shifts the graph by a tenth of half its width.
        screen.pageController()->dragBy(0.5);
        // Half a page gives 0.5 x 0.1 x width / 2, or 0.025 x width on each side of a doubled
        // range, written here as 0.05 x width: 50 pixels for a width of 1000. The sign is ignored
        // here and checked on the next line through offset(); one pixel of slack covers rounding
        // to a whole x.
        QTRY_VERIFY(std::abs(std::abs(shifted->x()) - 0.05 * slide->parallax()->width()) <= 1);
        QVERIFY(std::abs(shifted->x() - slide->parallax()->offset()) <= 1);
        screen.pageController()->endDrag(0);
        // The released drag has to come to rest before the jump, so that settling and jumping
        // don't both move the page.
        QTRY_VERIFY(!screen.pageController()->isMoving());
        screen.pageController()->jumpToPage(1);
        QTRY_COMPARE(screen.currentIndex(), 1);
        QCOMPARE(screen.footer()->button()->text(), QStringLiteral("Done"));
        screen.footer()->button()->press();
        QCOMPARE(router->location(), QStringLiteral("/analyze"));
    }
};

LECTORIO_TEST(WelcomeIAmSlideTest)
#include "welcome_iam_slide_test.moc"
