/*
 * Checks the topic cloud from its texts up to the whole section: number and link wording, the link
 * chip, the card for a chosen topic, and the section that joins map, trail and card. The card
 * tests build their widgets directly from a six-topic sample and record callbacks in local lists.
 * The section test uses an initialised study store and drives the map with a manual clock, so its
 * motion does not depend on real time. There, focusing a topic extends the trail, and the trail
 * decides which topic and which previous step the card explains.
 */
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/application/topic_cloud_text.h"
#include "features/topics/presentation/widgets/map/topic_cloud_link_chip.h"
#include "features/topics/presentation/widgets/map/topics_cloud_card.h"
#include "features/topics/presentation/widgets/map/topics_cloud_section.h"
#include "features/topic_orbit/orbit_card_rig.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "support/booted_window.h"
#include "support/manual_frame_clock.h"
#include "utils/frame_ticker.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "support/topic_cloud_samples.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Each call parses the sample again and returns a separate cloud, so nodes that are compared or
// passed together should be taken from one call's result.
TopicCloudPtr sixTopicsCloud() { return TopicCloud::fromJson(sixTopicCloudJson(), topicCloudNamesFor(sixTopicIds())); }

// The page colour behind the section, as the topics tab paints it.
class SectionHost final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
};

} // namespace

class TopicCloudTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countsGroupThousands_data()
    {
        // QFETCH looks a column up by name and checks its type, so both must match the variables
        // in the test function of the same name without "_data".
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1,000";
        QTest::newRow("1234567") << qint64(1234567) << "1,234,567";
        // The sign stands before the first group and takes no part in the grouping: 12345 becomes
        // 12,345 and then gets its minus.
        QTest::newRow("negative") << qint64(-12345) << "-12,345";
    }

    void countsGroupThousands()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(topicCloudCount(count), text);
    }

    void summariesNameSharedAndCitedVerses_data()
    {
        QTest::addColumn<int>("shared");
        QTest::addColumn<int>("cited");
        QTest::addColumn<QString>("text");
        // Covers two special cases at once: one verse takes the singular, and zero cited verses
        // change the second half to "all AI-tagged" in place of a count of 0.
        QTest::newRow("one, none cited") << 1 << 0 << "1 shared verse · all AI-tagged";
        QTest::newRow("many, some cited") << 1234 << 56 << "1,234 shared verses · 56 cited by theologians";
    }

    void summariesNameSharedAndCitedVerses()
    {
        QFETCH(int, shared);
        QFETCH(int, cited);
        QFETCH(QString, text);
        QCOMPARE(topicCloudLinkSummary(TopicCloudLink{.targetId = "x", .sharedCount = shared, .citedCount = cited}), text);
    }
};

class TopicsCloudCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chipsDotTheirGrounding_data()
    {
        QTest::addColumn<int>("shared");
        QTest::addColumn<int>("cited");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("label");
        // The limit is a quarter and includes it: 3 of 12 is exactly 25% and fills the dot, while
        // 2 of 12 is about 17% and does not.
        QTest::newRow("a quarter cited") << 12 << 3 << true << "Grace, 12 shared verses, mostly cited";
        QTest::newRow("under a quarter") << 12 << 2 << false << "Grace, 12 shared verses, mostly AI-tagged";
        // With nothing shared there is no proportion to work out; 0 of 0 counts as mostly cited
        // and must not divide by zero.
        QTest::newRow("none shared") << 0 << 0 << true << "Grace, 0 shared verses, mostly cited";
        // The accessible name keeps the plain digits 1234, unlike the visible summaries, which
        // group thousands.
        QTest::newRow("no grouping") << 1234 << 1000 << true << "Grace, 1234 shared verses, mostly cited";
    }

    void chipsDotTheirGrounding()
    {
        QFETCH(int, shared);
        QFETCH(int, cited);
        QFETCH(bool, filled);
        QFETCH(QString, label);
        int taps = 0;
        TopicCloudLinkChip chip({.targetId = "grace", .sharedCount = shared, .citedCount = cited}, "Grace", [&] { ++taps; });
        QCOMPARE(chip.filledDot(), filled);
        QCOMPARE(chip.accessibleName(), label);
        // The chip has no layout around it here, so it is given its natural size; the click below
        // lands in its middle.
        chip.resize(chip.sizeHint());
        chip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chip));
        QTest::mouseClick(&chip, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void withoutATopicTheCardAsksForATap()
    {
        // The callbacks are left empty, which is enough as long as nothing is clicked. Without a
        // node the card shows the hint alone and has no open button.
        TopicsCloudCard card({.cloud = sixTopicsCloud()}, {});
        QCOMPARE(card.texts(), QStringList{"Tap a sphere to see the topics that share the most Scripture with it."});
        QVERIFY(!card.openButton());
    }

    void aTopicShowsItsGroundingAndConnections()
    {
        const TopicCloudPtr cloud = sixTopicsCloud();
        QStringList focused;
        QStringList opened;
        QList<TopicCloudVerse> read;
        // The topic and the one before it come from the same cloud the card is given, so the link
        // between them can be looked up there. The three spaces stand for a description that is
        // present but blank.
        TopicsCloudCard card({.cloud = cloud, .node = cloud->byId("faith"), .description = QStringLiteral("   "),
                              .previous = cloud->byId("justification")},
                             {.onFocus = [&](const QString &id) { focused.append(id); },
                              .onOpen = [&](const QString &id) { opened.append(id); },
                              .onVerse = [&](const TopicCloudVerse &verse) { read.append(verse); }});
        const QStringList texts = card.texts();
        QVERIFY2(texts.contains("TOPIC · 80 VERSES"), qPrintable(texts.join('|')));
        QVERIFY(texts.contains("Faith"));
        QVERIFY(texts.contains("25% of its verses are cited by theologians; the rest are AI-tagged."));
        QVERIFY(!texts.contains("   ")); // a blank description is left out
        QStringList chips;
        for (TopicCloudLinkChip *chip : card.chips())
            chips.append(chip->link().targetId);
        // The chips follow the order of the topic's links, which the click on the second chip
        // below relies on.
        QCOMPARE(chips, (QStringList{"justification", "grace"}));
        QVERIFY(card.relation());
        QVERIFY(texts.contains("From Justification"));
        QVERIFY(texts.contains("40 shared verses · 30 cited by theologians"));
        QCOMPARE(card.relation()->verseChips().size(), 2);
        QCOMPARE(card.relation()->verseChips().first()->accessibleName(), QString("Read Numbers 15:16"));
        // heightForWidth gives -1 when the height does not depend on the width; the card then gets
        // 600 so that its buttons have room to be clicked.
        card.resize(420, card.heightForWidth(420) > 0 ? card.heightForWidth(420) : 600);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QTest::mouseClick(card.chips()[1], Qt::LeftButton);
        // A chip reports only the id of its own topic, not that of the topic the card is about;
        // the open button below reports the latter.
        QCOMPARE(focused, QStringList{"grace"});
        QTest::mouseClick(card.openButton(), Qt::LeftButton);
        QCOMPARE(opened, QStringList{"faith"});
        QTest::mouseClick(card.relation()->verseChips().first(), Qt::LeftButton);
        QCOMPARE(read, (QList<TopicCloudVerse>{{"NUM", "Numbers", 15, 16}}));
    }

    void aPreviousTopicLinkedOnlyTheOtherWayStillExplainsTheStep()
    {
        const TopicCloudPtr cloud = sixTopicsCloud();
        // Grace does not list justification; justification lists grace (10 shared, 2 cited).
        TopicsCloudCard card({.cloud = cloud, .node = cloud->byId("justification"), .previous = cloud->byId("grace")}, {});
        QVERIFY(card.relation());
        QVERIFY(card.texts().contains("10 shared verses · 2 cited by theologians"));
        // The counts are known from the link in the other direction, but no sample verses come
        // with it, so the relation has text and no chips.
        QVERIFY(card.relation()->verseChips().isEmpty());
        // Hope and justification share nothing: no relation at all.
        TopicsCloudCard unrelated({.cloud = cloud, .node = cloud->byId("justification"), .previous = cloud->byId("hope")}, {});
        QVERIFY(!unrelated.relation());
    }

    void aTopicWithoutVersesIsNoneCited()
    {
        const TopicCloudPtr cloud = sixTopicsCloud();
        // This topic has no verses and no links. The share must come out as 0% without dividing by
        // zero, and the "CONNECTS TO" heading stays although no chip follows it.
        TopicsCloudCard card({.cloud = cloud, .node = cloud->byId("works")}, {});
        QVERIFY(card.texts().contains("0% of its verses are cited by theologians; the rest are AI-tagged."));
        QVERIFY(card.texts().contains("CONNECTS TO"));
        QVERIFY(card.chips().isEmpty());
        QVERIFY(!card.relation());
    }
};

class TopicsCloudSectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The palette is process-wide, so it is set once for this class and the dark one is applied
    // again after its last test.
    void initTestCase() { AppColors::applyPalette(BibleThemePalette::byId("light")); }
    void cleanupTestCase() { AppColors::applyPalette(BibleThemePalette::byId("dark")); }

    void theTrailFollowsTheTopicsVisitedAndCutsBack()
    {
        // Declared before the store so that it outlives it.
        TempPreferences prefs;
        BibleStudyStore study;
        // Changes in the store go to an empty target, so nothing is pushed anywhere during the
        // test.
        study.setPushTarget([](BibleStudySnapshot, QString) {});
        // Runs to its end before the section is built, so the section starts with a store that is
        // ready.
        runWithin(BibleStudyStoreLifecycle::initialize(&study), 10s);
        const auto router = orbitCardRouter();
        // The tab's page scrolls: the section keeps its natural height.
        SectionHost host;
        auto *scroll = new QScrollArea(&host);
        makePlainVerticalScroll(*scroll);
        auto *page = new SectionHost;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(20, 16, 20, 16); // the tab's sides
        auto *section = new TopicsCloudSection(*router, study, false, page);
        column->addWidget(section);
        // The stretch takes any spare height of the page; without it the section would be pulled
        // taller than its content.
        column->addStretch();
        scroll->setWidget(page);
        // The card's height changes with the chosen topic. The page is not resized by the scroll
        // area on its own, so it is fitted again whenever the content changes.
        QObject::connect(section, &TopicsCloudSection::contentChanged, scroll, [scroll] { fitPageToViewportWidth(*scroll); });
        auto *frame = new QVBoxLayout(&host);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addWidget(scroll);
        host.resize(420, 900);
        // The view is created only once the cloud has loaded, and the frame ticker belongs to the
        // view, so the clock cannot be attached earlier.
        QTRY_VERIFY_WITH_TIMEOUT(section->view() != nullptr, 20000);
        ManualFrameClock frames;
        section->view()->frameTicker().useManualTicks(frames.clock());
        // Advances the clock 180 steps of a sixtieth of a second, three simulated seconds, to let
        // the map come to rest. Events are processed afterwards so that pending layout work is
        // done before anything is measured.
        auto settle = [&] {
            for (int i = 0; i < 180; ++i) {
                frames.advanceSeconds(1.0 / 60.0);
                section->view()->frameTicker().tick();
            }
            QCoreApplication::processEvents();
        };
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_VERIFY(section->view()->width() > 0);
        QCoreApplication::processEvents();
        settle();
        // The host is 420 wide and the page margins take 20 on each side, which leaves the map at
        // most 380 and so in its narrow form.
        QCOMPARE(section->view()->height(), TopicsCloudSection::narrowMapHeight);
        // "*all" stands for the whole cloud and is the first entry of the trail, so the trail is
        // not empty even when no topic is chosen.
        QCOMPARE(section->trail().ids(), QStringList{"*all"});

        section->controller().focus("justification");
        section->controller().focus("faith");
        QCOMPARE(section->trail().ids(), (QStringList{"*all", "justification", "faith"}));
        QCOMPARE(section->selected()->id, QString("faith"));
        QCOMPARE(section->previousStep()->id, QString("justification"));
        QVERIFY(section->card()->relation());
        QVERIFY(section->card()->texts().contains("From Justification"));
        // The trail wording starts with a small "from" and goes on with the link summary, while
        // the card has its own "From" heading. Both must describe the same link.
        QCOMPARE(section->relation("justification", "faith"),
                 std::optional<QString>("from Justification, " +
                                        topicCloudLinkSummary(*section->view()->cloud()->linkBetween("justification", "faith"))));
        settle();
        // The page is exactly as tall as its content needs at this width, which shows that the
        // refit after the card's change took place.
        QCOMPARE(page->height(), page->heightForWidth(page->width()));
        QVERIFY(host.grab().save(screenShotPath("topics-map-section-420x900.png")));
        // The card has to lie wholly below the trail bar, with no overlap after its content has
        // grown.
        QVERIFY(section->card()->geometry().top() > section->trailBar()->geometry().bottom());

        const QList<OrbitTrailCrumb *> crumbs = section->trailBar()->crumbs();
        QCOMPARE(crumbs.size(), 3);
        // Crumb 1 is justification, as crumb 0 is the whole cloud. Clicking it cuts off everything
        // after it and does not add a further visit.
        QTest::mouseClick(crumbs[1], Qt::LeftButton);
        QCOMPARE(section->trail().ids(), (QStringList{"*all", "justification"}));
        QCOMPARE(section->selected()->id, QString("justification"));
        // The entry before justification is now "*all", which is not a topic, so there is no step
        // to explain.
        QVERIFY(!section->previousStep());
        // The bar may rebuild its crumbs later, so the test waits for the new count and fetches
        // them again; the pointers in the earlier list may no longer be valid.
        QTRY_VERIFY(section->trailBar()->crumbs().size() == 2);
        QTest::mouseClick(section->trailBar()->crumbs()[0], Qt::LeftButton);
        // Going back to the first crumb clears the selection, and the card returns to its hint.
        QVERIFY(!section->selected());
        QCOMPARE(section->trail().ids(), QStringList{"*all"});
        QVERIFY(section->card()->texts().contains("Tap a sphere to see the topics that share the most Scripture with it."));
    }
};

// Each of the three classes is registered on its own, and the one moc file included at the end
// serves them all.
LECTORIO_TEST(TopicCloudTextTest)
LECTORIO_TEST(TopicsCloudCardTest)
LECTORIO_TEST(TopicsCloudSectionTest)
#include "topic_cloud_card_test.moc"
