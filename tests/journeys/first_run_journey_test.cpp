/*
 * Walks through a first start and then a second one on the same data folder. The first stage skips
 * the welcome, taps through the reader's coachmark and visits the rail entries in turn, which
 * leaves the folder in the state the second stage relies on. The second stage then checks that the
 * reader opens directly. Steps wait on visible state rather than on fixed delays, since loading
 * and animation finish in their own time.
 */
#include "journey_boot.h"
#include "journey_settings.h"

#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/bible_screen_coachmark.h"
#include "features/bible/presentation/widgets/coachmark/bible_word_verse_coachmark.h"
#include "features/bible/presentation/widgets/coachmark/coachmark_card.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/test_registry.h"


using namespace lectorio;
using namespace lectorio::test;

namespace {

// The strings are literals, so the bare pointers stay valid for the whole run. screen is a class
// name, matched as text, which spares including each screen's header.
struct RailStop {
    const char *label;
    const char *location;
    const char *screen;
};

// Each rail entry, the location it opens and the screen that shows there.
const RailStop kRailStops[] = {
    {"Paths", "/paths", "PathsScreen"},           {"Topics", "/topics", "TopicsScreen"},
    {"Studies", "/studies", "ReadScreen"},        {"Journal", "/journal", "JournalScreen"},
    {"Analyze", "/analyze", "AnalyzeScreen"},     {"Analytics", "/analytics", "AnalyticsScreen"},
    {"Lexicon", "/lexicon", "LexiconScreen"},     {"Devotional", "/devotional", "DevotionalScreen"},
    {"Hymns", "/hymns", "HymnsScreen"},           {"Letters", "/letters", "DrawerLettersScreen"},
    {"Libraries", "/library", "LibraryScreen"},   {"Creeds", "/confessions", "ConfessionsScreen"},
    {"Bible", "/bible", "BibleScreen"},
};

bool readerShowsVerses()
{
    // Null until a reader is active, so the pointer is tested before the rest.
    BibleScreen *reader = BibleScreen::activeReader();
    return reader && reader->isVisible() && reader->chapterVerseCount() > 0;
}

// True when no shown child of the window's top layer lies over the rail.
bool nothingCoversTheRail(LectorioApp *app, TabScaffold *shell)
{
    QWidget *layer = app->overlay()->topLayer();
    if (!layer->isVisible())
        return true;
    QWidget *window = layer->window();
    const QRect rail(shell->rail()->mapTo(window, QPoint(0, 0)), shell->rail()->size());
    // The mask is in the layer's own coordinates, so it is shifted into the window's, where rail
    // already is. A layer whose rectangle spans the rail still passes as long as its mask does not
    // reach it.
    return !layer->mask().translated(layer->mapTo(window, QPoint(0, 0))).intersects(rail);
}

} // namespace

// A new user's first day: the welcome, the reader's coachmark, every rail entry.
class FirstRunJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void welcomeToEveryRailEntry()
    {
        Journey journey(journeyDataPath());
        LectorioApp *app = journey.boot();
        QVERIFY(app);
        MainWindow &window = journey.window();
        QCOMPARE(journey.location(), QStringLiteral("/welcome"));
        JOURNEY_CHECK(skipTheWelcomeOnWindow(window));

        QTRY_VERIFY_WITH_TIMEOUT(readerShowsVerses(), 30000);
        BibleScreen *reader = BibleScreen::activeReader();
        // The book id is optional, and QCOMPARE needs the same type on both sides, so the expected
        // value is wrapped too. A reader with no book fails here.
        QCOMPARE(reader->bookId(), std::optional<QString>(QStringLiteral("genesis")));
        ReaderCoachmark &coachmark = reader->coachmark();
        QTRY_VERIFY_WITH_TIMEOUT(coachmark.isShown(), 20000);
        CoachmarkCard *card = coachmark.overlay()->card();
        QTRY_VERIFY(card->isVisible());
        // The card's rectangle is mapped into the window and must lie wholly inside it, so a card
        // cut off at an edge fails.
        QVERIFY(QRect(QPoint(0, 0), window.size()).contains(QRect(card->mapTo(&window, QPoint(0, 0)), card->size())));
        QCOMPARE(card->texts().constFirst(), QStringLiteral("Explore this verse's words & meanings"));
        QCOMPARE(card->texts().constLast(), QStringLiteral("Tap the highlighted verse to continue"));
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-first-run-coachmark-1280x800.png")));
        // The lit hole takes verse 1's lines whole, the drop cap beside them: two lines of text.
        QVERIFY2(coachmark.overlay()->hole().height() > 40, qPrintable(QString::number(coachmark.overlay()->hole().height())));
        QVERIFY(saveSettledShot(window, QStringLiteral("coachmark-hole-1280x800.png")));
        // Under the coachmark the keys reach no control it covers: Tab moves no focus, Space uses nothing.
        QWidget *focused = QApplication::focusWidget();
        const QString location = journey.location();
        // Space follows Tab and Backtab because it would press whatever control had just gained
        // the focus. The focus is compared after each key, so the failure message names the key
        // that moved it.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return}) {
            pressKeyOnWindow(window, key);
            QVERIFY2(QApplication::focusWidget() == focused,
                     qPrintable(QKeySequence(key).toString() + QStringLiteral(" moved the focus to ")
                                + describeWidget(QApplication::focusWidget())));
        }
        QCOMPARE(journey.location(), location);
        QVERIFY(coachmark.isShown());
        // The highlighted verse takes the tap; the coachmark leaves and nothing stays over the shell.
        QWidget *overlay = coachmark.overlay();
        // The hole is in the overlay's coordinates; its centre is mapped to the window's for the
        // click below.
        const QPoint verse = coachmark.overlay()->hole().center().toPoint();
        const QString why = clickWindowAt(window.windowHandle(), overlay->mapTo(&window, verse), overlay);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTRY_VERIFY(!coachmark.isShown());
        TabScaffold *shell = nullptr;
        QTRY_VERIFY((shell = journey.scaffold()) && shell->rail());
        // Polled, since the layer may still be clearing after the coachmark reports itself hidden,
        // and a covered rail would take none of the clicks that follow.
        QTRY_VERIFY(nothingCoversTheRail(app, shell));

        // The rail holds these entries and no other (no entry leads to the Councils tab).
        QStringList railLabels;
        for (const DesktopRailItem *item : shell->rail()->items())
            railLabels.append(item->item().label);
        QStringList stopLabels;
        for (const RailStop &stop : kRailStops)
            stopLabels.append(QString::fromLatin1(stop.label));
        // Sorted because the table's order need not be the rail's. Comparing whole lists catches a
        // missing, an extra or a doubled entry.
        railLabels.sort();
        stopLabels.sort();
        QCOMPARE(railLabels, stopLabels);

        // Bible comes last in the table: the reader is already open when the loop starts, so as
        // the first stop it would pass even if its click did nothing.
        for (const RailStop &stop : kRailStops) {
            const QString why = journey.clickRailEntry(QString::fromLatin1(stop.label));
            QVERIFY2(why.isEmpty(), qPrintable(why));
            // A prefix is enough, because a location can carry a query, as the reader's does.
            QTRY_VERIFY2(journey.location().startsWith(QLatin1String(stop.location)),
                         qPrintable(stop.label + QStringLiteral(" opened ") + journey.location()));
            QTRY_VERIFY2(shownWidgetOfClass(window, stop.screen), stop.screen);
        }
        // Handled apart from the table, as it is judged by a panel becoming visible and not by a
        // location.
        const QString toAssistant = journey.clickRailEntry(QStringLiteral("Assistant"));
        QVERIFY2(toAssistant.isEmpty(), qPrintable(toAssistant));
        QTRY_VERIFY(shell->desktopAssistantPanelVisible());
        // The panel has slid in whole at the window's right edge.
        QTRY_VERIFY([&] {
            // Mapping x = width gives the point just past the panel's last column. In a window
            // 1280 wide that must be 1280, so a panel still sliding in, or not yet at full width,
            // is polled again.
            auto *panel = shownWidgetOf<DesktopAssistantPanel>(window);
            return panel && panel->width() == DesktopAssistantPanel::kWidth
                   && panel->mapTo(&window, QPoint(panel->width(), 0)).x() == window.width();
        }());
        QVERIFY(journey.saveScreen(QStringLiteral("first-run")));
    }
};

// The next start on the same folder opens the reader, with no welcome and no coachmark.
class FirstRunAgainJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Depends on the stage before it: on an empty folder the program would open the welcome
    // instead.
    void opensTheReader()
    {
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        QTRY_VERIFY_WITH_TIMEOUT(readerShowsVerses(), 30000);
        QVERIFY(journey.location().startsWith(QStringLiteral("/bible")));
        QVERIFY(!shownWidgetOf<WelcomeScreen>(journey.window()));
        QVERIFY(!BibleScreen::activeReader()->coachmark().isShown());
        // Not being shown could just mean not shown yet; being ineligible as well rules out a
        // coachmark that is still waiting to appear.
        QVERIFY(!BibleScreen::activeReader()->coachmark().isEligible());
    }
};

LECTORIO_JOURNEY_STAGE("first-run", FirstRunJourney)
LECTORIO_JOURNEY_STAGE("first-run-again", FirstRunAgainJourney)
namespace {
// One journey with two stages; first-run is listed first because first-run-again starts from the
// data it leaves.
const bool kFirstRun = registerJourney("first-run", {QStringLiteral("first-run"), QStringLiteral("first-run-again")});
}
#include "first_run_journey_test.moc"
