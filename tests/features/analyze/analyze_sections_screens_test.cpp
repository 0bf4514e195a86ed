/*
 * Shows the analyze sections in real windows, checks what they hold and saves a picture of each
 * state. Each test loads its home data through an AnalyzeSectionsRig, pairs it with a query from
 * hostQuery and calls settle once the window is shown, so that checks and pictures meet no running
 * fade or resize. Two tests use the two-page host and look up their section below its discovery
 * part; the grid test builds a single column of its own. The picture comes last in each test,
 * because a failed check returns from the test and leaves none.
 */
#include "analyze_sections_host.h"
#include "features/analyze/presentation/widgets/analyze_card_grid.h"
#include "features/analyze/presentation/widgets/analyze_classic_shelves.h"
#include "features/analyze/presentation/widgets/analyze_featured_cards.h"
#include "features/analyze/presentation/widgets/analyze_featured_parts.h"
#include "features/analyze/presentation/widgets/analyze_history_list.h"
#include "features/analyze/presentation/widgets/analyze_mode_sections.h"
#include "features/analyze/presentation/widgets/analyze_sense_palette.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "platform/motion_preference.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The count must lie between 0 and 3, as QList::first takes no more than the list holds. With 1
// the query has Isaiah 40:31 alone and the weight kind picks the section; with 3 it has all the
// passages.
AnalyzeQueryState hostQuery(int count, WeightKind kind)
{
    const QList<PassageRef> passages{analyzePassage("isaiah", "Isaiah", 40, 31), analyzePassage("isaiah", "Isaiah", 40, 29),
                                     analyzePassage("psalms", "Psalms", 103, 5)};
    return AnalyzeQueryState{passages.first(count), kind, AnalyzeLinkType::samePerson};
}

// Still frames: the ring, the pulse and the fades show their resting state.
void settle(QWidget &window)
{
    QCoreApplication::processEvents();
    // The event pass above lets posted layout work start its motion before the switchers are
    // asked; the pass below handles what the end of that motion has posted.
    for (AnalyzeSwitcher *switcher : window.findChildren<AnalyzeSwitcher *>())
        QTRY_VERIFY(!switcher->isFading() && !switcher->isResizing());
    QCoreApplication::processEvents();
}

} // namespace

class AnalyzeSectionsScreensTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The motion preference is one shared instance, and Qt Test calls this after each test, a
    // failed one too, so a changed setting cannot reach the next test.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void verseModeWithTheAnalysisOfTheDay()
    {
        AnalyzeSectionsRig data;
        const AnalyzeHomeData home = data.load();
        QCOMPARE(home.analysisOfDay.kind, FeaturedAnalysisKind::multiReference);
        AnalyzeTwoPageHost host(home, hostQuery(1, WeightKind::interpretive), {1280, 800});
        host.show();
        settle(host.window);
        auto *section = host.discovery->findChild<AnalyzeVerseWeightSection *>();
        QVERIFY(section);
        QVERIFY(section->palette()->isPulsing());
        // Four labels, the same number the button below names in its text.
        QCOMPARE(section->featured()->findChild<AnalyzeFeaturedPills *>()->labels(),
                 (QStringList{"Isa 40:31", "Isa 40:29", "Ps 103:5", "2 Cor 4:16"}));
        QCOMPARE(section->featured()->findChild<AnalyzeFeaturedGoButton *>()->label(), QString("Compare all 4 passages"));
        QCOMPARE(host.history->findChildren<AnalyzeRecentRow *>().size(), 5);
        QCOMPARE(host.discovery->findChildren<AnalyzeShelf *>().size(), 3);
        QVERIFY(saveSettledShot(host.window, "analyze-sections-verse-1280x800.png"));
    }

    void topicModeWithTheHeaviestVerses()
    {
        AnalyzeSectionsRig data;
        const AnalyzeHomeData home = data.load();
        QVERIFY(home.topicOfDay);
        QCOMPARE(home.topicOfDay->totalTopics, 7);
        AnalyzeTwoPageHost host(home, hostQuery(1, WeightKind::topic), {1280, 800});
        host.show();
        settle(host.window);
        auto *section = host.discovery->findChild<AnalyzeTopicWeightSection *>();
        QVERIFY(section);
        QVERIFY(section->topicCard());
        // Four topics are named and the rest are counted: 7 in all less 4 gives "+3 more".
        QCOMPARE(section->topicCard()->findChild<AnalyzeTopicChips *>()->texts(),
                 (QStringList{"Hope", "Faith", "Providence", "Patience", "+3 more"}));
        QCOMPARE(section->heavyCards().size(), 2);
        QVERIFY(saveSettledShot(host.window, "analyze-sections-topic-1280x800.png"));
    }

    void shelvesAsGrids()
    {
        AnalyzeSectionsRig data;
        const AnalyzeHomeData home = data.load();
        AnalyzeHostWindow window;
        // The last argument asks for grids in place of rails, which the loop below confirms shelf
        // by shelf.
        auto *discovery = new AnalyzeContextualSections(home, hostQuery(3, WeightKind::interpretive), {},
                                                        AnalyzeSectionsPart::discovery, true);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(analyzeHostPage(discovery, QMargins(0, 0, 0, 24)));
        window.resize(700, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        settle(window);
        for (AnalyzeShelf *shelf : discovery->findChildren<AnalyzeShelf *>()) {
            QVERIFY(shelf->isGrid());
            // Four columns belong to the window's width of 700; another width in the resize above
            // may give another number.
            QCOMPARE(shelf->findChild<AnalyzeCardGrid *>()->columns(), 4);
        }
        QVERIFY(saveSettledShot(window, "analyze-shelves-grid-700x1000.png"));
    }
};

LECTORIO_TEST(AnalyzeSectionsScreensTest)
#include "analyze_sections_screens_test.moc"
