/*
 * Drives the really booted main window through one verse's topics, first in a wide window where
 * the verse sheet is a desktop panel, then in a narrow one where it is a bottom sheet. The setup
 * starts a local backend, boots the app into a window, signs a user up and waits for the study
 * data to arrive; both tests then share that window, account and study store. Each test moves by
 * route, polls with the QTRY macros until a widget appears, taps it, and reads the outcome from
 * the widgets or the store. Screenshots are saved at the settled stages.
 */
#include "analysis_kinds.h"
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/topic_ai_suggestions.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/topic_picker_sheet.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_grid.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_tab.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "services/analysis/topic_suggestion_service.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

VerseSheetBody *topicsSheetBody(QWidget &window) { return shownWidgetOf<VerseSheetBody>(window); }

// Searches the whole tree below root, without root itself. A null root gives an empty list, so a
// caller may pass a sheet body that is not there yet and simply poll again. A widget counts as
// visible only when its ancestors are visible too, which leaves out what sits in a hidden tab.
template <typename T> QList<T *> shownTopicParts(QWidget *root)
{
    QList<T *> shown;
    if (!root)
        return shown;
    for (T *widget : root->findChildren<T *>())
        if (widget->isVisible())
            shown << widget;
    return shown;
}

// Goes through the visible sections but takes each section's own card list, so cards are not
// checked for visibility one by one.
QStringList citedNames(QWidget *root)
{
    QStringList names;
    for (BackboneTopicsSection *section : shownTopicParts<BackboneTopicsSection>(root))
        for (BackboneTopicCard *card : section->cards())
            names << card->topic().name;
    return names;
}

// Accepts a surface whose semantic label property or accessible name equals the label exactly,
// case included. The first match wins; null means no such surface is shown.
TapSurface *topicsAction(QWidget *root, const QString &label)
{
    for (TapSurface *surface : shownTopicParts<TapSurface>(root))
        if (surface->property("kitSemanticLabel").toString() == label || surface->accessibleName() == label)
            return surface;
    return nullptr;
}

} // namespace

// The verse sheet's topics over the real boot, with the local backend signed
// in answering the topic suggestions and the topic-verse weights.
class VerseTopicsScreenTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Has to exist before the window boots, because its constructor puts the backend's
        // address, key and documents folder into the environment.
        _backend = std::make_unique<BootedBackend>();
        local::registerAnalysisKinds(_backend->server());
        // Counts the reads of one study table, which shows the setup below that a pull has really
        // reached the backend.
        _backend->server().setRequestObserver([this](const local::HttpRequest &request) {
            if (request.path == QLatin1String("/rest/v1/user_references") && request.method == "GET")
                ++_studyPulls;
        });
        // Both are process-wide, so a client or cached suggestions from another test would
        // otherwise carry over.
        SupabaseService::instance().resetForTesting();
        TopicSuggestionService::instance().clearMemoryCache();
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        {
            // The flag must be in the file before the boot. The inner scope ends this use of the
            // store before the window is made.
            auto prefs = PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")));
            prefs->setBool(BibleCoachmarkFlag::kKey, true);
        }
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
        runToEnd(SupabaseService::instance().client().auth().signUp(QStringLiteral("topics@example.org"),
                                                                     QStringLiteral("secret-pass")));
        BibleStudyStore &store = _window->services()->bibleStudyStore();
        // Both halves are needed: the store is also not syncing before a sync has begun, so the
        // counter proves a pull started and the second half that it ended. Without the wait a late
        // pull could change the store in the middle of a test.
        QTRY_VERIFY_WITH_TIMEOUT(_studyPulls > 0 && !store.isSyncing(), 20000);
    }

    void cleanupTestCase()
    {
        // The window goes first, while the backend it talks to still listens. The process-wide
        // services are reset last, for whichever test comes next.
        _window.reset();
        releaseBootedWindow();
        _backend.reset();
        SupabaseService::instance().resetForTesting();
        TopicSuggestionService::instance().clearMemoryCache();
    }

    void hebrewsElevenOneInTheInspector()
    {
        MainWindow &window = *_window;
        window.resize(1280, 800);
        TabScaffold *scaffold = shownWidgetOf<TabScaffold>(window);
        QTRY_VERIFY(scaffold && scaffold->desktopLayout());
        for (DesktopRailItem *item : scaffold->rail()->items())
            if (item->item().label == QStringLiteral("Bible"))
                tap(item);
        _app->router().go(QStringLiteral("/bible?book=hebrews&chapter=11&translation=kjv"));
        // The screen is looked up twice on purpose: the first lookup guards the second against
        // null while the route is still opening.
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<BibleScreen>(window) && !shownWidgetOf<BibleScreen>(window)->veiled(), 10000);
        // Verse 1's sheet, as a tap on the verse asks for it, then its "Topics" tile.
        _app->router().go(QStringLiteral("/bible?book=hebrews&chapter=11&verse=1&translation=kjv&drawer=open"));
        QTRY_VERIFY_WITH_TIMEOUT(topicsSheetBody(window) && topicsSheetBody(window)->tabGrid(), 10000);
        VerseSheetBody *body = topicsSheetBody(window);
        QCOMPARE(body->inputs().surface, VerseSheetSurface::desktopPanel);
        tap(body->tabGrid()->button(QStringLiteral("Topics")));
        QTRY_COMPARE(body->content()->objectName(), QStringLiteral("VerseTopicsTab"));
        // The cited topics arrive some time after the tab is shown, hence the long wait before the
        // suggestions are asked for.
        QTRY_VERIFY_WITH_TIMEOUT(citedNames(body).contains(QStringLiteral("Faith")), 10000);
        tap(topicsAction(body, QStringLiteral("Suggest topics")));
        QTRY_VERIFY_WITH_TIMEOUT(!shownTopicParts<SuggestionChip>(body).isEmpty(), 10000);
        // The shot must not catch the panel halfway through a change of width.
        QTRY_VERIFY(!shownWidgetOf<BibleScreen>(window)->inspectorPanel()->isResizing());
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-topics-hebrews-11-1-1280x800.png")));
        // Leaves no sheet open, since the next test starts in this same window.
        body->close();
        QTRY_VERIFY_WITH_TIMEOUT(!topicsSheetBody(window), 10000);
    }

    void pickerSuggestionsAndWeighBarInTheBottomSheet()
    {
        MainWindow &window = *_window;
        window.resize(420, 860);
        _app->router().go(QStringLiteral("/bible?book=hebrews&chapter=11&verse=1&translation=kjv&drawer=open&tab=topics"));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<ReaderBottomSheet>(window), 10000);
        QTRY_VERIFY(topicsSheetBody(window)
                    && topicsSheetBody(window)->state().selectedTab() == VerseSheetTab::topics);
        // The lookups above would not notice a second sheet, so the count is checked as well.
        QTRY_COMPARE(shownTopicParts<ReaderBottomSheet>(&window).size(), 1);
        // The narrow layout may make the sheet's body again: it is looked up each time.
        const auto body = [&window] { return topicsSheetBody(window); };
        // Holds back the first tap until the sheet has risen most of the way.
        QTRY_VERIFY(shownWidgetOf<ReaderBottomSheet>(window)->shownHeightFactor() > 0.6);

        tap(topicsAction(body(), QStringLiteral("Add")));
        TopicPickerSheet *picker = nullptr;
        // The macro evaluates its expression repeatedly, so the assignment inside it leaves picker
        // at the widget that ended the wait. The extra parentheses mark the assignment as
        // intended.
        QTRY_VERIFY((picker = shownWidgetOf<TopicPickerSheet>(window)));
        QTest::keyClicks(picker->searchField(), QStringLiteral("gra"));
        // The typed "gra" must bring a create row as well as the existing "Grace". Nothing is
        // polled here, so the list has to be up to date as soon as the keys are handled.
        QVERIFY(picker->createRow());
        QStringList listed;
        for (TopicPickerRow *row : picker->rows())
            listed << row->topic().name;
        QVERIFY2(listed.contains(QStringLiteral("Grace")), qPrintable(listed.join(", ")));
        // In place: the sheet's panel stands on the window's bottom edge.
        QTRY_VERIFY(shownWidgetOf<ModalSheet>(window) && shownWidgetOf<ModalSheet>(window)->panel()->height() > 300
                    && shownWidgetOf<ModalSheet>(window)->panel()->geometry().bottom() == window.height() - 1);
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-topics-picker-420x860.png")));
        shownWidgetOf<ModalSheet>(window)->close();
        QTRY_VERIFY(!shownWidgetOf<TopicPickerSheet>(window));

        // A suggestion goes under the verse's new passage.
        BibleStudyStore &store = window.services()->bibleStudyStore();
        // This test does not tap "Suggest topics" itself; the first test asked for them for the
        // same verse.
        QTRY_VERIFY(!shownTopicParts<SuggestionChip>(body()).isEmpty());
        // Read before the tap, because the chip may be gone once its topic is taken.
        const QString added = shownTopicParts<SuggestionChip>(body()).first()->suggestion().name;
        tap(shownTopicParts<SuggestionChip>(body()).first());
        // The passage id joins book, chapter and verse with underscores. A size of exactly 1 shows
        // that the tap added this topic and no other.
        QTRY_COMPARE_WITH_TIMEOUT(store.getTopicsForPassage(QStringLiteral("hebrews_11_1")).size(), 1, 10000);
        QCOMPARE(store.getTopicsForPassage(QStringLiteral("hebrews_11_1")).first().name, added);
        QTRY_VERIFY(!shownTopicParts<StudyTopicsGroup>(body()).isEmpty()
                    && !shownTopicParts<StudyTopicsGroup>(body()).first()->cards().isEmpty());
        QCOMPARE(shownTopicParts<StudyTopicsGroup>(body()).first()->passage().id, QStringLiteral("hebrews_11_1"));
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-topics-suggested-420x860.png")));

        // Two topics chosen: the sheet stands expanded over the weigh bar.
        tap(shownTopicParts<StudyTopicsGroup>(body()).first()->cards().first()->checkbox());
        // One checked card is enough to expand the sheet.
        QTRY_VERIFY(body()->state().expanded());
        // Expanding may rebuild the body, so the cited cards are awaited again; first() on an
        // empty list would be invalid.
        QTRY_VERIFY(!citedNames(body()).isEmpty());
        tap(shownTopicParts<BackboneTopicsSection>(body()).first()->cards().first()->checkbox());
        ReferenceSelectionBar *bar = nullptr;
        // The count takes in one card from the study group and one cited card, so the two kinds
        // share a single selection. The bar is tested for null before its text is read.
        QTRY_VERIFY((bar = shownWidgetOf<ReferenceSelectionBar>(window)) && bar->countText() == QStringLiteral("2 selected"));
        QCOMPARE(bar->actionButton()->property("kitSemanticLabel").toString(), QStringLiteral("Analyze together"));
        // The shown height equals the body's factor only once the movement has ended.
        QTRY_COMPARE(shownWidgetOf<ReaderBottomSheet>(window)->shownHeightFactor(), body()->heightFactor());
        // Expanded, the sheet's header has gone.
        QTRY_VERIFY(!body()->header() && !body()->headerBox()->isAnimating());
        // As reading on would: the reader's scroll puts the tab bar away.
        window.services()->bottomNavVisibilityStore().setVisible(false);
        QTRY_COMPARE(shownWidgetOf<TabScaffold>(window)->barHiddenFactor(), 1.0);
        // The bar's lower edge, mapped to window coordinates, may be at most the window's height:
        // with the tab bar away, the weigh bar must still be fully on screen.
        QVERIFY(bar->isVisible() && bar->mapTo(&window, QPoint(0, bar->height())).y() <= window.height());
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-topics-weigh-bar-420x860.png")));
        body()->close();
        QTRY_VERIFY(!shownWidgetOf<ReaderBottomSheet>(window));
    }

private:
    // Members are destroyed in reverse order, so even without the cleanup the window would go
    // before the data folder and the backend.
    std::unique_ptr<BootedBackend> _backend;
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    LectorioApp *_app = nullptr;
    int _studyPulls = 0;
};

LECTORIO_TEST(VerseTopicsScreenTest)
#include "verse_topics_screen_test.moc"
