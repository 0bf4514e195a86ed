/*
 * Pins down the catalogue of feature tours and the ways into a tour through the router. The data
 * rows fix a tour's name, label and slides, and from these the slot also checks the location, the
 * tooltip and the lookup from name back to tour. Two further slots build the program's router over
 * an onboarding store marked as completed: in one a tapped button lays its tour over the page
 * below, in the other an unknown tour name ends at the Bible.
 */
#include "services/onboarding/onboarding_store.h"
#include "routes/app_router.h"
#include "shared/navigation/router.h"
#include "shared/widgets/navigation/feature_tour.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "support/kit_pointer.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Qt Test carries column values in QVariant, which needs both types known to the meta-type system.
// The macro has to stand outside any namespace, hence the qualified names.
Q_DECLARE_METATYPE(lectorio::FeatureTour)
Q_DECLARE_METATYPE(QList<lectorio::TourSlide>)

// The nine tours, their slides and the buttons that open them.
class FeatureTourCatalogueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTour_data()
    {
        QTest::addColumn<FeatureTour>("tour");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<TourSlide>>("slides");
        using S = TourSlide;
        // Qt Test stores a char literal given to a row as a QString, so the name and label columns
        // can be declared as QString.
        QTest::newRow("analyze") << FeatureTour::analyze << "analyze" << "Analyze" << QList<S>{S::iAm, S::analyze};
        QTest::newRow("studies") << FeatureTour::studies << "studies" << "Studies" << QList<S>{S::studies};
        QTest::newRow("paths") << FeatureTour::paths << "paths" << "Paths" << QList<S>{S::paths};
        QTest::newRow("library") << FeatureTour::library << "library" << "Library" << QList<S>{S::libraries};
        QTest::newRow("bible") << FeatureTour::bible << "bible" << "Bible" << QList<S>{S::demo};
        QTest::newRow("topics") << FeatureTour::topics << "topics" << "Topics" << QList<S>{S::topics, S::topicsHistory};
        QTest::newRow("journal") << FeatureTour::journal << "journal" << "Journal" << QList<S>{S::journal};
        QTest::newRow("devotional") << FeatureTour::devotional << "devotional" << "Devotional" << QList<S>{S::devotional};
        QTest::newRow("widgets") << FeatureTour::widgets << "widgets" << "Widgets" << QList<S>{S::widgets};
    }
    void everyTour()
    {
        QFETCH(FeatureTour, tour);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QList<TourSlide>, slides);
        QCOMPARE(featureTourName(tour), name);
        QCOMPARE(featureTourLabel(tour), label);
        QCOMPARE(featureTourSlides(tour), slides);
        // Comparing with a filled optional fails both when no tour is found and when the wrong one
        // is.
        QCOMPARE(featureTourByName(name), std::optional<FeatureTour>(tour));
        // Location and tooltip follow from the other columns: the paths row expects "/tour/paths"
        // and "About Paths".
        QCOMPARE(featureTourLocation(tour), QStringLiteral("/tour/") + name);
        QCOMPARE(FeatureTourButton::tooltipFor(tour), QStringLiteral("About ") + label);
    }

    void unknownNamesFindNoTour()
    {
        // The lookup is exact: "Widgets" and "widgets " differ from the valid "widgets" by case
        // and by one space, and neither may be found. The null string must give no tour either.
        for (const QString &name : {QString(), QStringLiteral("unknown"), QStringLiteral("Widgets"), QStringLiteral("widgets ")})
            QVERIFY2(!featureTourByName(name), qPrintable(name));
    }

    void slideTintKeys()
    {
        // A capital inside the slide's name becomes an underscore and a small letter, so
        // topicsHistory gives "topics_history"; names of one word stay as they are.
        QCOMPARE(tourSlideTintKey(TourSlide::iAm), QStringLiteral("i_am"));
        QCOMPARE(tourSlideTintKey(TourSlide::topicsHistory), QStringLiteral("topics_history"));
        QCOMPARE(tourSlideTintKey(TourSlide::libraries), QStringLiteral("libraries"));
        QCOMPARE(tourSlideTintKey(TourSlide::widgets), QStringLiteral("widgets"));
    }

    void buttonsPushTheirTourOverTheOpener()
    {
        // Made first and so destroyed last, after the router and the store.
        TempPreferences prefs;
        OnboardingStore onboarding;
        // Set before the router is built, so the routes below are asked for with onboarding
        // already behind the user.
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        router->go(QStringLiteral("/library"));
        FeatureTourButton compact(FeatureTour::library, true, router.get());
        FeatureTourButton normal(FeatureTour::journal, false, router.get());
        // The second constructor argument picks the size: true gives 32 px, false 40 px.
        QCOMPARE(compact.size(), QSize(32, 32));
        QCOMPARE(normal.size(), QSize(40, 40));
        QCOMPARE(normal.toolTip(), QStringLiteral("About Journal"));
        compact.show();
        tap(&compact);
        QCOMPARE(router->location(), QStringLiteral("/tour/library"));
        // Two matches mean that the tour lies over the library page and has not taken its place,
        // which is what lets pop() return there.
        QCOMPARE(router->matches().size(), 2);
        router->pop();
        QCOMPARE(router->location(), QStringLiteral("/library"));
    }

    void unknownTourRouteGoesToTheBible()
    {
        TempPreferences prefs;
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        router->go(QStringLiteral("/tour/unknown"));
        QCOMPARE(router->location(), QStringLiteral("/bible"));
        // A known name has to open its tour still, which shows that the step to the Bible is not
        // taken for all tour paths.
        router->go(QStringLiteral("/tour/paths"));
        QCOMPARE(router->top().state.name, QStringLiteral("feature-tour"));
    }
};

LECTORIO_TEST(FeatureTourCatalogueTest)
#include "feature_tour_button_test.moc"
