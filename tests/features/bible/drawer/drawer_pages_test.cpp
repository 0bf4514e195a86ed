/*
 * Drives the drawer's notes, marks, history and sync pages as single widgets, without the app
 * shell around them. Each test builds its own study rig or auth store and an empty-page router,
 * constructs the screen over them, then taps, scrolls or changes the store. Results are read from
 * the screen's rows and texts and from the router's location, which shows where a tap led. Plain
 * compares stand where the page must already have changed when the call returns; the QTRY forms
 * stand where a timer, dialog or coroutine may still be running.
 */
#include "features/bible/drawer/drawer_fixtures.h"
#include "features/bible/drawer/drawer_study_fixture.h"
#include "features/bible/presentation/screens/drawer_highlights_screen.h"
#include "features/bible/presentation/screens/drawer_history_screen.h"
#include "features/bible/presentation/screens/drawer_notes_screen.h"
#include "features/auth/presentation/screens/drawer_sync_backup_screen.h"
#include "features/bible/presentation/widgets/drawer_mark_list.h"
#include "services/bible/bible_json_service.h"
#include "services/study/notes/note_document_text.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/status/drawer_utility_empty_state.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Gives a screen a size and a real window, so that row rectangles and scroll ranges have values
// before a test clicks or scrolls. The result of the exposure wait is discarded: a timeout costs
// time but does not fail the test here.
template <typename Screen> void showPage(Screen &screen, QSize size = QSize(1280, 800))
{
    screen.resize(size);
    screen.show();
    (void)QTest::qWaitForWindowExposed(&screen);
    // Handles events still posted after the exposure, such as layout requests, before geometry is
    // read.
    QCoreApplication::processEvents();
}

// Cuts a location at "&flash=", so a test can compare the passage without knowing the flash value:
// "/bible?book=john&chapter=3&verse=16&flash=..." ends after verse=16. Whatever follows the flash
// is dropped too, and a location without one comes back whole.
QString withoutFlash(const QString &location)
{
    const qsizetype at = location.indexOf(QStringLiteral("&flash="));
    return at < 0 ? location : location.left(at);
}

} // namespace

// Covers the notes page and the snippet text its rows are built on: paging, order, opening and
// deleting.
class DrawerNotesPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with snippet() by the _data suffix and runs that slot once for each row
    // here.
    void snippet_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("snippet");
        QTest::newRow("two lines") << "a\nb" << "a b";
        // The block break ends up as two spaces, so the snippet does not squeeze a run of blanks
        // into one.
        QTest::newRow("two blocks") << plainTextProjection(NoteDocument{{NoteBlock::textBlock("a"), NoteBlock::textBlock("b")}}.encode())
                                    << "a  b";
        // Blanks and line breaks at either end are trimmed rather than turned into spaces.
        QTest::newRow("blanks around") << "  grace \n" << "grace";
        QTest::newRow("120 whole") << QString(120, 'x') << QString(120, 'x');
        // The limit is 120 characters including the dots: 121 letters become 117 plus three dots,
        // which is 120 again, while the row above with exactly 120 stays uncut.
        QTest::newRow("121 cut") << QString(121, 'y') << QString(117, 'y') + "...";
    }
    void snippet()
    {
        QFETCH(QString, plain);
        QFETCH(QString, snippet);
        QCOMPARE(noteSnippet(plain), snippet);
    }

    // Uses 26 notes, one more than the first batch of 25, so that a single reveal both happens and
    // finishes the list.
    void revealsTwentyFiveAtATimeAsTheEndNears()
    {
        DrawerStudyRig rig;
        for (int verse = 1; verse <= 26; ++verse)
            rig.addNote(rig.passage("john", 3, verse, verse), QStringLiteral("Note %1").arg(verse),
                        QStringLiteral("Thoughts on verse %1").arg(verse), 1000 + verse);
        auto router = drawerRouter();
        DrawerNotesScreen screen(rig.study, *router, rig.services->bottomNavVisibilityStore());
        showPage(screen);
        QCOMPARE(screen.noteRowCount(), 25);
        QVERIFY(screen.loadingRowShown());
        // The delay is checked on the timer itself, so the test need not measure 350 ms of real
        // time.
        QCOMPARE(screen.loadTimer()->interval(), 350);
        QScrollBar *bar = screen.list()->verticalScrollBar();
        // A precondition for the scroll steps below: if the range were no longer than kNearEnd,
        // the positions computed from it would be clamped at the top and prove nothing.
        QVERIFY(bar->maximum() > DrawerNotesScreen::kNearEnd);
        // One pixel outside the threshold must not start a load; the next step, at exactly
        // kNearEnd from the end, must. The bound is inclusive.
        bar->setValue(bar->maximum() - DrawerNotesScreen::kNearEnd - 1);
        QVERIFY(!screen.loading());
        bar->setValue(bar->maximum() - DrawerNotesScreen::kNearEnd);
        QVERIFY(screen.loading());
        QVERIFY(screen.loadTimer()->isActive());
        // Reaching the end merely starts the timer. The 26th row arrives on its timeout, so the
        // count is still 25 here.
        QCOMPARE(screen.noteRowCount(), 25);
        QTRY_COMPARE(screen.noteRowCount(), 26);
        QVERIFY(!screen.loadingRowShown());
        QVERIFY(!screen.loading());
        // The allowance grows by a whole batch, 25 to 50, although 26 notes exist. It is a ceiling
        // on the rows, not their number.
        QCOMPARE(screen.visibleCount(), 50);
    }

    // The older note is added first, so a page that kept the order of insertion would fail. Time
    // 2000 puts Genesis in row 0 and time 1000 puts John in row 1.
    void rowsAreNewestFirstAndOpenTheirPassage()
    {
        DrawerStudyRig rig;
        rig.addNote(rig.passage("john", 3, 16, 16), "Older", "first", 1000);
        rig.addNote(rig.passage("genesis", 1, 1, 3), "Newer", "second", 2000);
        auto router = drawerRouter();
        DrawerNotesScreen screen(rig.study, *router, rig.services->bottomNavVisibilityStore());
        showPage(screen);
        const QList<QWidget *> rows = screen.noteRows();
        QCOMPARE(rows.size(), 2);
        QVERIFY(!screen.loadingRowShown());
        tap(rows.at(1)->findChild<QWidget *>("DrawerNoteOpen"));
        QCOMPARE(withoutFlash(router->location()), QString("/bible?book=john&chapter=3&verse=16"));
        // The rows are fetched again because the list taken above holds raw pointers, which a
        // rebuild of the page would leave dangling. The note spans verses 1 to 3 and opens at the
        // first.
        tap(screen.noteRows().at(0)->findChild<QWidget *>("DrawerNoteOpen"));
        QCOMPARE(withoutFlash(router->location()), QString("/bible?book=genesis&chapter=1&verse=1"));
    }

    // Goes through the prompt twice, first cancelling and then confirming, to show that the note
    // is removed by the confirmation and not by the tap on the row's button.
    void deletingAsksFirstAndEmptiesTheList()
    {
        DrawerStudyRig rig;
        rig.addNote(rig.passage("john", 3, 16, 16), "Love", "For God so loved", 1000);
        auto router = drawerRouter();
        DrawerNotesScreen screen(rig.study, *router, rig.services->bottomNavVisibilityStore());
        showPage(screen);
        tap(screen.noteRows().at(0)->findChild<QWidget *>("DrawerNoteDelete"));
        AlertDialogPanel *prompt = shownAlert(&screen);
        QVERIFY(prompt);
        QCOMPARE(prompt->title(), QString("Delete note"));
        QCOMPARE(prompt->body(), QString("Delete your note on John 3:16? This can't be undone."));
        QCOMPARE(prompt->actionLabels(), (QStringList{"Cancel", "Delete"}));
        tap(prompt->action("Cancel"));
        // The cancelled prompt has to be gone before delete is tapped again; otherwise
        // shownAlert() could hand back the old one and its "Delete" would be tapped instead.
        QTRY_VERIFY(!shownAlert(&screen));
        QCOMPARE(rig.study.notes().size(), 1);
        tap(screen.noteRows().at(0)->findChild<QWidget *>("DrawerNoteDelete"));
        QTRY_VERIFY(shownAlert(&screen));
        // Looked up anew: the earlier prompt pointer belongs to the dialog that was cancelled and
        // must not be used any more.
        tap(shownAlert(&screen)->action("Delete"));
        QTRY_COMPARE(rig.study.notes().size(), 0);
        QTRY_COMPARE(screen.emptyText(), QString("No notes saved yet."));
        QCOMPARE(screen.noteRowCount(), 0);
        // An emptied list keeps the first batch size as its allowance, so notes added later would
        // start from 25 and not from 0.
        QCOMPARE(screen.visibleCount(), 25);
    }
};

// Covers the marks page: how a mark's place, colour and kind become a row, where a tap leads, and
// how removal is undone. Clicks are aimed with rowRect() and removeRect(), since the rows are
// areas of one list widget, not widgets of their own.
class DrawerMarksPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Six marks with falling times, 5000 down to 1000, land in rows 0 to 5 in the order they are
    // added, and each one has its place stored differently.
    void placesColoursAndKinds()
    {
        DrawerStudyRig rig;
        // The selection is given backwards, 7 to 5. The row must read "Genesis 3:5-7" and open at
        // verse 5.
        rig.addMark("genesis", 3, versesSelection(7, 5, "the eyes of them both were opened"), "#0E9490", MarkupType::box, 5000);
        // Without a selection the reference stops at the chapter and the text falls back to "Open
        // passage". The colour is stored as a word and not as a hex value; the row shows it as
        // #E0951F.
        rig.addMark("genesis", 3, std::nullopt, "blue", MarkupType::smallCaps, 4000, QStringLiteral("serpent"));
        rig.addMark("genesis", 3, versesSelection(5, std::nullopt, "ye shall be as gods"), "#D9503F", MarkupType::underline, 3000);
        const QString passageId = rig.passage("john", 3, 16, 17);
        // This mark has no book or chapter of its own. Its reference, John 3:16-17, comes from the
        // study passage its id points to.
        rig.putMark({.id = "study-mark", .passageId = passageId, .type = MarkupType::highlight, .color = "#7C5BD4", .createdAt = 2000});
        // No passage with this id is put in the rig, so the row falls back to showing the raw id.
        rig.putMark({.id = "gone-passage", .passageId = QString("romans_8_28"), .color = "#7C5BD4", .createdAt = 1500});
        // With neither a passage nor a book there is nothing to name, which gives "Unplaced mark".
        rig.putMark({.id = "nowhere", .color = "#7C5BD4", .createdAt = 1000});
        auto router = drawerRouter();
        DrawerHighlightsScreen screen(rig.study, BibleJsonService::instance(), router.get());
        showPage(screen);
        const QList<DrawerMarkRow> rows = screen.list()->rows();
        QStringList references;
        for (const DrawerMarkRow &row : rows)
            references.append(row.reference);
        QCOMPARE(references, (QStringList{"Genesis 3:5-7", "Genesis 3", "Genesis 3:5", "John 3:16-17", "romans_8_28",
                                          "Unplaced mark"}));
        QCOMPARE(rows.at(0).kind, QString("Box"));
        QCOMPARE(rows.at(1).kind, QString("Small caps"));
        QCOMPARE(rows.at(1).text, QString("Open passage"));
        QCOMPARE(rows.at(1).label, std::optional<QString>("serpent"));
        QCOMPARE(rows.at(1).color, QColor("#E0951F"));
        QCOMPARE(rows.at(0).color, QColor("#0E9490"));
        QCOMPARE(rows.at(0).text, QString("the eyes of them both were opened"));

        // A tap on a row opens it: the range at its first verse, with the flash.
        QTest::mouseClick(screen.list(), Qt::LeftButton, {}, screen.list()->rowRect(0).center());
        // Checked separately because withoutFlash() returns the same text whether or not a flash
        // was there.
        QVERIFY(router->location().contains("&flash="));
        QCOMPARE(withoutFlash(router->location()), QString("/bible?book=genesis&chapter=3&verse=5"));
        // A mark on a whole chapter has no verse to open at, so verse 1 is used.
        QTest::mouseClick(screen.list(), Qt::LeftButton, {}, screen.list()->rowRect(1).center());
        QCOMPARE(withoutFlash(router->location()), QString("/bible?book=genesis&chapter=3&verse=1"));
        QTest::mouseClick(screen.list(), Qt::LeftButton, {}, screen.list()->rowRect(3).center());
        QCOMPARE(withoutFlash(router->location()), QString("/bible?book=john&chapter=3&verse=16"));
        // Moves away from the passage opened last, so that the loop can tell a tap that does
        // nothing from one that navigates. Rows 4 and 5 have no known place and must leave the
        // location as it is.
        router->go("/highlights");
        for (int row : {4, 5}) {
            QTest::mouseClick(screen.list(), Qt::LeftButton, {}, screen.list()->rowRect(row).center());
            QCOMPARE(router->location(), QString("/highlights"));
        }
    }

    // A mark keeps the numbers of the translation it was made in: one made in a
    // translation that numbers otherwise reopens in it from the marks page and
    // from history, so its verse is not read as the common numbering.
    void aMarkReopensInTheNumberingItWasMadeIn_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("location");
        // The Hebrew text counts the psalm's heading as verses, so its 51:3 is 51:1 in the common
        // numbering. Opened without translation=wlc, the link would land two verses off.
        QTest::newRow("wlc Psalm 51:3") << "wlc" << "psalms" << 51 << 3
                                        << "/bible?book=psalms&chapter=51&verse=3&translation=wlc";
        // Malachi 3 ends at verse 18 in the common numbering, so without its translation 3:19
        // would point at no verse at all.
        QTest::newRow("aleppo Malachi 3:19") << "aleppo" << "malachi" << 3 << 19
                                             << "/bible?book=malachi&chapter=3&verse=19&translation=aleppo";
        QTest::newRow("sblgnt Revelation 12:18") << "sblgnt" << "revelation" << 12 << 18
                                                 << "/bible?book=revelation&chapter=12&verse=18&translation=sblgnt";
        QTest::newRow("rv1909 Jonah 2:1") << "rv1909" << "jonah" << 2 << 1
                                          << "/bible?book=jonah&chapter=2&verse=1&translation=rv1909";
        // Here the psalm number shifts and not just the verse: Psalm 22 in this numbering is Psalm
        // 23 in the common one. The drc row below shifts the same way, 50 for 51.
        QTest::newRow("vulgate Psalm 22:1") << "vulgate" << "psalms" << 22 << 1
                                            << "/bible?book=psalms&chapter=22&verse=1&translation=vulgate";
        QTest::newRow("drc Psalm 50:3") << "drc" << "psalms" << 50 << 3
                                        << "/bible?book=psalms&chapter=50&verse=3&translation=drc";
        // A mark in the common numbering opens in the reading translation.
        QTest::newRow("kjv Psalm 51:3") << "kjv" << "psalms" << 51 << 3 << "/bible?book=psalms&chapter=51&verse=3";
        // The counterpart of the rows above: no translation is put in the location, so the
        // expected text ends at the verse.
        QTest::newRow("web Jonah 1:17") << "web" << "jonah" << 1 << 17 << "/bible?book=jonah&chapter=1&verse=17";
    }

    // Opens one mark by both ways, from the marks page and from history, and expects the same
    // location from each.
    void aMarkReopensInTheNumberingItWasMadeIn()
    {
        QFETCH(QString, translation);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, location);
        DrawerStudyRig rig;
        // The mark carries its translation, book, chapter and verse itself and has no passage id,
        // so the location can be built from these fields alone.
        rig.putMark({.id = "made-there", .type = MarkupType::highlight, .color = "#E0951F", .createdAt = 1000,
                     .selection = versesSelection(verse, std::nullopt, "marked"), .translationId = translation,
                     .bookId = book, .chapter = chapter});
        auto router = drawerRouter();
        DrawerHighlightsScreen marks(rig.study, BibleJsonService::instance(), router.get());
        showPage(marks);
        QCOMPARE(marks.list()->rows().size(), 1);
        QTest::mouseClick(marks.list(), Qt::LeftButton, {}, marks.list()->rowRect(0).center());
        QCOMPARE(withoutFlash(router->location()), location);
        // The first tap already left the expected location in the router. Without this step the
        // second compare would pass even if the history row did nothing.
        router->go("/history");
        DrawerHistoryScreen history(rig.study, BibleJsonService::instance(), router.get(),
                                    [] { return std::optional<ReadingProgress>(); });
        history.tapRow("Recent Marks", 0);
        QCOMPARE(withoutFlash(router->location()), location);
    }

    // The removed mark is the middle one of three, so that coming back at the end or the start of
    // the list would be noticed.
    void removeThenUndoPutsTheMarkBackInPlace()
    {
        DrawerStudyRig rig;
        rig.addMark("genesis", 3, versesSelection(1, std::nullopt, "Now the serpent"), "#E0951F", MarkupType::highlight, 3000);
        const Markup middle =
            rig.addMark("genesis", 3, versesSelection(4, std::nullopt, "Ye shall not surely die"), "#0E9490", MarkupType::box, 2000);
        rig.addMark("genesis", 3, versesSelection(6, std::nullopt, "a tree to be desired"), "#D9503F", MarkupType::circle, 1000);
        std::function<void()> undo;
        int snacks = 0;
        auto router = drawerRouter();
        // This callback takes the place of the snack bar: it counts the calls and keeps the undo
        // action, so the test can run it when it likes, and more than once.
        DrawerHighlightsScreen screen(rig.study, BibleJsonService::instance(), router.get(),
                                      [&](QPointer<QWidget>, std::function<void()> action) {
                                          ++snacks;
                                          undo = std::move(action);
                                      });
        showPage(screen);
        QCOMPARE(screen.list()->rows().at(1).id, middle.id);
        QTest::mouseClick(screen.list(), Qt::LeftButton, {}, screen.list()->removeRect(1).center());
        QTRY_COMPARE(snacks, 1);
        QCOMPARE(screen.list()->rows().size(), 2);
        // The remove area lies inside the row, so a click there must not open the passage as well.
        // The router is still at its start.
        QCOMPARE(router->location(), QString("/studies"));
        undo();
        QTRY_COMPARE(screen.list()->rows().size(), 3);
        // The same id is back at row 1, between times 3000 and 1000. Undo therefore restores the
        // mark with its own id and time of 2000 instead of making a new one.
        QCOMPARE(screen.list()->rows().at(1).id, middle.id);
        // A second undo adds nothing.
        undo();
        // Gives work started by the second undo a chance to run, so the count below would catch a
        // duplicate that arrives late.
        QCoreApplication::processEvents();
        QCOMPARE(rig.study.markups().size(), 3);
    }

    // With no marks the page builds no list at all, so list() is null and callers must check it.
    // The titled section stays and holds the message.
    void withoutMarksTheSectionSaysSo()
    {
        DrawerStudyRig rig;
        auto router = drawerRouter();
        DrawerHighlightsScreen screen(rig.study, BibleJsonService::instance(), router.get());
        QVERIFY(!screen.list());
        QCOMPARE(screen.emptyText(), QString("No marks saved yet."));
        QVERIFY(screen.findChild<QWidget *>("DrawerUtilitySection:Saved Marks"));
    }
};

// Covers the history page with its three sections: the last reading position, recent notes and
// recent marks. The position comes from a function passed to the constructor, so each test sets it
// without stored settings.
class DrawerHistoryPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFreshStartShowsThreeEmptySections()
    {
        DrawerStudyRig rig;
        auto router = drawerRouter();
        DrawerHistoryScreen screen(rig.study, BibleJsonService::instance(), router.get(),
                                   [] { return std::optional<ReadingProgress>(); });
        QCOMPARE(screen.emptyText("Reading"), QString("No recent reading location yet."));
        QCOMPARE(screen.emptyText("Recent Notes"), QString("No note activity yet."));
        QCOMPARE(screen.emptyText("Recent Marks"), QString("No marks yet."));
    }

    // A verse of 0 stands for no verse, as the column is a plain int. Both locations name the
    // translation even for kjv, unlike a mark made in kjv, since this row returns to the exact
    // position read.
    void theReadingRowReturnsToTheStoredPosition_data()
    {
        QTest::addColumn<int>("verse"); // 0: none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("location");
        QTest::newRow("no verse") << 0 << "Genesis 3" << "/bible?book=genesis&chapter=3&translation=kjv";
        QTest::newRow("verse") << 16 << "Genesis 3:16"
                               << "/bible?book=genesis&chapter=3&verse=16&translation=kjv";
    }
    void theReadingRowReturnsToTheStoredPosition()
    {
        QFETCH(int, verse);
        QFETCH(QString, title);
        QFETCH(QString, location);
        DrawerStudyRig rig;
        auto router = drawerRouter();
        const ReadingProgress position{.translationId = "kjv", .bookId = "genesis", .chapter = 3,
                                      .verse = verse ? std::optional<int>(verse) : std::nullopt};
        DrawerHistoryScreen screen(rig.study, BibleJsonService::instance(), router.get(),
                                   [position] { return std::optional<ReadingProgress>(position); });
        QCOMPARE(screen.rowTitles("Reading"), QStringList{title});
        QCOMPARE(screen.rowSubtitles("Reading"), QStringList{"Open last reading location"});
        // Puts a page on the stack first, so that canPop() would be true if the row pushed its
        // target. It must be false: the row replaces the stack.
        router->push("/notes");
        screen.tapRow("Reading", 0);
        QCOMPARE(router->location(), location);
        QVERIFY(!router->canPop());
    }

    // The position function throws while the page is being set up. The page must catch that and
    // show the empty text, so damaged data cannot keep history from opening.
    void anUnreadablePositionShowsAsNone()
    {
        DrawerStudyRig rig;
        auto router = drawerRouter();
        DrawerHistoryScreen screen(
            rig.study, BibleJsonService::instance(), router.get(),
            []() -> std::optional<ReadingProgress> { throw std::runtime_error("bad stored JSON"); });
        QCOMPARE(screen.emptyText("Reading"), QString("No recent reading location yet."));
    }

    // Rows here name one verse, not the range the marks page shows: 3 to 5 reads "Genesis 3:3" and
    // the backward 9 to 7 reads "Genesis 3:7". A mark without a selection gets the chapter and the
    // text "Mark".
    void recentMarksNameTheirFirstVerseAndOpenThere()
    {
        DrawerStudyRig rig;
        rig.addMark("genesis", 3, versesSelection(3, 5, "Ye shall not eat of it"), "#E0951F", MarkupType::highlight, 3000);
        rig.addMark("genesis", 3, versesSelection(9, 7, "and they knew"), "#E0951F", MarkupType::box, 2000);
        rig.addMark("genesis", 3, std::nullopt, "#E0951F", MarkupType::circle, 1000);
        auto router = drawerRouter();
        DrawerHistoryScreen screen(rig.study, BibleJsonService::instance(), router.get(),
                                   [] { return std::optional<ReadingProgress>(); });
        QCOMPARE(screen.rowTitles("Recent Marks"), (QStringList{"Genesis 3:3", "Genesis 3:7", "Genesis 3"}));
        QCOMPARE(screen.rowSubtitles("Recent Marks"), (QStringList{"Ye shall not eat of it", "and they knew", "Mark"}));
        screen.tapRow("Recent Marks", 2);
        // Compared whole, without cutting a flash: a chapter mark opens at verse 1 with no verse
        // to flash, while the verse mark below does carry one.
        QCOMPARE(router->location(), QString("/bible?book=genesis&chapter=3&verse=1"));
        screen.tapRow("Recent Marks", 0);
        QVERIFY(router->location().contains("&flash="));
        QCOMPARE(withoutFlash(router->location()), QString("/bible?book=genesis&chapter=3&verse=3"));
    }

    // Seven notes get times 1001 to 1007, and the five latest remain: 7 down to 3.
    void onlyTheFiveNotesChangedLastAreListed()
    {
        DrawerStudyRig rig;
        for (int verse = 1; verse <= 7; ++verse)
            rig.addNote(rig.passage("john", 3, verse, verse), QStringLiteral("Note %1").arg(verse), "text", 1000 + verse);
        auto router = drawerRouter();
        DrawerHistoryScreen screen(rig.study, BibleJsonService::instance(), router.get(),
                                   [] { return std::optional<ReadingProgress>(); });
        QCOMPARE(screen.rowSubtitles("Recent Notes"), (QStringList{"Note 7", "Note 6", "Note 5", "Note 4", "Note 3"}));
        QCOMPARE(screen.rowTitles("Recent Notes").first(), QString("John 3:7"));
        // Editing an older note brings it in.
        rig.addNote(rig.passage("john", 3, 1, 1), "Note 1", "edited", 9000);
        // Time 9000 beats 1007, so Note 1, which had been left out, now leads. The compare does
        // not wait: the open page must follow the store at once.
        QCOMPARE(screen.rowSubtitles("Recent Notes").first(), QString("Note 1"));
        screen.tapRow("Recent Notes", 0);
        QCOMPARE(withoutFlash(router->location()), QString("/bible?book=john&chapter=3&verse=1"));
    }
};

// Covers the sync page in both account states. The auth store is the single source of that state,
// so tests change the session there and read the page.
class DrawerSyncPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A store without a session is the signed-out state. One router serves the three taps; each
    // target differs from the one before, so every compare proves its own tap.
    void signedOutOffersAnAccount()
    {
        AuthStore auth;
        auto router = drawerRouter();
        DrawerSyncBackupScreen screen(auth, router.get());
        QCOMPARE(screen.metaValue("Backend"), QString("Local"));
        QCOMPARE(screen.metaValue("Account"), QString("Not signed in"));
        QCOMPARE(screen.statusText(), QString("Local only"));
        QVERIFY(screen.explanationShown());
        QCOMPARE(screen.actionLabels(), (QStringList{"Export Study", "Create Account", "Sign In"}));
        tap(screen.action("Create Account"));
        QCOMPARE(router->location(), QString("/sign-up"));
        tap(screen.action("Sign In"));
        QCOMPARE(router->location(), QString("/sign-in"));
        tap(screen.action("Export Study"));
        QCOMPARE(router->location(), QString("/export"));
    }

    void signedInShowsTheAccountAndFollowsTheStore()
    {
        AuthStore auth;
        auth.setSessionForTesting(sessionFor("jane.doe@example.org"));
        auto router = drawerRouter();
        DrawerSyncBackupScreen screen(auth, router.get());
        // Signing in changes the account and the status but not the backend, which stays "Local".
        QCOMPARE(screen.metaValue("Backend"), QString("Local"));
        QCOMPARE(screen.metaValue("Account"), QString("jane.doe@example.org"));
        QCOMPARE(screen.statusText(), QString("Connected"));
        QVERIFY(!screen.explanationShown());
        QCOMPARE(screen.actionLabels(), (QStringList{"Export Study", "Restore Library", "Sign Out"}));
        // Ends the session behind the page's back. The status must have changed by the time the
        // call returns, as the next compare does not wait.
        auth.setSessionForTesting(std::nullopt);
        QCOMPARE(screen.statusText(), QString("Local only"));
    }

    // Outcomes travel as ints and are cast back in the test. The extra value -1 is no outcome: it
    // means that no check is passed to the screen.
    void restoreAnswersByTheCheck_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("snack");
        QTest::newRow("shown") << int(LibraryRestoreOutcome::shown) << "";
        QTest::newRow("nothing") << int(LibraryRestoreOutcome::nothingToRestore) << "Your library is already up to date.";
        QTest::newRow("failed") << int(LibraryRestoreOutcome::failed) << "Couldn't check your library — try again.";
        QTest::newRow("no check yet") << -1 << "Couldn't check your library — try again.";
    }
    void restoreAnswersByTheCheck()
    {
        QFETCH(int, outcome);
        QFETCH(QString, snack);
        AuthStore auth;
        auth.setSessionForTesting(sessionFor("jane.doe@example.org"));
        auto router = drawerRouter();
        int checks = 0;
        // Left empty for -1. The screen must test for that before calling it, and then answers
        // with the same message as a failed check.
        LibraryRestoreCheck check;
        if (outcome >= 0)
            check = [&checks, outcome](QPointer<QWidget>) -> QCoro::Task<LibraryRestoreOutcome> {
                ++checks;
                co_return LibraryRestoreOutcome(outcome);
            };
        DrawerSyncBackupScreen screen(auth, router.get(), check);
        showPage(screen, QSize(800, 700));
        tap(screen.action("Restore Library"));
        QCoreApplication::processEvents();
        // One tap runs the check exactly once, and with no check passed the counter stays at 0.
        QCOMPARE(checks, outcome >= 0 ? 1 : 0);
        QTRY_COMPARE(snackText(&screen), snack);
    }

    // Fails first and succeeds second on the same screen, which shows that a failed sign-out
    // leaves the button usable. The router starts at the page's own address, so staying put can be
    // told from going to the reader.
    void signOutGoesToTheReaderOrStaysWithAMessage()
    {
        AuthStore auth;
        auth.setSessionForTesting(sessionFor("jane.doe@example.org"));
        signOutFails(auth);
        auto router = drawerRouter("/sync-backup");
        DrawerSyncBackupScreen screen(auth, router.get());
        showPage(screen, QSize(800, 700));
        tap(screen.action("Sign Out"));
        QTRY_COMPARE(snackText(&screen), QString("Sign-out failed — check your connection."));
        QCOMPARE(router->location(), QString("/sync-backup"));
        QCOMPARE(screen.statusText(), QString("Connected"));
        // Replaces the failing hook on the same store. The next tap clears the session, which
        // moves the router and turns the status to "Local only".
        signOutClears(auth);
        tap(screen.action("Sign Out"));
        QTRY_COMPARE(router->location(), QString("/bible"));
        QCOMPARE(screen.statusText(), QString("Local only"));
    }
};

// Registers the classes with the test runner. The moc file is included at the end because the
// Q_OBJECT classes are declared in this source file and not in a header.
LECTORIO_TEST(DrawerNotesPageTest)
LECTORIO_TEST(DrawerMarksPageTest)
LECTORIO_TEST(DrawerHistoryPageTest)
LECTORIO_TEST(DrawerSyncPageTest)
#include "drawer_pages_test.moc"
