#include "journey_boot.h"

#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/topic_list_row.h"
#include "features/topics/presentation/widgets/topics_search_bar.h"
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

LECTORIO_JOURNEY_STAGE("topics", TopicsJourney)
namespace {
const bool kTopicsJourney = registerJourney("topics", {QStringLiteral("topics")});
}
#include "topics_journey_test.moc"
