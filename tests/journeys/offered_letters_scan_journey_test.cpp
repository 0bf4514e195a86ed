/*
 * Takes one topic scan from a new account to a saved topic, in a single test with its own server
 * and window. The scan kinds are registered on the server first, then the account is made, and
 * only then is the Faith topic opened and its scan sheet started. The sheet's counts are compared
 * before the scan, and the study store is read after the save.
 */
#include "journey_boot.h"
#include "journey_topics.h"

#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/widgets/detail/topic_detail_hero.h"
#include "features/topics/presentation/widgets/scan/topic_scan_sheet.h"
#include "local_backend.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "support/test_registry.h"
#include "topic_scan_kinds.h"

using namespace lectorio;
using namespace lectorio::test;

// On the local server that offers the build's content, a topic scan's sheet
// counts the sample letters it will read, as it counts the sample hymns; the
// topic it makes of the built-in Faith is told apart from it by its name.
class OfferedLettersScanJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theScanSheetCountsTheOfferedLetters()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun(JourneyBackend::content);
        QVERIFY(journey);
        MainWindow &window = journey->window();
        // Done before the scan is started, so that the server has the kinds by the time the sheet
        // asks for one.
        local::registerTopicScanKinds(journey->backend().server(), {});
        JOURNEY_CHECK(journey->signUp(QStringLiteral("letters-scan@example.org")));
        QTRY_VERIFY_WITH_TIMEOUT(journey->signInWorkDone(), 30000);
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Topics")));
        const auto faithTile = [&window] { return featuredTopicTile(window, QStringLiteral("Faith")); };
        // Scrolling is part of the polled condition: the tile is found and brought into view again
        // on each try, so it is still in view once the page has settled.
        QTRY_VERIFY_WITH_TIMEOUT(faithTile() && scrollIntoViewOnWindow(window, faithTile()) && pagesSettledIn(window), 20000);
        JOURNEY_CLICK(window, faithTile());
        const auto detail = [&window] { return shownWidgetOf<TopicDetailScreen>(window); };
        QTRY_VERIFY_WITH_TIMEOUT(detail() && detail()->isLoaded() && pagesSettledIn(window), 20000);
        QVERIFY(scrollIntoViewOnWindow(window, detail()->scanButton()));
        JOURNEY_CLICK(window, detail()->scanButton()->face());
        TopicScanSheet *sheet = nullptr;
        // findChild also finds hidden widgets, hence the test for visibility. The start button's
        // being enabled is waited for before the counts are read.
        QTRY_VERIFY_WITH_TIMEOUT((sheet = window.findChild<TopicScanSheet *>()) && sheet->isVisible()
                                     && sheet->startButton()->isEnabled() && pagesSettledIn(window),
                                 20000);
        // Comparing whole lists fixes the number and order of the entries as well as their words.
        // The outer parentheses keep the commas in the braces from being read as macro arguments.
        QCOMPARE(sheet->corpusSubtitles(),
                 (QStringList{QStringLiteral("Whole Bible"), QStringLiteral("5 in scope"), QStringLiteral("5 in scope")}));
        QVERIFY(saveSettledShot(window, QStringLiteral("topic-scan-offered-letters-1280x800.png")));

        JOURNEY_CLICK(window, sheet->startButton());
        // The save button is tested for null because it may not exist until the summary is
        // reached. The wait is the longest here, as the scan itself runs within it.
        QTRY_VERIFY_WITH_TIMEOUT(sheet->stage() == TopicScanSheet::Stage::summary && sheet->saveButton()
                                     && sheet->saveButton()->isEnabled() && pagesSettledIn(window),
                                 60000);
        JOURNEY_CLICK(window, sheet->saveButton());
        const BibleStudyStore &study = window.services()->bibleStudyStore();
        // Counts the topics instead of finding one, so a duplicate fails too. The names must be
        // equal in full, so "Faith (AI scan)" does not count as "Faith".
        const auto named = [&study](const QString &name) {
            return std::count_if(study.topics().cbegin(), study.topics().cend(),
                                 [&name](const Topic &topic) { return topic.name == name; });
        };
        QTRY_COMPARE_WITH_TIMEOUT(named(QStringLiteral("Faith (AI scan)")), 1, 20000);
        // The built-in topic is still there, once: the save has neither replaced nor doubled it.
        QCOMPARE(named(QStringLiteral("Faith")), 1);
        QVERIFY(journey->saveScreen(QStringLiteral("offered-letters-scan")));
    }
};

LECTORIO_JOURNEY_STAGE("offered-letters-scan", OfferedLettersScanJourney)
namespace {
const bool kOfferedLettersScanJourney = registerJourney("offered-letters-scan", {QStringLiteral("offered-letters-scan")});
}
#include "offered_letters_scan_journey_test.moc"
