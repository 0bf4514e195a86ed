#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_chrome.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_legend.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "topic_cloud_rig.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The cloud of every new user's topics over the generated asset.
TopicCloudPtr builtInCloud()
{
    TempPreferences prefs;
    BibleStudyStore study;
    study.setPushTarget([](BibleStudySnapshot, QString) {});
    runWithin(BibleStudyStoreLifecycle::initialize(&study), 10s);
    return runWithin(topicCloudProvider(study).get(), 20s);
}

bool chipsOverlap(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// Every chip but the forced ones keeps clear of all the others.
QString overlapsAmong(const TopicCloudLabels &labels, int forced)
{
    const auto &placed = labels.placed();
    for (qsizetype i = forced; i < placed.size(); ++i) {
        for (qsizetype j = 0; j < placed.size(); ++j) {
            if (i != j && chipsOverlap(placed[i].second, placed[j].second))
                return placed[i].first + " over " + placed[j].first;
        }
    }
    return {};
}

QImage shot(TopicCloudRig &rig)
{
    rig.settle();
    QCoreApplication::processEvents();
    return rig.window.grab().toImage();
}

} // namespace

class TopicCloudScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppColors::applyPalette(BibleThemePalette::byId("light")); }
    void cleanupTestCase() { AppColors::applyPalette(BibleThemePalette::byId("dark")); }

    void theDesktopOverviewWithItsLegend()
    {
        TopicCloudRig rig(builtInCloud(), {1280, 800}, TopicCloudChromeLayout::desktop);
        QVERIFY(rig.open());
        const QImage image = shot(rig);
        QCOMPARE(image.size(), QSize(1280, 800));
        QVERIFY(image.save(screenShotPath("topic-cloud-overview-1280x800.png")));
        TopicCloudLegend *legend = rig.view->chrome()->legend();
        QVERIFY(legend && legend->isVisible());
        QCOMPARE(legend->labels().size(), 4);
        QVERIFY(!rig.view->chrome()->allTopicsButton()->isVisible());
        QVERIFY(rig.view->hits().size() > 100);
        QVERIFY2(overlapsAmong(rig.view->labels(), 0).isEmpty(), qPrintable(overlapsAmong(rig.view->labels(), 0)));
        QVERIFY(rig.view->labels().placed().size() >= 10);
    }

    void justificationFocusedWithItsConnections()
    {
        TopicCloudRig rig(builtInCloud(), {1280, 800}, TopicCloudChromeLayout::desktop);
        QVERIFY(rig.open());
        rig.settle();
        rig.controller.focus("justification");
        const QImage image = shot(rig);
        QVERIFY(image.save(screenShotPath("topic-cloud-focus-justification-1280x800.png")));
        const TopicCloudNode *focus = rig.view->focused();
        QVERIFY(focus);
        QCOMPARE(rig.view->accessibleName(),
                 QString("Map of %1 topics, Justification selected").arg(rig.view->cloud()->nodes().size()));
        const auto &placed = rig.view->labels().placed();
        QVERIFY(!placed.isEmpty());
        QCOMPARE(placed.first().first, QString("justification"));
        int neighbours = 0;
        for (const auto &[id, rect] : placed)
            neighbours += rig.view->cloud()->linkBetween("justification", id) != nullptr;
        QVERIFY2(neighbours >= 3, qPrintable(QString::number(neighbours)));
        QVERIFY2(overlapsAmong(rig.view->labels(), 1).isEmpty(), qPrintable(overlapsAmong(rig.view->labels(), 1)));
        QVERIFY(rig.view->chrome()->allTopicsButton()->isVisible());
    }

    void theMobileChromeWithAllTopics()
    {
        TopicCloudRig rig(builtInCloud(), {700, 1000}, TopicCloudChromeLayout::mobile);
        QVERIFY(rig.open());
        rig.settle();
        rig.controller.focus("grace");
        const QImage image = shot(rig);
        QCOMPARE(image.size(), QSize(700, 1000));
        QVERIFY(image.save(screenShotPath("topic-cloud-mobile-700x1000.png")));
        TopicCloudChrome *chrome = rig.view->chrome();
        QVERIFY(!chrome->legend());
        QVERIFY(chrome->allTopicsButton()->isVisible());
        QVERIFY(chrome->allTopicsButton()->geometry().right() < chrome->zoomInButton()->geometry().left());
        QVERIFY(chrome->zoomOutButton()->geometry().top() < 40);
        QCOMPARE(rig.view->labels().maxLabels, 32);
    }
};

LECTORIO_TEST(TopicCloudScreenTest)
#include "topic_cloud_screen_test.moc"
