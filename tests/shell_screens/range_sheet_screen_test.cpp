/*
 * Works the sheet that opens for a selection running over several verses, inside one booted main
 * window, at phone width and at desktop width. A test lands the reader on a verse, sets two end
 * words straight on the word layer, waits for a RangeSheetBody to be shown and then taps through
 * its tabs and actions. The window, the backend and the study store are shared, so studies, route
 * and window size left by one test are still there in the next. For that reason the tests set
 * their own size and route, and close their sheet at the end, which also drops the selection.
 */
#include "analysis_kinds.h"
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "features/analysis/presentation/screens/multi_reference_weight_view.h"
#include "features/analysis/presentation/widgets/mr_hub_graph.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/reader_core/application/verse_interaction_id.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_passages_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/bible/presentation/widgets/word_study/reader_word_study_surfaces.h"
#include "features/word_study/presentation/widgets/word_actions_body.h"
#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/presentation/share_card.h"
#include "features/share_card/presentation/share_card_render.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "shared/navigation/router.h"
#include "services/analysis/multi_reference_weight_service.h"
#include "services/library/commentary_catalog_service.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_commentaries.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/reading_font_style.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

BibleScreen *rangeReaderOf(QWidget &window) { return shownWidgetOf<BibleScreen>(window); }

// False while no reader is shown, while it holds another chapter, before its first row is built
// and while it is veiled. The null checks come first, so this can be polled in the middle of a
// route change.
bool rangeReaderShows(QWidget &window, const QString &bookId, int chapter)
{
    BibleScreen *reader = rangeReaderOf(window);
    return reader && reader->bookId() == bookId && reader->chapter() == chapter && reader->scrollView()
           && reader->scrollView()->builtRowCount() > 0 && !reader->veiled();
}

// The reader on the verse once its landing has ended and the pages rest: a
// route change closes word surfaces, so a selection starts only then.
BibleScreen *readerLandedOn(QWidget &window, Router &router, const QString &bookId, int chapter, int verse)
{
    router.go(QStringLiteral("/bible?book=%1&chapter=%2&verse=%3&translation=kjv").arg(bookId).arg(chapter).arg(verse));
    // Spelled the way the reader reports its landing, for example "romans|8|28". The verse is part
    // of the string, so a landing elsewhere in the same chapter does not count.
    const QString target = bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
    BibleScreen *reader = nullptr;
    const bool landed = QTest::qWaitFor(
        [&] {
            // Looked up anew on each poll, so the pointer handed back belongs to the reader that
            // met all the conditions in that same poll.
            reader = rangeReaderShows(window, bookId, chapter) ? rangeReaderOf(window) : nullptr;
            // An empty landedTarget() compares unequal to the target, so a reader that has not
            // landed yet simply keeps the wait going.
            return reader && reader->landedTarget() == std::optional<QString>(target)
                   && !reader->scrollView()->isAnimating() && pagesSettledIn(window);
        },
        20000);
    // Null stands for a time-out after 20 seconds. The QTest macros return from a void function,
    // so a helper with a result reports failure this way and its callers check it with QVERIFY.
    return landed ? reader : nullptr;
}

// A word of a verse as the reader's selection holds it.
WordStudySelection rangeWord(const QString &bookId, int chapter, int verse, int token, const QString &word)
{
    // The id is the verse's own interaction id plus the token index, which keeps two words of one
    // verse apart. The designated initialisers must stay in the order in which the struct declares
    // its fields.
    return {.interactionId = verseInteractionId(bookId, chapter, verse) + QLatin1Char('|') + QString::number(token),
            .translationId = QStringLiteral("kjv"),
            .book = bookId,
            .chapter = chapter,
            .verse = verse,
            .word = word,
            .tokenIndex = token};
}

// The run from the first verse's first word to the last verse's, as the selection handles set it.
void selectRange(BibleScreen &reader, const QString &bookId, int chapter, int first, int last)
{
    // Two end words are enough: 28 and 30 give a sheet for Romans 8:28–30, verse 29 included. The
    // words passed are the same for every passage, and the range the tests check follows from the
    // verse numbers.
    reader.wordLayer()._replaceAllWordSelections(
        {rangeWord(bookId, chapter, first, 0, QStringLiteral("And")), rangeWord(bookId, chapter, last, 0, "Moreover")});
    // Brings the sheet into line with the selection just set. Callers still wait for a
    // RangeSheetBody afterwards instead of expecting it at once.
    reader.wordLayer()._syncWordStudySheetForSelection();
}

// Matches the label exactly and returns null when no action bears it. The body must have a header
// when this is called; while a synthesis fills the sheet, header() is null.
SourceHeaderAction *rangeAction(RangeSheetBody &body, const QString &label)
{
    for (SourceHeaderAction *action : body.header()->findChildren<SourceHeaderAction *>())
        if (action->label() == label)
            return action;
    return nullptr;
}

// The window once the sheet's header and the pages have stopped moving.
bool saveRangeSheet(QWidget &window, RangeSheetBody &body, const QString &name)
{
    // A picture taken during the height animation would show a size somewhere in between. A
    // time-out returns false before anything is saved, so the caller's QVERIFY fails.
    if (!QTest::qWaitFor([&body] { return !body.headerBox()->isAnimating(); }, 5000))
        return false;
    return saveSettledShot(window, name);
}

// Runs the store's task to its end and returns the passage id. A single verse is given as first
// equal to last. Without an id the process is stopped, because the links, topics and notes made
// afterwards all hang on it.
QString ensureRange(BibleStudyStore &store, const QString &book, int chapter, int first, int last)
{
    const std::optional<QString> id = runToEnd(store.ensurePassageForRange(book, chapter, first, last, "kjv"));
    if (!id)
        qFatal("no passage for %s", qPrintable(book));
    return *id;
}

} // namespace

// The range sheet over the real boot past onboarding: the Concise Commentary
// installed, Scofield listed online, a study store filled by its own operations.
class RangeSheetScreenTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_boot.boot());
        local::registerAnalysisKinds(_boot.backend->server());
        // The service is one instance for the whole process, so results kept from an earlier test
        // class would otherwise still be in its memory.
        MultiReferenceWeightService::instance().clearMemoryCache();
        // The analyses ask for an account; its first pull replaces the local studies, so the tests' come after it.
        int studyPulls = 0;
        // Only reads of the references count. The counter tells the wait below that a pull has
        // really been asked for.
        _boot.backend->server().setRequestObserver([&studyPulls](const local::HttpRequest &request) {
            if (request.path == QLatin1String("/rest/v1/user_references") && request.method == "GET")
                ++studyPulls;
        });
        runToEnd(SupabaseService::instance().client().auth().signUp(QStringLiteral("range@example.org"),
                                                                     QStringLiteral("secret-pass")));
        const BibleStudyStore &store = _boot.window->services()->bibleStudyStore();
        // Both halves are needed. Just after the sign-up a pull may not have begun, and
        // isSyncing() alone would then already read false; studies added at that moment would be
        // replaced when the pull arrives.
        QTRY_VERIFY_WITH_TIMEOUT(studyPulls > 0 && !store.isSyncing(), 20000);
        // The observer holds a reference to the local counter, so it is taken off here, before the
        // counter goes out of scope.
        _boot.backend->server().setRequestObserver({});
    }

    void cleanupTestCase() { _boot.release(); }

    // One long pass through the narrow sheet: commentaries, references, synthesis, topics, notes,
    // copy, close. Later steps build on earlier ones, as the two ticked references feed the
    // synthesis and must still be ticked after it. The studies are stored before the selection is
    // made, so they are there when the sheet opens.
    void romansRangeFromTheReader()
    {
        MainWindow &window = *_boot.window;
        BibleStudyStore &store = _boot.window->services()->bibleStudyStore();
        const QString own = ensureRange(store, QStringLiteral("romans"), 8, 28, 30);
        // A one-verse passage lying inside the range. It lets the Topics and Notes tabs show what
        // they gather from a passage that overlaps the range without being equal to it.
        const QString called = ensureRange(store, QStringLiteral("romans"), 8, 28, 28);
        const QString ephesians = ensureRange(store, QStringLiteral("ephesians"), 1, 11, 11);
        const QString jeremiah = ensureRange(store, QStringLiteral("jeremiah"), 29, 11, 11);
        runToEnd(store.addReference(own, ephesians, ReferenceType::parallel));
        runToEnd(store.addReference(own, jeremiah, ReferenceType::support));
        const Topic providence = runToEnd(store.addTopic(QStringLiteral("Providence"), QStringLiteral("#3f7fbf")));
        const Topic calling = runToEnd(store.addTopic(QStringLiteral("Effectual calling"), QStringLiteral("#bf7f3f")));
        // The spread matters for the counts checked later: one topic sits on the three-verse
        // passage, the other on verse 28 alone.
        runToEnd(store.assignTopicToPassage(own, providence.id));
        runToEnd(store.assignTopicToPassage(called, calling.id));
        // The first note belongs to the range's own passage and the second to verse 28, so that
        // the Notes tab has one of each kind to tell apart.
        runToEnd(store.saveOrCreatePassageNote(QStringLiteral("The golden chain: foreknown, predestined, called, "
                                                              "justified, glorified."),
                                               own, QStringLiteral("The golden chain")));
        runToEnd(store.saveOrCreatePassageNote(QStringLiteral("All things, not some things, work together."), called,
                                               QStringLiteral("All things")));

        // The window starts wide because the rail item to tap exists in the desktop layout. It is
        // narrowed only after the Bible tab has been chosen.
        window.resize(1280, 800);
        TabScaffold *scaffold = shownWidgetOf<TabScaffold>(window);
        QTRY_VERIFY(scaffold && scaffold->desktopLayout());
        DesktopRailItem *bible = railItemLabelled(scaffold, QStringLiteral("Bible"));
        QVERIFY(bible);
        tap(bible);
        window.resize(420, 860);
        BibleScreen *landed = readerLandedOn(window, _boot.app->router(), QStringLiteral("romans"), 8, 28);
        QVERIFY(landed);
        BibleScreen &reader = *landed;
        // At 420 pixels the reader must not use its side panel; otherwise the selection would open
        // the inspector and there would be no bottom sheet to measure.
        QVERIFY(!reader.useInspectorPanel());
        selectRange(reader, QStringLiteral("romans"), 8, 28, 30);

        QTRY_VERIFY(shownWidgetOf<RangeSheetBody>(window));
        // The waits below run the event loop, in which the body could be destroyed. A QPointer
        // then turns null, and the repeated QVERIFY(body) fails in place of a read through a
        // dangling pointer.
        QPointer<RangeSheetBody> body = shownWidgetOf<RangeSheetBody>(window);
        QCOMPARE(body->label(), QStringLiteral("Romans 8:28\u201330"));
        QCOMPARE(body->state().tab(), RangeTab::commentaries);
        QTRY_VERIFY_WITH_TIMEOUT(!body->commentaryLoading(), 15000);
        // The end of loading does not by itself prove that anything was built from the answer, so
        // the pager is awaited as well.
        QTRY_VERIFY_WITH_TIMEOUT(body->content()->findChild<CommentaryVoicePager *>(), 15000);
        auto *sheet = shownWidgetOf<ReaderBottomSheet>(window);
        // The factor is polled because the sheet's height moves. QCOMPARE is fuzzy for doubles, so
        // the last step of the movement need not hit 0.55 to the last bit.
        QTRY_COMPARE(sheet->shownHeightFactor(), 0.55);
        QVERIFY(saveRangeSheet(window, *body, QStringLiteral("range-sheet-romans-8-28-30-420x860.png")));


        QVERIFY(body);
        tap(body->tabBar()->button(QStringLiteral("References")));
        // The two cards are the links from the range's passage to Ephesians 1:11 and Jeremiah
        // 29:11.
        QList<ReferenceMatchCard *> cards = body->content()->findChildren<ReferenceMatchCard *>();
        QCOMPARE(cards.size(), 2);
        // Each verse of the range lists its cross-references; one added from any of them links the whole range.
        const auto loadedLists = [&body] {
            // While even one list is loading the result is empty, so a poll for three cannot pass
            // early: with three lists built and one still loading the size is 0 and the wait goes
            // on.
            const QList<CrossReferenceList *> lists = body->content()->findChildren<CrossReferenceList *>();
            return std::ranges::none_of(lists, &CrossReferenceList::isLoading) ? lists : QList<CrossReferenceList *>{};
        };
        QTRY_COMPARE_WITH_TIMEOUT(loadedLists().size(), 3, 15000);
        for (CrossReferenceList *list : loadedLists()) {
            // The same link, from verse 28, is asked of all three lists. The address must name the
            // passage of the whole range, romans_8_28-30, and not the single source verse.
            const QString location = list->connectLocation(
                {.sourceVerse = 28, .targetBook = QStringLiteral("ephesians"), .targetChapter = 1,
                 .targetVerseStart = 11, .targetVerseEnd = 11});
            QVERIFY2(location.contains(QStringLiteral("passageId=romans_8_28-30")), qPrintable(location));
        }
        // This card comes from the list read above. The second one is looked up again after the
        // tick, in case the change of selection has rebuilt the content.
        tap(cards.first()->checkbox());
        QVERIFY(saveRangeSheet(window, *body, QStringLiteral("range-references-420x860.png")));

        // A second tick offers the synthesis, which takes the taller sheet without the header.
        tap(body->content()->findChildren<ReferenceMatchCard *>().last()->checkbox());
        auto *synthesize = body->content()->findChild<AiSynthButton *>(QStringLiteral("RangeReferencesSynthesize"));
        QVERIFY(synthesize);
        tap(synthesize);
        // The synthesis takes the place of the tab's content, so content() itself is cast instead
        // of being searched for a child.
        QPointer<MultiReferenceWeightView> synthesis = qobject_cast<MultiReferenceWeightView *>(body->content());
        QVERIFY(synthesis);
        // The name is made of book, chapter, first verse, mode and number of references. It leaves
        // out the last verse, which is why sourceVerseEnd is checked separately below.
        QCOMPARE(synthesis->objectName(), QStringLiteral("mrw-range:romans:8:28:deep:2"));
        QVERIFY(!body->header());
        QTRY_COMPARE(sheet->shownHeightFactor(), 0.85);
        // If the view is destroyed during the wait, the condition turns true at once and the next
        // line reports the loss. Without the first half the poll would read through a null
        // pointer.
        QTRY_VERIFY_WITH_TIMEOUT(!synthesis || synthesis->result(), 20000);
        QVERIFY(synthesis && !synthesis->error());
        QCOMPARE(synthesis->request().sourceVerseEnd, 30);
        QVERIFY(synthesis->sourceText().contains(QStringLiteral("all things work together for good")));
        QCOMPARE(synthesis->result()->references.size(), 2);
        // A widget can be visible and yet clipped or scrolled away. A region that is not empty
        // shows that part of the graph is really within view for the picture.
        QTRY_VERIFY(!synthesis->hubGraph()->visibleRegion().isEmpty());
        QVERIFY(saveRangeSheet(window, *body, QStringLiteral("range-references-synthesis-420x860.png")));
        tap(synthesis->back());
        // Going back restores the lower height, the header and both ticks, so the synthesis has
        // not used up the selection.
        QTRY_COMPARE(sheet->shownHeightFactor(), 0.55);
        QVERIFY(body->header());
        QCOMPARE(body->state().selectedReferenceIds().size(), 2);

        QVERIFY(body);
        tap(body->tabBar()->button(QStringLiteral("Topics")));
        const QList<RangeTopicChip *> chips = body->content()->findChildren<RangeTopicChip *>();
        QCOMPARE(chips.size(), 2);
        QCOMPARE(chips[0]->topic().id, providence.id);
        // Providence covers verses 28, 29 and 30, hence "×3". The other topic covers verse 28
        // only, and a count of one gets no label.
        QCOMPARE(chips[0]->countLabel(), QStringLiteral("\u00D73"));
        QCOMPARE(chips[1]->countLabel(), QString());
        QVERIFY(saveRangeSheet(window, *body, QStringLiteral("range-topics-420x860.png")));

        QVERIFY(body);
        tap(body->tabBar()->button(QStringLiteral("Notes")));
        QVERIFY(body->tabBar()->strip());
        QVERIFY(body->content()->findChild<NoteInlineEditor *>(QStringLiteral("range-note:romans:8:28-30")));
        const QList<RangeNoteRow *> rows = body->content()->findChildren<RangeNoteRow *>();
        // The range's own note is in the editor above, so the rows hold just the note of verse 28;
        // a second row would mean that the own note is listed twice.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->note().passageId, called);
        QVERIFY(saveRangeSheet(window, *body, QStringLiteral("range-notes-420x860.png")));

        QVERIFY(body);
        // Emptied first, so that the text read below can only come from this tap.
        QGuiApplication::clipboard()->clear();
        tap(rangeAction(*body, QStringLiteral("Copy")));
        // Polled, since the verses may reach the clipboard after the tap has returned. The
        // reference uses an en dash, as the sheet's label does.
        QTRY_VERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("\" - Romans 8:28\u201330")));
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("\"And we know that all things")));
        QTRY_VERIFY(window.findChild<SnackBar *>());
        QCOMPARE(window.findChild<SnackBar *>()->message(), QStringLiteral("Copied Romans 8:28\u201330"));
        tap(body->header()->findChild<TapSurface *>(QStringLiteral("RangeSheetClose")));
        QTRY_VERIFY(!shownWidgetOf<ReaderBottomSheet>(window));
        // Closing the sheet must also end the selection; one left active would carry over into the
        // next test.
        QVERIFY(!reader.wordLayer().hasActiveWordSelection());
    }

    // On the desktop a run across verses shows the range's sheet in the inspector: its label, its tabs
    // and its actions, as the narrow window's sheet does.
    void desktopRangeShowsTheRangeSheetBesideTheText()
    {
        MainWindow &window = *_boot.window;
        window.resize(1280, 800);
        _boot.app->router().go(QStringLiteral("/bible?book=romans&chapter=8&verse=28&translation=kjv"));
        BibleScreen *landed = readerLandedOn(window, _boot.app->router(), QStringLiteral("romans"), 8, 28);
        QVERIFY(landed);
        // The width decides where the range is shown: at 1280 pixels the reader uses the
        // inspector, so the checks below look for the body inside that panel.
        QVERIFY(landed->useInspectorPanel());
        selectRange(*landed, QStringLiteral("romans"), 8, 28, 30);
        QTRY_VERIFY(shownWidgetOf<RangeSheetBody>(window));
        // The panel changes its width when it opens. The picture further down needs its final
        // size.
        QTRY_VERIFY(!landed->inspectorPanel()->isResizing());
        QPointer<RangeSheetBody> body = shownWidgetOf<RangeSheetBody>(window);
        // Being shown is not enough here, as a sheet laid over the window would be shown too.
        // Descent from the panel proves the place.
        QVERIFY(landed->inspectorPanel()->isAncestorOf(body));
        QCOMPARE(body->label(), QStringLiteral("Romans 8:28\u201330"));
        QCOMPARE(body->state().tab(), RangeTab::commentaries);
        QVERIFY(body->tabBar()->button(QStringLiteral("References")));
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-range-romans-8-28-30-1280x800.png")));
        // Copy takes the verses of the run whole.
        QGuiApplication::clipboard()->clear();
        SourceHeaderAction *copy = rangeAction(*body, QStringLiteral("Copy"));
        QVERIFY(copy);
        tap(copy);
        QTRY_VERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("\" - Romans 8:28\u201330")));
        // The phrase stands in verse 29, which holds neither of the two selected words, so its
        // presence shows that the verses between the ends are copied too.
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("firstborn among many brethren")));
        // Calls the callback the body was given for closing, without going through the close
        // button. The body may be gone afterwards, so it is not touched again.
        body->inputs().onClose();
        QTRY_VERIFY(!shownWidgetOf<RangeSheetBody>(window));
        QVERIFY(!landed->wordLayer().hasActiveWordSelection());
    }

    // Under References each verse of John 3:16–18 lists its own cross-references.
    void johnThreeSixteenToEighteenListsEachVerseCrossReferences()
    {
        local::seedSampleCrossReferences(_boot.backend->server());
        MainWindow &window = *_boot.window;
        window.resize(420, 860);
        BibleScreen *reader = readerLandedOn(window, _boot.app->router(), QStringLiteral("john"), 3, 16);
        QVERIFY(reader);
        selectRange(*reader, QStringLiteral("john"), 3, 16, 18);
        QTRY_VERIFY(shownWidgetOf<RangeSheetBody>(window));
        QPointer<RangeSheetBody> body = shownWidgetOf<RangeSheetBody>(window);
        QCOMPARE(body->label(), QStringLiteral("John 3:16\u201318"));
        tap(body->tabBar()->button(QStringLiteral("References")));
        const auto loadedLists = [&body] {
            const QList<CrossReferenceList *> lists = body->content()->findChildren<CrossReferenceList *>();
            return std::ranges::none_of(lists, &CrossReferenceList::isLoading) ? lists : QList<CrossReferenceList *>{};
        };
        // Verses 16, 17 and 18 give three lists.
        QTRY_COMPARE_WITH_TIMEOUT(loadedLists().size(), 3, 15000);
        // The first row of each list in verse order. A list without rows adds an empty string, so
        // the places stay matched to the verses and a failed comparison shows which verse is
        // wrong.
        QStringList firsts;
        for (CrossReferenceList *list : loadedLists())
            firsts << (list->loadedRows().isEmpty() ? QString() : list->loadedRows().first().label());
        QCOMPARE(firsts, (QStringList{"Romans 5:8", "John 12:47", "John 3:36"}));
        // The content may be the scroll area itself or a widget holding one, so both are tried.
        auto *scroll = qobject_cast<QScrollArea *>(body->content());
        if (!scroll)
            scroll = body->content()->findChild<QScrollArea *>();
        // The list's position is mapped into the scrolled widget, because the scroll bar counts in
        // those coordinates. With the list at 200 the bar goes to 168, which leaves 32 pixels for
        // the caption; setValue clamps a result outside the bar's range.
        QVERIFY(scroll);
        // The first verse's caption at the top, its list below it.
        scroll->verticalScrollBar()->setValue(loadedLists().first()->mapTo(scroll->widget(), QPoint()).y() - 32);
        QVERIFY(saveRangeSheet(window, *body, QStringLiteral("range-john-3-16-18-cross-references-420x860.png")));
        body->inputs().onClose();
        QTRY_VERIFY(!shownWidgetOf<ReaderBottomSheet>(window));
    }

    // Shares all 36 verses of the chapter, more than one card takes, so that the trimming and its
    // notice come into play. A recorder stands in for the composer, and the recorded content is
    // then rendered as a card.
    void johnThreeSharedAsACard()
    {
        MainWindow &window = *_boot.window;
        window.resize(420, 860);
        BibleScreen *landed = readerLandedOn(window, _boot.app->router(), QStringLiteral("john"), 3, 1);
        QVERIFY(landed);
        BibleScreen &reader = *landed;
        std::optional<ShareCardContent> shared;
        std::optional<QString> notice;
        // The recorder writes into the two locals above through references, while the services
        // live on with the shared window. It is therefore emptied again before this method ends.
        reader.wordSurfaces().services().openShareComposer = [&shared, &notice](QPointer<QWidget>,
                                                                              const ShareCardContent &content,
                                                                              const std::optional<QString> &trimmed) {
            shared = content;
            notice = trimmed;
        };
        selectRange(reader, QStringLiteral("john"), 3, 1, 36);
        QTRY_VERIFY(shownWidgetOf<RangeSheetBody>(window));
        QPointer<RangeSheetBody> body = shownWidgetOf<RangeSheetBody>(window);
        tap(rangeAction(*body, QStringLiteral("Share")));
        QTRY_VERIFY_WITH_TIMEOUT(shared.has_value(), 10000);
        // Only the beginning is compared, because the last verse depends on how much text fits.
        // The notice must name the same shortened reference, whatever its end is.
        QVERIFY(shared->reference.startsWith(QStringLiteral("John 3:1\u2013")));
        QVERIFY(shared->text.startsWith(QStringLiteral("There was a man of the Pharisees")));
        QCOMPARE(shared->translation, QStringLiteral("KJV"));
        QVERIFY(notice && notice->startsWith(QStringLiteral("Trimmed to fit the card: ") + shared->reference));

        ShareCard card(*shared, {});
        // Both weights are warmed before the render call, so that painting the card does not have
        // to wait for a font or fall back to another.
        warmReadingFont(shareCardFont(card.config().fontId).family, 400);
        warmReadingFont(shareCardFont(card.config().fontId).family, 600);
        const QImage image = renderShareCardImage(card);
        // The image has the card's own size and does not follow the window, which is 420 by 860
        // here.
        QCOMPARE(image.size(), QSize(1080, 1080));
        QVERIFY(image.save(screenShotPath(QStringLiteral("share-range-john-3-1080x1080.png"))));
        reader.wordSurfaces().services().openShareComposer = {};
        body->inputs().onClose();
        QTRY_VERIFY(!shownWidgetOf<ReaderBottomSheet>(window));
    }

private:
    // Holds the backend, the app and the window that the tests share, from boot() in initTestCase
    // to release() in cleanupTestCase.
    CommentaryBootedWindow _boot;
};

// The .moc include must follow the class: a Q_OBJECT class defined in a .cpp file gets its
// meta-object code from there.
LECTORIO_TEST(RangeSheetScreenTest)
#include "range_sheet_screen_test.moc"
