/*
 * Drives the verse sheet through one booted application window and checks it in both of its homes:
 * the side inspector at 1280 pixels wide and the bottom sheet at 420. The four test slots share
 * that window, its router and its stores, and Qt Test runs them in the order they are declared, so
 * each slot sets its own window size and route first and closes the sheet last. Routes, loads and
 * animations finish on the event loop, so the checks poll with the QTRY macros before they read
 * state. Helpers ahead of the class find the shown widgets and tell when they are ready.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "features/ai_chat/presentation/widgets/assistant_launcher_orb.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/screens/verse_tile.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "features/commentaries/presentation/widgets/commentary_voice_card.h"
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_passages_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "services/library/commentary_catalog_service.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_commentaries.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

BibleScreen *sheetReaderOf(QWidget &window) { return shownWidgetOf<BibleScreen>(window); }

// True once the reader has landed on the chapter and can be looked at: rows are built and the veil
// is off. It is polled while the route is still being followed, so a missing reader or scroll view
// counts as "not yet". The null checks therefore have to stay ahead of the calls they protect.
bool sheetReaderShows(QWidget &window, const QString &bookId, int chapter)
{
    BibleScreen *reader = sheetReaderOf(window);
    return reader && reader->bookId() == bookId && reader->chapter() == chapter && reader->scrollView()
           && reader->scrollView()->builtRowCount() > 0 && !reader->veiled();
}

VerseTile *sheetTile(BibleScreen &reader, int chapter, int verse)
{
    const auto row = reader.scrollView()->rowOfVerse(chapter, verse);
    return row ? qobject_cast<VerseTile *>(reader.scrollView()->rowWidget(*row)) : nullptr;
}

VerseSheetBody *shownSheetBody(QWidget &window) { return shownWidgetOf<VerseSheetBody>(window); }

// Builds a passage with only the fields these tests need. Members of the reference that are not
// named in the braces keep their defaults. The id is passed in as given, because the links between
// passages refer to it by that exact string.
BiblePassage sheetStudyPassage(const QString &id, const QString &book, int chapter, int verse, const QString &text)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = {.book = book, .chapter = chapter, .verseStart = verse};
    passage.text = text;
    return passage;
}

// Two loads have to end here: the confession lookup and the online part of the sheet's state. A
// null body gives false, so a polling caller keeps waiting while no sheet is shown.
bool confessionsSettled(VerseSheetBody *body)
{
    return body && body->confessionLookup().status != VerseConfessionLookup::Status::pending
           && !body->state().onlineLoading();
}

} // namespace

// The verse sheet over the real boot past onboarding, with a local backend
// that lists Scofield's notes online and the Concise Commentary installed.
class VerseSheetScreenTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // When the boot fails here, Qt Test skips the test slots, so none of them has to check the
    // window for null.
    void initTestCase() { QVERIFY(_boot.boot()); }

    void cleanupTestCase() { _boot.release(); }

    void johnFromTheRailOpensTheInspector()
    {
        MainWindow &window = *_boot.window;
        window.resize(1280, 800);
        // Asked again on each try: the shell may still be coming in.
        TabScaffold *scaffold = nullptr;
        QTRY_VERIFY((scaffold = shownWidgetOf<TabScaffold>(window)) && scaffold->desktopLayout());
        // The rail item is found by its label, so renaming "Bible" in the rail makes the check
        // after the loop fail.
        DesktopRailItem *bible = nullptr;
        for (DesktopRailItem *item : scaffold->rail()->items())
            if (item->item().label == QStringLiteral("Bible"))
                bible = item;
        QVERIFY(bible);
        tap(bible);
        // John 3 at verse 16 with its sheet asked for, as the verse's tap asks the reader.
        _boot.app->router().go(QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv&drawer=open"));
        // Ten seconds instead of the macro's default five. The reader is fetched only after this
        // wait, when it is known to exist and to show John 3.
        QTRY_VERIFY_WITH_TIMEOUT(sheetReaderShows(window, QStringLiteral("john"), 3), 10000);
        BibleScreen &reader = *sheetReaderOf(window);
        // The scope is compared as an optional, so an inspector with no scope fails in the same
        // way as one with a different scope.
        QTRY_COMPARE(reader.inspectorScope(), std::optional(DesktopInspectorScope::sources));
        // The screenshot further down needs the panel at its final width, so the opening must be
        // over first.
        QTRY_VERIFY(!reader.inspectorPanel()->isResizing());
        VerseSheetBody *body = shownSheetBody(window);
        QVERIFY(body);
        QCOMPARE(body->inputs().surface, VerseSheetSurface::desktopPanel);
        QCOMPARE(body->inputs().reference(), QStringLiteral("John 3:16"));
        // The labels are compared as a list, so order counts as well as presence: the same three
        // buttons in another order would fail.
        QStringList actions;
        for (SourceHeaderAction *action : body->header()->findChildren<SourceHeaderAction *>())
            actions << action->label();
        QCOMPARE(actions, (QStringList{"Share", "Mark", "Copy"}));
        QVERIFY(reader.inspectorPanel()->isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!body->commentaryLoading(), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-sheet-john-3-16-1280x800.png")));

        // The notes tab in the same inspector.
        body->selectTab(VerseSheetTab::verseNotes);
        // The content widget is asked for again on each try, since choosing a tab may replace it.
        QTRY_VERIFY(body->content()->objectName() == QStringLiteral("VerseNotesTab"));
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-sheet-notes-1280x800.png")));

        // Narrowing the window re-opens the sheet at the bottom, on the notes.
        window.resize(420, 860);
        QTRY_VERIFY(shownWidgetOf<ReaderBottomSheet>(window));
        QTRY_VERIFY(shownSheetBody(window));
        QCOMPARE(shownSheetBody(window)->state().selectedTab(), VerseSheetTab::verseNotes);
        QTRY_VERIFY_WITH_TIMEOUT(confessionsSettled(shownSheetBody(window)), 10000);
        // The next slot waits for a bottom sheet to appear, and one left open here would satisfy
        // that wait at once. A failed check returns from the slot early, so then this close is not
        // reached.
        shownSheetBody(window)->close();
        QTRY_VERIFY(!shownWidgetOf<ReaderBottomSheet>(window));
    }

    void genesisInTheBottomSheet()
    {
        MainWindow &window = *_boot.window;
        window.resize(420, 860);
        _boot.app->router().go(QStringLiteral("/bible?book=genesis&chapter=1&verse=26&translation=kjv&drawer=open"));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<ReaderBottomSheet>(window), 10000);
        VerseSheetBody *body = shownSheetBody(window);
        QVERIFY(body);
        QTRY_VERIFY_WITH_TIMEOUT(!body->commentaryLoading(), 15000);
        // The pager is built inside the tab's content once there are voices to show, so both the
        // content and the pager are polled before the pointer is taken.
        QTRY_VERIFY_WITH_TIMEOUT(body->content() && body->content()->findChild<CommentaryVoicePager *>(), 15000);
        auto *pager = body->content()->findChild<CommentaryVoicePager *>();
        // The order is part of the check: the installed commentary comes first and the online one
        // second.
        QCOMPARE(pager->count(), 2);
        QCOMPARE(pager->card(0)->voice().author, QStringLiteral("Matthew Henry"));
        QCOMPARE(pager->card(1)->voice().author, QStringLiteral("C. I. Scofield"));
        auto *sheet = shownWidgetOf<ReaderBottomSheet>(window);
        // Polled, so the sheet may still be on its way up when this line is first reached.
        QTRY_COMPARE(sheet->shownHeightFactor(), 0.67);
        // The spot the inspector held in John while the window narrowed stays in John: Genesis 1 is shown.
        BibleScreen *reader = shownWidgetOf<BibleScreen>(window);
        // The view is read only once the held spot is released and scrolling has ended; before
        // that, the top verse could still change.
        QTRY_VERIFY_WITH_TIMEOUT(!reader->inspectorSpotHold().spot && !reader->scrollView()->isScrolling(), 10000);
        QVERIFY2(reader->topVisibleVerse(1), "Genesis 1 is not in view");
        QCOMPARE(shownWidgetOf<BibleChapterHeader>(window)->chapterText(), QStringLiteral("1"));
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-sheet-genesis-1-26-420x860.png")));
        // The assistant's orb at the top right leaves the translation pill free to tap.
        auto *orb = shownWidgetOf<AssistantLauncherOrb>(window);
        auto *header = shownWidgetOf<BibleChapterHeader>(window);
        QVERIFY(orb && header);
        // Both rectangles are mapped into window coordinates, since the two widgets have different
        // parents and their own positions can't be compared. Touching edges pass: a pill at x 10
        // with width 40 has right() 49, and an orb starting at 50 doesn't intersect it.
        const QRect orbRect(orb->mapTo(&window, QPoint()), orb->size());
        const QRect pillRect(header->pill()->mapTo(&window, QPoint()), header->pill()->size());
        QVERIFY2(!orbRect.intersects(pillRect), qPrintable(QStringLiteral("orb %1,%2 over the pill ending at %3")
                                                                .arg(orbRect.left()).arg(orbRect.top()).arg(pillRect.right())));
        // Nothing of the sheet is still loading when the test ends.
        QTRY_VERIFY_WITH_TIMEOUT(confessionsSettled(body), 10000);
        body->close();
        QTRY_VERIFY(!shownWidgetOf<ReaderBottomSheet>(window));
        // The reader moved the verse above the sheet by itself: the user never scrolled, so the bar stays.
        QVERIFY(window.services()->bottomNavVisibilityStore().visible());
    }

    void creedsOfSecondTimothy()
    {
        MainWindow &window = *_boot.window;
        window.resize(420, 860);
        _boot.app->router().go(
            QStringLiteral("/bible?book=2-timothy&chapter=3&verse=16&translation=kjv&drawer=open&tab=creeds"));
        // The route's "creeds" selects the tab the code calls confessions. The null check comes
        // first because the sheet may not exist on the early tries.
        QTRY_VERIFY_WITH_TIMEOUT(shownSheetBody(window)
                                     && shownSheetBody(window)->state().selectedTab() == VerseSheetTab::confessions,
                                 10000);
        VerseSheetBody *body = shownSheetBody(window);
        // Waits for any outcome, not just for ready. A lookup that ends badly then fails at once
        // on the next line, with its status printed, instead of running out the ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(body->confessionLookup().status != VerseConfessionLookup::Status::pending, 10000);
        QCOMPARE(body->confessionLookup().status, VerseConfessionLookup::Status::ready);
        // One matching hit is enough, whatever its place in the list, and the title may have more
        // words around the searched ones.
        bool catechism = false;
        for (const ConfessionVerseHit &hit : body->confessionLookup().hits)
            catechism = catechism || hit.document.meta.title.contains(QStringLiteral("Shorter Catechism"));
        QVERIFY(catechism);
        QTRY_VERIFY(body->content()->findChild<QWidget *>(QStringLiteral("VerseCreedsCard")));
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-sheet-creeds-2-timothy-3-16-420x860.png")));
        // Nothing of the sheet is still loading when the test ends.
        QTRY_VERIFY_WITH_TIMEOUT(confessionsSettled(body), 10000);
        body->close();
        QTRY_VERIFY(!shownWidgetOf<ReaderBottomSheet>(window));
    }

    void passagesWithTwoLinks()
    {
        MainWindow &window = *_boot.window;
        window.resize(420, 860);
        BibleStudyStore &study = window.services()->bibleStudyStore();
        // Starts from a copy of what the store already holds and adds to it, so the refresh below
        // hands back the existing entries together with the new ones.
        BibleStudySnapshot snapshot = study.currentSnapshot();
        snapshot.passages << sheetStudyPassage("john_3_16", "John", 3, 16,
                                               "For God so loved the world, that he gave his only begotten Son.")
                          << sheetStudyPassage("romans_5_8", "Romans", 5, 8,
                                               "But God commendeth his love toward us, in that, while we were yet "
                                               "sinners, Christ died for us.")
                          << sheetStudyPassage("1-john_4_9", "1 John", 4, 9,
                                               "In this was manifested the love of God toward us. Because that God "
                                               "sent his only begotten Son.");
        // Both links start at john_3_16, the verse opened below, so its tab should list two cards.
        // The ids must match those of the passages above letter for letter, such as "1-john_4_9"
        // with its hyphen and underscores.
        snapshot.references << ReferenceLink{.id = "sheet-l1", .fromPassageId = "john_3_16", .toPassageId = "romans_5_8",
                                             .type = ReferenceType::parallel, .note = QStringLiteral("Love shown in the gift.")}
                            << ReferenceLink{.id = "sheet-l2", .fromPassageId = "john_3_16", .toPassageId = "1-john_4_9",
                                             .type = ReferenceType::causeEffect};
        // Run to its end before the route is opened, so the sheet finds the links already in the
        // store.
        runToEnd(study.refreshFromSync(snapshot));
        _boot.app->router().go(
            QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv&drawer=open&tab=passages"));
        QTRY_VERIFY_WITH_TIMEOUT(shownSheetBody(window)
                                     && shownSheetBody(window)->state().selectedTab() == VerseSheetTab::references,
                                 10000);
        // A QPointer turns null if the sheet is destroyed during the waits below, where a plain
        // pointer would dangle.
        QPointer<VerseSheetBody> body = shownSheetBody(window);
        QTRY_COMPARE(body->content()->findChildren<ReferenceMatchCard *>().size(), 2);
        // Index 0 is valid because the line above has just waited for two cards.
        tap(body->content()->findChildren<ReferenceMatchCard *>()[0]->checkbox());
        // Looks the bar up on every call, since it appears only after a card is ticked. Only
        // direct children of the body are searched, so a bar nested deeper in the tab's content
        // would not be found.
        auto selectionBar = [&body] {
            return body->findChild<ReferenceSelectionBar *>(QString(), Qt::FindDirectChildrenOnly);
        };
        QTRY_VERIFY(selectionBar());
        // One of the two cards is ticked, hence a count of 1.
        QCOMPARE(selectionBar()->countText(), QStringLiteral("1 selected"));
        QTRY_COMPARE(shownWidgetOf<ReaderBottomSheet>(window)->shownHeightFactor(), 0.67);
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-sheet-passages-420x860.png")));
        // Nothing of the sheet is still loading when the test ends.
        QTRY_VERIFY_WITH_TIMEOUT(confessionsSettled(body), 10000);
        body->close();
        QTRY_VERIFY(!shownWidgetOf<ReaderBottomSheet>(window));
    }

private:
    // Shared by every slot and booted once, so changes last: passages put into the study store by
    // one test are still there for any test declared after it.
    CommentaryBootedWindow _boot;
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc file has to be
// included after it; without that include the meta-object code is missing at link time.
LECTORIO_TEST(VerseSheetScreenTest)
#include "verse_sheet_screen_test.moc"
