#include "journey_boot.h"
#include "journey_topics.h"

#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/widgets/detail/topic_detail_hero.h"
#include "features/topics/presentation/widgets/scan/topic_scan_sheet.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// On the local server that offers the build's content, a topic scan's sheet
// counts the sample letters it will read, as it counts the sample hymns.
class OfferedLettersScanJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theScanSheetCountsTheOfferedLetters()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun(JourneyBackend::content);
        QVERIFY(journey);
        MainWindow &window = journey->window();
        JOURNEY_CHECK(journey->signUp(QStringLiteral("letters-scan@example.org")));
        QTRY_VERIFY_WITH_TIMEOUT(journey->signInWorkDone(), 30000);
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Topics")));
        const auto faithTile = [&window] { return featuredTopicTile(window, QStringLiteral("Faith")); };
        QTRY_VERIFY_WITH_TIMEOUT(faithTile() && scrollIntoViewOnWindow(window, faithTile()) && pagesSettledIn(window), 20000);
        JOURNEY_CLICK(window, faithTile());
        const auto detail = [&window] { return shownWidgetOf<TopicDetailScreen>(window); };
        QTRY_VERIFY_WITH_TIMEOUT(detail() && detail()->isLoaded() && pagesSettledIn(window), 20000);
        QVERIFY(scrollIntoViewOnWindow(window, detail()->scanButton()));
        JOURNEY_CLICK(window, detail()->scanButton()->face());
        TopicScanSheet *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = window.findChild<TopicScanSheet *>()) && sheet->isVisible()
                                     && sheet->startButton()->isEnabled() && pagesSettledIn(window),
                                 20000);
        QCOMPARE(sheet->corpusSubtitles(),
                 (QStringList{QStringLiteral("Whole Bible"), QStringLiteral("5 in scope"), QStringLiteral("5 in scope")}));
        QVERIFY(saveSettledShot(window, QStringLiteral("topic-scan-offered-letters-1280x800.png")));
        QVERIFY(journey->saveScreen(QStringLiteral("offered-letters-scan")));
    }
};

LECTORIO_JOURNEY_STAGE("offered-letters-scan", OfferedLettersScanJourney)
namespace {
const bool kOfferedLettersScanJourney = registerJourney("offered-letters-scan", {QStringLiteral("offered-letters-scan")});
}
#include "offered_letters_scan_journey_test.moc"
