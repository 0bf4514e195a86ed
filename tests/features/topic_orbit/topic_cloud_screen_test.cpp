/*
 * Renders the topic cloud into a whole window and judges it both by its pixels and by what the
 * view reports about itself. Each test builds the cloud from the shipped asset through a
 * short-lived study store, opens a rig at a fixed window size and layout, and settles it so that
 * no camera flight blurs the result. The picture is saved under a fixed file name, and the checks
 * then read the view's hits, label chips and chrome for that same settled state. The colour
 * palette is shared by the whole process, so the suite sets it before the first test and sets
 * another after the last.
 */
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

#include <algorithm>
#include <vector>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The cloud of every new user's topics over the generated asset.
TopicCloudPtr builtInCloud()
{
    // Declared before the store, so the temporary preferences are in place when it is built and
    // outlive it. Both are gone when this function returns; the tests go on using the cloud
    // through the returned pointer alone.
    TempPreferences prefs;
    BibleStudyStore study;
    // Set before initialize runs, so a snapshot the store pushes while loading is dropped.
    study.setPushTarget([](BibleStudySnapshot, QString) {});
    runWithin(BibleStudyStoreLifecycle::initialize(&study), 10s);
    return runWithin(topicCloudProvider(study).get(), 20s);
}

bool chipsOverlap(const QRectF &a, const QRectF &b)
{
    // The comparisons are strict, so chips that merely share an edge do not overlap: with a right
    // edge at 50 and a left edge at 50, 50 < 50 is false.
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// Every chip but the forced ones keeps clear of all the others.
QString overlapsAmong(const TopicCloudLabels &labels, int forced)
{
    // Forced chips are the first entries of the list. Starting i after them but j at 0 checks an
    // unforced chip against the forced ones too, while two forced chips are not compared with each
    // other. The result names the first clash, or is empty, so that a failing check can print it.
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
    // Settling comes first, because a flight still running would move the spheres between the grab
    // and the later reading of hits and labels. Processing events then delivers what the settling
    // has queued.
    rig.settle();
    QCoreApplication::processEvents();
    return rig.window.grab().toImage();
}

} // namespace

class TopicCloudScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The palette is global state that the painting and AppColors::background() both read, so it
    // has to be applied before the first rig is opened. The light one is in force for all the
    // tests of this class.
    void initTestCase() { AppColors::applyPalette(BibleThemePalette::byId("light")); }
    void cleanupTestCase() { AppColors::applyPalette(BibleThemePalette::byId("dark")); }

    void theDesktopOverviewWithItsLegend()
    {
        TopicCloudRig rig(builtInCloud(), {1280, 800}, TopicCloudChromeLayout::desktop);
        QVERIFY(rig.open());
        const QImage image = shot(rig);
        // An image's size is in device pixels, so this also holds the grab to one pixel per
        // logical unit. The sampling in the overlap test depends on that, as it uses widget
        // coordinates as pixel positions.
        QCOMPARE(image.size(), QSize(1280, 800));
        QVERIFY(image.save(screenShotPath("topic-cloud-overview-1280x800.png")));
        TopicCloudLegend *legend = rig.view->chrome()->legend();
        QVERIFY(legend && legend->isVisible());
        QCOMPARE(legend->labels().size(), 4);
        QVERIFY(!rig.view->chrome()->allTopicsButton()->isVisible());
        QVERIFY(rig.view->hits().size() > 100);
        // Nothing is focused, so no chip is forced and all of them are compared.
        QVERIFY2(overlapsAmong(rig.view->labels(), 0).isEmpty(), qPrintable(overlapsAmong(rig.view->labels(), 0)));
        // Without a lower bound the overlap check above would also pass on a cloud that placed no
        // labels.
        QVERIFY(rig.view->labels().placed().size() >= 10);
    }

    void justificationFocusedWithItsConnections()
    {
        TopicCloudRig rig(builtInCloud(), {1280, 800}, TopicCloudChromeLayout::desktop);
        QVERIFY(rig.open());
        // Ends the intro first, so that the focus flight starts from the resting overview; shot()
        // then settles that second flight.
        rig.settle();
        rig.controller.focus("justification");
        const QImage image = shot(rig);
        QVERIFY(image.save(screenShotPath("topic-cloud-focus-justification-1280x800.png")));
        const TopicCloudNode *focus = rig.view->focused();
        QVERIFY(focus);
        // The count is taken from the cloud itself, so the expected text follows the asset when
        // topics are added to it.
        QCOMPARE(rig.view->accessibleName(),
                 QString("Map of %1 topics, Justification selected").arg(rig.view->cloud()->nodes().size()));
        const auto &placed = rig.view->labels().placed();
        QVERIFY(!placed.isEmpty());
        // The focused topic's chip must come first in the list, since the overlap check below
        // exempts exactly one leading chip.
        QCOMPARE(placed.first().first, QString("justification"));
        // Counts the placed chips that the focus links to. Links have a direction, so the focus is
        // the first argument; a topic that merely links to it would not count.
        int neighbours = 0;
        for (const auto &[id, rect] : placed)
            neighbours += rig.view->cloud()->linkBetween("justification", id) != nullptr;
        QVERIFY2(neighbours >= 3, qPrintable(QString::number(neighbours)));
        // One forced chip is exempt as a starting point, yet the others are still compared with
        // it.
        QVERIFY2(overlapsAmong(rig.view->labels(), 1).isEmpty(), qPrintable(overlapsAmong(rig.view->labels(), 1)));
        QVERIFY(rig.view->chrome()->allTopicsButton()->isVisible());
    }

    // With a topic focused, two unrelated spheres that overlap show darker
    // where they do than where one stands alone.
    void dimmedSpheresDarkenWhereTheyOverlap()
    {
        TopicCloudRig rig(builtInCloud(), {1280, 800}, TopicCloudChromeLayout::desktop);
        QVERIFY(rig.open());
        rig.settle();
        rig.controller.focus("justification");
        const QImage image = shot(rig);
        QVERIFY(image.save(screenShotPath("topic-cloud-dimmed-overlap-1280x800.png")));
        const TopicCloudNode *focus = rig.view->focused();
        QVERIFY(focus);
        // The focus, its neighbours and a sphere under the pointer are drawn brighter.
        QSet<QString> related{focus->id};
        // Connections are followed outwards from the focus, and their targets are left out of the
        // comparison because they are not dimmed.
        for (const TopicCloudLink &link : focus->links)
            related.insert(link.targetId);
        // The pointer may happen to rest over the window, which would brighten one more sphere.
        if (rig.view->hovered())
            related.insert(rig.view->hovered()->id);
        const QList<TopicCloudHit> &hits = rig.view->hits();
        // A positive margin widens the circle and a negative one shrinks it: -2 asks for a point
        // at least 2 px inside the edge, and 2 also catches a point just outside.
        const auto within = [](const TopicCloudHit &hit, QPointF p, double margin) {
            return QLineF(hit.centre, p).length() < hit.radius + margin;
        };
        // How many spheres cover the point, counting a rim 1.5 px wide; chips and the chrome count too.
        const auto coverers = [&](QPointF p) {
            int count = 0;
            for (const TopicCloudHit &hit : hits)
                count += within(hit, p, 1.5);
            // A chip adds 10, so a point under one can never pass for the counts of 1 or 2 that
            // the loop below asks for.
            for (const auto &[id, chip] : rig.view->labels().placed())
                count += chip.adjusted(-2, -2, 2, 2).contains(p) ? 10 : 0;
            return count;
        };
        const QColor ground = AppColors::background();
        // How far the colour around a point lies from the background: the median of a 5 × 5 patch, so
        // that a faint connection crossing it counts for nothing.
        const auto away = [&](QPointF p) {
            // The distance is the sum of the three channel differences, so it runs from 0 to 765.
            // The image shows the window, hence the mapping from view coordinates before the pixel
            // is read.
            std::vector<int> distances;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const QColor c = image.pixelColor(rig.view->mapTo(&rig.window, p.toPoint() + QPoint(dx, dy)));
                    distances.push_back(std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                                        std::abs(c.blue() - ground.blue()));
                }
            std::nth_element(distances.begin(), distances.begin() + 12, distances.end());
            return distances[12];
        };
        int pairs = 0;
        // Each pair is met once, and the earlier hit is taken as the farther sphere, so this
        // relies on the list running from far to near.
        for (qsizetype i = 0; i < hits.size(); ++i) {
            for (qsizetype j = i + 1; j < hits.size(); ++j) {
                const TopicCloudHit &far = hits[i];
                const TopicCloudHit &near = hits[j];
                const double gap = QLineF(far.centre, near.centre).length();
                // Leaves out bright spheres, those too small for a patch, and pairs whose lens
                // would be under 8 px deep. The lower limit on the gap also keeps the division
                // below away from zero.
                if (related.contains(far.node->id) || related.contains(near.node->id) || far.radius < 8 ||
                    near.radius < 8 || gap < 4 || gap > far.radius + near.radius - 8)
                    continue;
                const QPointF towards = (near.centre - far.centre) / gap;
                // Inside both, halfway through the lens; inside each alone, past the other's edge.
                const double lensStart = gap - near.radius;
                const QPointF both = far.centre + towards * ((lensStart + far.radius) / 2);
                const QPointF alone = near.centre + towards * (near.radius - 3);
                const QPointF farAlone = far.centre - towards * (far.radius - 3);
                // A sphere nested in another has no point of its own in these places and is
                // rejected here. The exact counts shut out a third sphere or a chip, and the 20 px
                // inset keeps the patches inside the view.
                if (!within(far, both, -2) || !within(near, both, -2) || within(far, alone, 2) ||
                    within(near, farAlone, 2) || coverers(both) != 2 || coverers(alone) != 1 ||
                    coverers(farAlone) != 1 ||
                    !rig.view->rect().adjusted(20, 20, -20, -20).contains(both.toPoint()) ||
                    !rig.view->rect().adjusted(20, 20, -20, -20).contains(alone.toPoint()) ||
                    !rig.view->rect().adjusted(20, 20, -20, -20).contains(farAlone.toPoint()))
                    continue;
                // A far sphere faded almost to the background darkens little: only a tinted one is judged.
                if (away(farAlone) < 12)
                    continue;
                // Counts the pairs that were really judged, for the check after the loops.
                ++pairs;
                // The margin of 4 is spread over three channels, so rounding in the blending alone
                // does not pass for darkening.
                QVERIFY2(away(both) > away(alone) + 4,
                         qPrintable(QStringLiteral("%1 over %2: %3 against %4")
                                        .arg(near.node->id, far.node->id)
                                        .arg(away(both))
                                        .arg(away(alone))));
            }
        }
        // The loops assert nothing when no pair qualifies, so an arrangement without a usable
        // overlap must fail here instead of passing unnoticed.
        QVERIFY2(pairs >= 1, "no two dimmed spheres overlap clear of the others");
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
        // In this layout the legend is a null pointer, not a hidden widget, so code that uses it
        // must test for null.
        QVERIFY(!chrome->legend());
        QVERIFY(chrome->allTopicsButton()->isVisible());
        QVERIFY(chrome->allTopicsButton()->geometry().right() < chrome->zoomInButton()->geometry().left());
        QVERIFY(chrome->zoomOutButton()->geometry().top() < 40);
        // The limit follows the view's width: 700 ÷ 22 is 31.8, which rounds to 32.
        QCOMPARE(rig.view->labels().maxLabels, 32);
    }
};

// The class is declared in a source file, so the moc output included below is what supplies its Qt
// meta-object code; the name of that include must follow the name of this file.
LECTORIO_TEST(TopicCloudScreenTest)
#include "topic_cloud_screen_test.moc"
