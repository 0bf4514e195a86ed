#include "journey_boot.h"
#include "journey_topics.h"

#include "features/hymns/presentation/widgets/tab/hymn_list_card.h"
#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/detail/topic_related_layout.h"
#include "features/topics/presentation/widgets/topic_list_row.h"
#include "features/topics/presentation/widgets/topics_search_bar.h"
#include "local_backend.h"
#include "shared/widgets/status/loading_ring.h"
#include "support/test_registry.h"

#include <QLineEdit>

#include <set>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The distinct left edges of the list's rows, as drawn in the window.
int drawnColumns(TopicsScreen &screen)
{
    std::set<int> lefts;
    for (TopicListRow *row : screen.rows())
        if (row->isVisible())
            lefts.insert(row->mapTo(row->window(), QPoint(0, 0)).x());
    return int(lefts.size());
}

} // namespace

// The Topics tab as first seen on the desktop: the list of all topics in its
// grid, and a search that shows it is running.
class TopicsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstView()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        const QString toTopics = journey->clickRailEntry(QStringLiteral("Topics"));
        QVERIFY2(toTopics.isEmpty(), qPrintable(toTopics));
        TopicsScreen *screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<TopicsScreen>(window)) && screen->rows().size() >= 6, 20000);
        // The first view already lays the topics out as the desktop grid.
        QTRY_VERIFY2(drawnColumns(*screen) >= 3, qPrintable(QString::number(drawnColumns(*screen))));
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-first-view-1280x800.png")));

        // Typing: the field shows its busy spinner until the search is applied.
        QLineEdit *field = screen->searchBar()->field();
        JOURNEY_CLICK(window, field);
        typeOnWindow(window, QStringLiteral("gra"));
        QTRY_VERIFY(screen->searchBar()->isBusy());
        auto *spinner = screen->searchBar()->findChild<LoadingRing *>();
        QVERIFY(spinner && spinner->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-searching-1280x800.png")));
        QTRY_VERIFY(!screen->searchBar()->isBusy());
        QCOMPARE(screen->appliedQuery(), QStringLiteral("gra"));
        QVERIFY(!spinner->isVisible());
        QVERIFY(journey->saveScreen(QStringLiteral("topics")));
    }
};

// Faith's page from its featured tile, its hymns on the hymn list card.
class TopicHymnsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void faithHymns()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        journey.backend().server().seedRows(
            QStringLiteral("hymn_catalog"),
            Json::array({Json{{"id", "faith-of-our-fathers"}, {"title", "Faith of Our Fathers"}, {"author", "Frederick Faber"},
                              {"hymnal_short_code", "TH"}, {"hymnal_tradition", "Reformed"}, {"kind", "hymn"},
                              {"status", "approved"}, {"audio_url", "https://example.org/faith.mp3"}}}));
        journey.backend().server().seedRows(
            QStringLiteral("hymn_topics"),
            Json::array({Json{{"id", "f1"}, {"hymn_id", "faith-of-our-fathers"}, {"topic_id", "faith"}, {"attestation_kind", "word"}}}));
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Topics")));
        const auto faithTile = [&window] { return featuredTopicTile(window, QStringLiteral("Faith")); };
        QTRY_VERIFY_WITH_TIMEOUT(faithTile() && scrollIntoViewOnWindow(window, faithTile()) && pagesSettledIn(window), 20000);
        JOURNEY_CLICK(window, faithTile());
        const auto detail = [&window] { return shownWidgetOf<TopicDetailScreen>(window); };
        QTRY_VERIFY_WITH_TIMEOUT(detail() && detail()->topicId() == QStringLiteral("faith") && detail()->isLoaded()
                                     && pagesSettledIn(window),
                                 20000);
        const auto hymnsSegment = [&detail]() -> QWidget * {
            if (detail() && detail()->tabs())
                for (TopicTabSegment *segment : detail()->tabs()->segments())
                    if (segment->label() == QStringLiteral("Hymns") && segment->count() == 1)
                        return segment;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(hymnsSegment() && scrollIntoViewOnWindow(window, hymnsSegment()), 20000);
        JOURNEY_CLICK_FOUND(window, hymnsSegment);
        HymnListCard *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(detail() && detail()->selectedTab() == TopicRelatedTab::hymns
                                     && (card = detail()->findChild<HymnListCard *>()) && card->isVisible(),
                                 20000);
        QVERIFY(scrollIntoViewOnWindow(window, card));
        QVERIFY(journey.saveScreen(QStringLiteral("topic-hymns")));
    }
};

LECTORIO_JOURNEY_STAGE("topics", TopicsJourney)
LECTORIO_JOURNEY_STAGE("topic-hymns", TopicHymnsJourney)
namespace {
const bool kTopicsJourney = registerJourney("topics", {QStringLiteral("topics")});
const bool kTopicHymnsJourney = registerJourney("topic-hymns", {QStringLiteral("topic-hymns")});
}
#include "topics_journey_test.moc"
