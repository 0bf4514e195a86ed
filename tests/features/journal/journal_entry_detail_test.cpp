// An entry's page: the view its status, kind and lock choose, the lock and
// delete, the interrupted ingest, and the live processing view.

#include "bootstrap/note_editor_hooks.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/journal/application/journal_detail_view.h"
#include "features/journal/application/journal_ingest_progress_store.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"
#include "features/journal/application/journal_tab_controller.h"
#include "features/journal/presentation/widgets/journal_processing_stream_view.h"
#include "features/journal/presentation/widgets/journal_quiz_view.h"
#include "features/journal/presentation/widgets/journal_recording_tabs.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/journal/presentation/widgets/journal_segmented_grid.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "shared/widgets/effects/press_bounce.h"
#include "features/analysis/analysis_samples.h"
#include "features/analysis/application/stored_analysis.h"
#include "features/analysis/presentation/widgets/analysis_orbit_view.h"
#include "features/journal/presentation/widgets/journal_state_views.h"
#include "features/journal/presentation/widgets/journal_summary_panel.h"
#include "features/journal/presentation/widgets/journal_summary_read_view.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "platform/motion_preference.h"
#include "services/study/bible_study_store.h"
#include "services/study/notes/note_document.h"
#include "journal_test_backend.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/note_embeds.h"
#include "support/test_registry.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Makes a route whose page is an empty widget. The tests need the router for its locations and for
// pushing and popping; the real screen is built by DetailRig::open, so nothing has to be drawn by
// the route itself.
RouteEntry detailBlankRoute(const char *path, const char *name)
{
    RouteEntry route;
    route.path = QString::fromLatin1(path);
    route.name = QString::fromLatin1(name);
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    return route;
}

// Builds an entry with a fixed stamp of 2025-03-01T09:00:00Z. Against the real clock such an entry
// is long idle, so a test that wants a processing entry to look fresh must set updatedAt itself,
// as theProcessingViewGrowsWithTheIngest does.
JournalEntry detailEntry(const QString &id, JournalEntryKind kind, const QString &title)
{
    JournalEntry entry = journalEntryAt(id, kind, QStringLiteral("2025-03-01T09:00:00Z"));
    entry.title = title;
    return entry;
}

// A signed-in journal, the page's router at "/journal" and a window to show pages in.
struct DetailRig {
    // The members exist before this body runs, so the store is already built when the sign-in
    // happens. The router can only be made here, once its configuration is filled in.
    DetailRig()
    {
        backend.signIn(QStringLiteral("detail@example.org"));
        Router::Config config;
        // "/journal" is where the tests start and where a delete returns to, "/journal/:id" is
        // what open() pushes, and "/bible" is where "Read in Bible" lands. Their pages are blank,
        // so a test checks the location and not what the route built.
        config.routes = {detailBlankRoute("/journal", "journal"), detailBlankRoute("/journal/:id", "journal-detail"),
                         detailBlankRoute("/bible", "bible")};
        config.initialLocation = QStringLiteral("/journal");
        router = std::make_unique<Router>(config);
        window.resize(420, 860);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        // The window is shown before a page is added, because the tests wait for buttons and tiles
        // to be on screen before tapping them.
        window.show();
    }
    ~DetailRig()
    {
        // Deletes the pages, and any sheet parented straight to the window, while the store,
        // player, studies and router they were given still live. The list from findChildren is a
        // copy, so deleting the widgets doesn't disturb the loop over it.
        qDeleteAll(window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    }
    JournalEntry add(const JournalEntry &entry)
    {
        // Runs the store's task to its end, with a limit of ten seconds, so the entry is there
        // when a page is opened on it. What comes back is the entry as passed in, which lets a
        // test change it and hand it to updateEntry.
        runWithin(store->addEntry(entry), 10s);
        return entry;
    }
    JournalEntryDetailScreen *open(const QString &id)
    {
        // The location is pushed first, so that a page which pops itself has "/journal" beneath it
        // to return to. The router builds only a blank page for this location; the screen made
        // below is separate from it and a pop doesn't delete it.
        router->push(QStringLiteral("/journal/") + id);
        auto *screen = new JournalEntryDetailScreen(id, *router,
                                                    {.journal = *store, .player = player, .editor = {.store = &studies}});
        // Adding the screen to the layout makes the window its parent, and so its owner. A test
        // may still delete the screen early, which also takes it out of the layout.
        window.layout()->addWidget(screen);
        // As the program's page stack does: a layout alone would show it a turn later.
        screen->show();
        return screen;
    }
    // Answers the delete dialog; false when it did not show.
    bool answerDelete(const QString &answer, const QString &title)
    {
        // The dialog may need some turns of the event loop to appear, so this waits up to five
        // seconds for it instead of looking once.
        if (!QTest::qWaitFor([this] { return shownWidgetOf<AlertDialogPanel>(window) != nullptr; }, 5000))
            return false;
        AlertDialogPanel *alert = shownWidgetOf<AlertDialogPanel>(window);
        // Compares the whole wording before pressing anything, so an answer can't go to some other
        // alert. For an entry titled "Recorded" the body has to read: Delete "Recorded"? This
        // can't be undone.
        if (alert->title() != QStringLiteral("Delete entry")
            || alert->body() != QStringLiteral("Delete \"") + title + QStringLiteral("\"? This can't be undone."))
            return false;
        tap(alert->action(answer));
        // Waits until the panel is gone. Otherwise a second call could find the old dialog still
        // closing and tap a button on it.
        return QTest::qWaitFor([this] { return !shownWidgetOf<AlertDialogPanel>(window); }, 5000);
    }

    // The order of these members matters. The player is given the preferences' store and the
    // artwork path, so both are declared before it and outlive it; the window is last and is
    // therefore destroyed first, ahead of what its pages use.
    TempPreferences prefs;
    JournalTestBackend backend;
    std::unique_ptr<JournalStore> store = std::make_unique<JournalStore>();
    BibleStudyStore studies{std::function<QList<Topic>()>{}};
    QTemporaryDir artwork;
    // A fake queue player stands behind the real playback store, so the page gets the store type
    // it expects while no sound is played.
    HymnAudioPlaybackStore player{std::make_unique<FakeAudioQueuePlayer>(), &prefs.store(), artwork.path()};
    std::unique_ptr<Router> router;
    QWidget window;
};

// The sheet of a saved analysis shown over the window, its passage card's "Read in Bible" pressed.
bool readInBibleFromTheMapSheet(QWidget &window)
{
    // The pointer is assigned inside the waiting condition, so the search that ends the wait also
    // delivers the sheet. The same form is used for the card below.
    QWidget *sheet = nullptr;
    if (!QTest::qWaitFor([&] { return (sheet = window.findChild<QWidget *>(QStringLiteral("stored-analysis-sheet"))); },
                         5000))
        return false;
    auto *view = sheet->findChild<AnalysisOrbitView *>();
    if (!view || !view->panel())
        return false;
    // Focusing the node "p:target" through the controller takes the place of a tap on the map,
    // whose node positions the test would otherwise have to know.
    view->panel()->controller().focus(QStringLiteral("p:target"));
    AnalysisOrbitCard *card = nullptr;
    // Two things must hold before the tap: the panel's current card is an AnalysisOrbitCard, and
    // that card has its action button. Until both do, the condition gives null or false and the
    // wait goes on, for up to five seconds.
    if (!QTest::qWaitFor([&] { return (card = qobject_cast<AnalysisOrbitCard *>(view->panel()->card())) && card->action(); },
                         5000))
        return false;
    // True means only that the button was tapped. The caller has to wait for the new location, and
    // for the sheet to go if it means to open another.
    tap(card->action());
    return true;
}

// Reads the status lines off the widgets themselves. The rows' texts are gathered first and the
// tallies after them, so a tally, when there is one, is at the end whatever its place on screen; a
// check below relies on this by reading the last text.
QStringList shownStatusTexts(JournalProcessingStreamView &view)
{
    QStringList texts;
    for (JournalIngestStatusRow *row : view.findChildren<JournalIngestStatusRow *>())
        texts << row->shownTexts();
    for (JournalReferenceTally *tally : view.findChildren<JournalReferenceTally *>())
        texts << tally->text();
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name. The first two tests work on plain entries; the others build a DetailRig of
// their own, so stored entries and locations don't pass from one to the next. MotionPreference and
// JournalIngestProgressStore are single instances shared by the whole process.
class JournalEntryDetailTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The enums travel as int and are cast back in the test. The values of a row must follow the
    // order and the types of the columns, since they are streamed by position.
    void theViewFollowsStatusKindAndLock_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("idleMinutes");
        QTest::addColumn<int>("view");
        const int note = int(JournalEntryKind::note);
        const int video = int(JournalEntryKind::youtube);
        const int drawing = int(JournalEntryKind::drawing);
        const int ready = int(JournalIngestStatus::ready);
        const int processing = int(JournalIngestStatus::processing);
        QTest::newRow("failed") << video << int(JournalIngestStatus::failed) << "https://youtu.be/a" << false << false
                                << false << 0 << int(JournalDetailView::failed);
        QTest::newRow("rejected") << video << int(JournalIngestStatus::rejected) << "" << false << false << false << 0
                                  << int(JournalDetailView::rejected);
        // An ingest running here counts for more than the idle time: after 30 idle minutes the
        // view is still the progress.
        QTest::newRow("running ingest") << video << processing << "https://youtu.be/a" << false << false << true << 30
                                        << int(JournalDetailView::processing);
        // With no ingest running here, the time since the last update decides: one minute still
        // counts as processing, three minutes as interrupted. The limit lies somewhere between,
        // and these rows don't fix where.
        QTest::newRow("just started elsewhere") << video << processing << "https://youtu.be/a" << false << false << false
                                                << 1 << int(JournalDetailView::processing);
        QTest::newRow("left processing") << video << processing << "https://youtu.be/a" << false << false << false << 3
                                         << int(JournalDetailView::interrupted);
        QTest::newRow("locked") << note << ready << "" << true << false << false << 0 << int(JournalDetailView::locked);
        QTest::newRow("unlocked") << note << ready << "" << true << true << false << 0 << int(JournalDetailView::summary);
        // The lock comes before the status. A locked entry that failed shows the lock, so the page
        // doesn't reveal what became of it until it is unlocked.
        QTest::newRow("locked and failed") << video << int(JournalIngestStatus::failed) << "" << true << false << false << 0
                                           << int(JournalDetailView::locked);
        QTest::newRow("drawing") << drawing << ready << "/tmp/d.png" << false << false << false << 0
                                 << int(JournalDetailView::drawing);
        // A drawing whose source is empty has no picture to show and falls back to the summary.
        QTest::newRow("drawing without file") << drawing << ready << "" << false << false << false << 0
                                              << int(JournalDetailView::summary);
        // A ready video needs a transcript or a passage among its references to get the tabs; a
        // link by itself leaves it on the summary. The next two rows add one of the two at a time,
        // to show that either is enough.
        QTest::newRow("ready video, nothing else") << video << ready << "https://youtu.be/a" << false << false << false
                                                   << 0 << int(JournalDetailView::summary);
        QTest::newRow("ready video with a transcript") << video << ready << "https://youtu.be/a#transcript" << false
                                                       << false << false << 0 << int(JournalDetailView::tabs);
        QTest::newRow("ready video with a passage") << video << ready << "https://youtu.be/a#passage" << false << false
                                                    << false << 0 << int(JournalDetailView::tabs);
        QTest::newRow("recorded with a transcript") << int(JournalEntryKind::recordAudio) << ready << "#transcript"
                                                    << false << false << false << 0 << int(JournalDetailView::tabs);
        // The kind matters as well as the transcript: the same text that gives a recording its
        // tabs leaves a note on the summary.
        QTest::newRow("note with a transcript") << note << ready << "#transcript" << false << false << false << 0
                                                << int(JournalDetailView::summary);
        QTest::newRow("locked sermon") << video << ready << "https://youtu.be/a#transcript" << true << false << false << 0
                                       << int(JournalDetailView::locked);
    }

    void theViewFollowsStatusKindAndLock()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QString, source);
        QFETCH(bool, locked);
        QFETCH(bool, unlocked);
        QFETCH(bool, running);
        QFETCH(int, idleMinutes);
        QFETCH(int, view);
        JournalEntry entry = detailEntry(QStringLiteral("journal-1"), JournalEntryKind(kind), QStringLiteral("Entry"));
        entry.status = JournalIngestStatus(status);
        // "#transcript" and "#passage" give the entry a transcript or a passage of its references.
        if (source.endsWith(QLatin1String("#transcript")))
            entry.transcript = QStringLiteral("  In the beginning was the Word.  ");
        if (source.endsWith(QLatin1String("#passage")))
            entry.references = QStringLiteral("{\"mainText\":\"John 3:16\",\"items\":[{\"ref\":\"John 3:16\"}]}");
        source = source.section(QLatin1Char('#'), 0, 0);
        entry.sourceUrl = source;
        entry.locked = locked;
        // Counts the present from the entry's own update time, so the result doesn't depend on the
        // clock. Three idle minutes are 3 * 60'000'000 = 180'000'000 microseconds after updatedAt.
        const MicroDateTime now{entry.updatedAt.epochMicros + qint64(idleMinutes) * 60'000'000, true};
        QCOMPARE(int(chooseJournalDetailView(entry, {.unlocked = unlocked, .ingestRunning = running, .now = now})), view);
        // With no entry the answer is notFound, even when the visit counts as unlocked.
        QCOMPARE(chooseJournalDetailView(std::nullopt, {.unlocked = true}), JournalDetailView::notFound);
    }

    void onlyEntriesWithoutATranscriptTabOfferTheTranscript()
    {
        // The same note is taken through three states: without a transcript nothing is offered,
        // with one it is, and while the note is processing it is withheld again although the text
        // is still there.
        JournalEntry note = detailEntry(QStringLiteral("journal-1"), JournalEntryKind::note, QStringLiteral("Note"));
        QVERIFY(!journalEntryOffersTranscript(note));
        note.transcript = QStringLiteral("In the beginning");
        QVERIFY(journalEntryOffersTranscript(note));
        note.status = JournalIngestStatus::processing;
        QVERIFY(!journalEntryOffersTranscript(note));
        // A recording with a transcript shows it on a tab, so the separate action would be a
        // second way to the same text.
        JournalEntry recorded = detailEntry(QStringLiteral("journal-2"), JournalEntryKind::recordAudio, QStringLiteral("R"));
        recorded.transcript = QStringLiteral("In the beginning");
        QVERIFY(!journalEntryOffersTranscript(recorded));
        // Being a recording isn't enough to have audio; the entry also needs a source that says
        // where the file is.
        QVERIFY(!journalEntryHasAudio(recorded));
        recorded.sourceUrl = QStringLiteral("user/journal-2.m4a");
        QVERIFY(journalEntryHasAudio(recorded));
    }

    // A saved analysis in the notes opens its word map, from the read view and
    // from the editor alike; "Read in Bible" on it leaves for the reader.
    void anAnalysisEmbedOpensItsMapAndReadsInTheBible()
    {
        // Set before the rig is made, so that the page and the sheets opened from it start out
        // with animations off.
        MotionPreference::instance().setAnimationsDisabled(true);
        DetailRig rig;
        // The analysis goes from John 3:14 to Numbers 21:9. The second passage is the one "Read in
        // Bible" must open, which is why both location checks below expect numbers, chapter 21,
        // verse 9.
        const StoredAnalysis reference{StoredAnalysisKind::reference, "kjv", john314(), {numbers219()},
                                       serpentWeight().toJson(), {}};
        const NoteBlock block = reference.toBlock(QStringLiteral("Reference weight \u00B7 John 3:14 \u22EF Num 21:9"),
                                                  QStringLiteral("The lifted serpent."));
        JournalEntry entry = detailEntry(QStringLiteral("journal-map"), JournalEntryKind::note, QStringLiteral("Lifted up"));
        // The analysis is stored as a block of the note's own content, after a line of text. It is
        // the only embed here, so the searches below can take the first card or embed they find.
        entry.content = NoteDocument{{NoteBlock::textBlock(QStringLiteral("The serpent and the cross.")), block}}.encode();
        rig.add(entry);
        JournalEntryDetailScreen *screen = rig.open(entry.id);
        // A ready, unlocked note gets the summary view, whose content is this panel. It has to
        // open for reading, since the first half of the test taps the card of the read view.
        auto *panel = qobject_cast<JournalSummaryPanel *>(screen->content());
        QVERIFY(panel && !panel->isEditing());
        JournalReadEmbedCard *card = panel->readView()->findChild<JournalReadEmbedCard *>();
        QVERIFY(card && card->block().source == NoteEmbedSource::analysis);
        // The card exists before it is laid out and visible, and a tap needs it on screen.
        QTRY_VERIFY(card->isVisible());
        tap(card);
        QVERIFY(readInBibleFromTheMapSheet(rig.window));
        // Only the start of the location is compared, so more query parameters may follow the
        // verse.
        QTRY_VERIFY(rig.router->location().startsWith(QStringLiteral("/bible?book=numbers&chapter=21&verse=9")));
        // The sheet must be gone before the second half, because the helper finds it by its object
        // name and would otherwise take this one for the one the editor opens.
        QTRY_VERIFY(!rig.window.findChild<QWidget *>(QStringLiteral("stored-analysis-sheet")));

        // Editing, the note's own card opens the same map, which knows the way to the Bible: the boot hands
        // the study detail's map to the note editor.
        attachNoteEditorHooks();
        // Returns to the entry's location, so that the wait for "/bible" at the end can't be met
        // by the location left over from the first half. The screen itself is still the same
        // widget, and so is its panel.
        rig.router->go(QStringLiteral("/journal/") + entry.id);
        panel->setEditing(true);
        // The editor may not exist as soon as editing is switched on, so it is waited for before
        // its text edit is taken.
        QTRY_VERIFY(panel->editor());
        NoteTextEdit *edit = panel->editor()->textEdit();
        std::optional<QRectF> space;
        // The embed has a rectangle only once the document has been laid out, so the search is
        // repeated until it gives one.
        QTRY_VERIFY((space = firstEmbedRect(*edit)));
        // The click goes to the viewport, because that is the widget which receives the mouse
        // events of a scrolling text edit.
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, space->center().toPoint());
        QVERIFY(readInBibleFromTheMapSheet(rig.window));
        QTRY_VERIFY(rig.router->location().startsWith(QStringLiteral("/bible?book=numbers&chapter=21&verse=9")));
    }

    // A sermon with a transcript opens on its four tabs; the store's changes reach every page.
    void aSermonOpensOnItsFourTabs()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        DetailRig rig;
        JournalEntry sermon = detailEntry(QStringLiteral("journal-tabs"), JournalEntryKind::youtube, QStringLiteral("Grace"));
        sermon.sourceUrl = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
        sermon.content = NoteDocument{{NoteBlock::textBlock(QStringLiteral("Grace goes before us."))}}.encode();
        rig.add(sermon);
        JournalEntryDetailScreen *screen = rig.open(sermon.id);
        // With a link and notes but neither transcript nor references, the sermon starts on the
        // plain summary and no tabs exist yet.
        QCOMPARE(screen->view(), JournalDetailView::summary);
        QVERIFY(!screen->recordingTabs());

        // The transcript arrives (a synchronisation): the page passes to the tabs, on the summary.
        sermon.transcript = QStringLiteral("Grace goes before us. Grace carries us home.");
        // John 3:16 is both the main text and the first item. It still makes one tile, so the
        // count checked below is two and not three.
        sermon.references = QStringLiteral("{\"mainText\":\"John 3:16\",\"items\":[{\"ref\":\"John 3:16\"},"
                                           "{\"ref\":\"Romans 8:28\",\"type\":\"turn_to\"}]}");
        runWithin(rig.store->updateEntry(sermon), 10s);
        // There is no waiting here: once the update has run to its end, the open page must already
        // have changed its view.
        QCOMPARE(screen->view(), JournalDetailView::tabs);
        JournalRecordingTabs *tabs = screen->recordingTabs();
        QVERIFY(tabs && tabs->grid());
        // The tabs are addressed by index: 0 is the summary, 2 the references and 3 the quiz, as
        // the checks below show.
        QCOMPARE(tabs->controller().index(), 0);
        QCOMPARE(tabs->currentPage(), screen->summaryPanel());
        QVERIFY(screen->summaryPanel() && screen->transcriptView() && screen->referencesView() && screen->quizView());
        QCOMPARE(screen->summaryPanel()->objectName(), QStringLiteral("journal-summary-journal-tabs"));
        // The transcript has a page of its own among the tabs, so the header must not offer it a
        // second time.
        QVERIFY(!screen->transcriptAction());
        QCOMPARE(screen->referencesView()->tiles().size(), 2);
        // A video entry has no recording to hand the references. They are on their own tab: the user opens it first.
        QVERIFY(isShown(tabs->grid()->tile(2)->bounce()));
        tap(tabs->grid()->tile(2)->bounce());
        QTRY_COMPARE(tabs->currentPage(), screen->referencesView());
        // Being the current page doesn't yet mean that its tiles are on screen, and a tap sent
        // earlier could miss.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(screen->referencesView()->tiles()[1]), 15000);
        tap(screen->referencesView()->tiles()[1]);
        QVERIFY(!screen->referencesView()->tiles()[1]->chipLabels().contains(QStringLiteral("Listen from here")));
        QVERIFY(screen->referencesView()->tiles()[1]->chipLabels().contains(QStringLiteral("Reference Weight")));

        tap(tabs->grid()->tile(3)->bounce());
        QCOMPARE(tabs->currentPage(), screen->quizView());
        // Without a stored quiz the page shows a message in place of a player.
        QCOMPARE(screen->quizView()->messageTitle(), QStringLiteral("Quiz yourself"));

        // A quiz stored meanwhile shows in the same tabs, which keep their place.
        JournalQuiz quiz;
        // The answer is an index into the options, so 0 stands for "Grace".
        quiz.questions.append({.question = QStringLiteral("Who goes before us?"),
                               .options = {QStringLiteral("Grace"), QStringLiteral("Law")}, .answer = 0});
        sermon.quiz = quiz.encode();
        runWithin(rig.store->updateEntry(sermon), 10s);
        // Comparing the pointers shows that the tabs were updated in place. Had they been rebuilt,
        // the index would have gone back to the start, and a reader would be thrown off the quiz
        // page whenever the store changed.
        QCOMPARE(screen->recordingTabs(), tabs);
        QCOMPARE(tabs->controller().index(), 3);
        QVERIFY(screen->quizView()->player());
        // An update that only adds a quiz must leave the other pages filled: still two reference
        // tiles, and a transcript with its body.
        QCOMPARE(screen->referencesView()->tiles().size(), 2);
        QVERIFY(screen->transcriptView()->body());
    }

    void aMissingEntryShowsOnlyNotFound()
    {
        DetailRig rig;
        // An empty id and an id the store doesn't know are treated alike: the page has no header
        // and shows the not-found view as its content.
        for (const QString &id : {QString(), QStringLiteral("journal-404")}) {
            JournalEntryDetailScreen *screen = rig.open(id);
            QCOMPARE(screen->view(), JournalDetailView::notFound);
            QVERIFY(!screen->header());
            QVERIFY(qobject_cast<JournalNotFoundView *>(screen->content()));
            delete screen;
        }
    }

    void aLockedEntryUnlocksForOneVisit()
    {
        DetailRig rig;
        // The entry has a title, a transcript and notes, so there is something to hold back in
        // each place where the locked page could show it.
        JournalEntry note = detailEntry(QStringLiteral("journal-1"), JournalEntryKind::note, QStringLiteral("Grace, in private"));
        note.locked = true;
        note.transcript = QStringLiteral("A spoken prayer");
        note.content = NoteDocument{{NoteBlock::textBlock(QStringLiteral("Kept close"))}}.encode();
        rig.add(note);
        JournalEntryDetailScreen *screen = rig.open(note.id);
        // The header says "Locked" in place of the title, which could itself give away what the
        // entry is about.
        QCOMPARE(screen->headerTitle(), QStringLiteral("Locked"));
        QVERIFY(!screen->transcriptAction());
        auto *locked = qobject_cast<JournalLockedView *>(screen->content());
        QVERIFY(locked);
        // Waits for the button to be on screen, since the page was opened only a moment ago and a
        // tap needs it visible.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(locked->unlockButton()), 15000);
        tap(locked->unlockButton());
        QTRY_COMPARE(screen->view(), JournalDetailView::summary);
        QCOMPARE(screen->headerTitle(), QStringLiteral("Grace, in private"));
        QVERIFY(screen->transcriptAction());
        QVERIFY(screen->summaryPanel() && screen->summaryPanel()->readView());
        // The notes read after the unlock are the stored ones; while locked, the content was a
        // JournalLockedView instead of the summary panel.
        QCOMPARE(screen->summaryPanel()->readView()->items().first().text(), QStringLiteral("Kept close"));

        // The transcript sheet holds the whole transcript as selectable text.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(screen->transcriptAction()), 15000);
        tap(screen->transcriptAction());
        QTRY_VERIFY(rig.window.findChild<QPlainTextEdit *>(QStringLiteral("journal-transcript-text")));
        // The waiting macro only reports that the widget was found, so it is looked up again to
        // get the pointer.
        auto *text = rig.window.findChild<QPlainTextEdit *>(QStringLiteral("journal-transcript-text"));
        QCOMPARE(text->toPlainText(), QStringLiteral("A spoken prayer"));
        QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
        QTest::keyClick(text, Qt::Key_Escape);
        QTRY_VERIFY(!rig.window.findChild<QPlainTextEdit *>(QStringLiteral("journal-transcript-text")));

        // Leaving and coming back asks again.
        delete screen;
        // Undoes the push made by open(), so that the second visit starts from "/journal" like the
        // first.
        rig.router->pop();
        screen = rig.open(note.id);
        // The entry in the store was not changed by the unlock. The permission belonged to the
        // deleted screen, so a new screen on the same id starts locked.
        QCOMPARE(screen->view(), JournalDetailView::locked);
        QCOMPARE(screen->headerTitle(), QStringLiteral("Locked"));
    }

    void refusedAndInterruptedEntriesOfferWhatTheirSourceAllows()
    {
        DetailRig rig;
        // A refused upload with no source has nothing to process again, so Delete is the only
        // action. No reason was stored either, so the message is the general fallback text.
        JournalEntry refused = detailEntry(QStringLiteral("journal-1"), JournalEntryKind::uploadAudio, QStringLiteral("Talk"));
        refused.status = JournalIngestStatus::rejected;
        rig.add(refused);
        JournalEntryDetailScreen *screen = rig.open(refused.id);
        auto *message = qobject_cast<JournalMessageView *>(screen->content());
        QVERIFY(message);
        QCOMPARE(message->actions(), QStringList{"Delete"});
        QCOMPARE(message->message(), kJournalRejectedFallback);

        // Now the entry has a link that can be fetched again, which adds Retry ahead of Delete,
        // and a stored reason, which replaces the fallback.
        refused.sourceUrl = QStringLiteral("https://youtu.be/zzzzzzzzzzz");
        refused.kind = JournalEntryKind::youtube;
        refused.moderationReason = QStringLiteral("A cooking show.");
        runWithin(rig.store->updateEntry(refused), 10s);
        // The content is asked for again after the update, because the page may have replaced the
        // widget the old pointer referred to.
        message = qobject_cast<JournalMessageView *>(screen->content());
        QVERIFY(message);
        QCOMPARE(message->actions(), (QStringList{"Retry", "Delete"}));
        QCOMPARE(message->message(), QStringLiteral("A cooking show."));

        // Left processing by an earlier run: explained, and its status kept.
        JournalEntry stale = refused;
        stale.status = JournalIngestStatus::processing;
        // Five minutes back is more than the three that already count as interrupted in the table
        // above, and no ingest is running for this entry.
        stale.updatedAt = MicroDateTime{MicroDateTime::now().epochMicros - 5 * 60'000'000LL, true};
        runWithin(rig.store->updateEntry(stale), 10s);
        QCOMPARE(screen->view(), JournalDetailView::interrupted);
        message = qobject_cast<JournalMessageView *>(screen->content());
        QVERIFY(message);
        QCOMPARE(message->message(), QStringLiteral("This entry stopped processing before it finished."));
        QCOMPARE(message->actions(), (QStringList{"Retry", "Delete"}));
        // Interrupted is only how the page shows the entry. Opening it must not write a new status
        // to the store.
        QCOMPARE(rig.store->byId(stale.id)->status, JournalIngestStatus::processing);

        // Retry passes back to the progress, then to what the ingest ends with.
        QList<JournalDetailView> seen;
        // Notes the page's view at each change of the store, since the progress may be over before
        // the test could look for it. Qt calls slots in the order they were connected, and this
        // one is connected after the page was opened. With the screen as context, the connection
        // ends when the screen is deleted.
        QObject::connect(rig.store.get(), &JournalStore::changed, screen, [&seen, screen] { seen.append(screen->view()); });
        QTRY_VERIFY_WITH_TIMEOUT(isShown(message->button(QStringLiteral("Retry"))), 15000);
        tap(message->button(QStringLiteral("Retry")));
        // The status is processing both before the tap and during the retry, so the wait is for it
        // to become anything else.
        QTRY_VERIFY_WITH_TIMEOUT(rig.store->byId(stale.id)->status != JournalIngestStatus::processing, 20000);
        QVERIFY(seen.contains(JournalDetailView::processing));
        // Which result the ingest reaches is left open. What counts is that the progress was seen
        // on the way, that the last view noted is the one still shown, and that the entry isn't
        // interrupted again.
        QCOMPARE(seen.constLast(), screen->view());
        QVERIFY(screen->view() != JournalDetailView::interrupted);
    }

    void deleteAsksAndPopsThePage()
    {
        DetailRig rig;
        JournalEntry failed = detailEntry(QStringLiteral("journal-1"), JournalEntryKind::recordAudio, QStringLiteral("Recorded"));
        failed.status = JournalIngestStatus::failed;
        rig.add(failed);
        JournalEntryDetailScreen *screen = rig.open(failed.id);
        auto *message = qobject_cast<JournalMessageView *>(screen->content());
        QVERIFY(message);
        QVERIFY(message->actions().contains(QStringLiteral("Delete")));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(message->button(QStringLiteral("Delete"))), 15000);
        tap(message->button(QStringLiteral("Delete")));
        // Cancel must leave both the entry and the location as they were; only then does the same
        // button start the real delete.
        QVERIFY(rig.answerDelete(QStringLiteral("Cancel"), failed.title));
        QVERIFY(rig.store->byId(failed.id));
        QCOMPARE(rig.router->location(), QStringLiteral("/journal/journal-1"));

        QTRY_VERIFY_WITH_TIMEOUT(isShown(message->button(QStringLiteral("Delete"))), 15000);
        tap(message->button(QStringLiteral("Delete")));
        QVERIFY(rig.answerDelete(QStringLiteral("Delete"), failed.title));
        // The delete and the pop may take some turns of the event loop, so the location is waited
        // for. Once it is back at "/journal", the entry must be gone from the store.
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/journal"));
        QVERIFY(!rig.store->byId(failed.id));
        // The screen is still alive because the window owns it and the router popped only its
        // blank page. With its entry deleted, it has to cope by showing notFound.
        QCOMPARE(screen->view(), JournalDetailView::notFound);
    }

    void theProcessingViewGrowsWithTheIngest()
    {
        DetailRig rig;
        JournalEntry sermon = detailEntry(QStringLiteral("journal-7"), JournalEntryKind::youtube, QStringLiteral("Sermon"));
        sermon.status = JournalIngestStatus::processing;
        // The time has to be fresh. No ingest runs in this test, so with the fixed date of
        // detailEntry the page would take the entry for an interrupted one.
        sermon.updatedAt = MicroDateTime::now();
        rig.add(sermon);
        // Progress is kept in a process-wide store by entry id, not in the journal. What is put
        // there would outlast this test, so both ids used here are cleared again.
        JournalIngestProgressStore &progress = JournalIngestProgressStore::instance();
        JournalEntryDetailScreen *screen = rig.open(sermon.id);
        QCOMPARE(screen->view(), JournalDetailView::processing);
        auto *stream = qobject_cast<JournalProcessingStreamView *>(screen->content());
        QVERIFY(stream);
        // Before the first report the stream has no progress to show and holds a
        // JournalProcessingView in its place.
        QVERIFY(!stream->shownProgress());
        QVERIFY(stream->findChild<JournalProcessingView *>());

        JournalIngestProgress step{.phase = JournalIngestPhase::transcript, .source = QStringLiteral("youtube"),
                                   .transcriptPreview = QStringLiteral("For God so loved the world")};
        progress.update(sermon.id, step);
        // The gap is 18 at this first step, which has a preview but no title, and 26 further down,
        // when the counts and a title have arrived. It is optional, so "no gap" can be told apart
        // from a gap of zero.
        QCOMPARE(stream->previewGap(), std::optional<int>(18));
        // Counts that haven't been set leave no line behind, so the label of the phase stands
        // alone.
        QCOMPARE(shownStatusTexts(*stream), QStringList{step.label()});
        step.transcriptWords = 412;
        // One reference must read in the singular; raising the count to two below checks the
        // plural.
        step.referenceCount = 1;
        progress.update(sermon.id, step);
        QCOMPARE(shownStatusTexts(*stream),
                 (QStringList{step.label(), "412 words transcribed", "1 Scripture reference found"}));
        step.referenceCount = 2;
        step.title = QStringLiteral("The Love of God");
        // The whole step is sent again each time with the fields filled so far, so the earlier
        // values stay in it while the title and count change.
        progress.update(sermon.id, step);
        QCOMPARE(shownStatusTexts(*stream).constLast(), QStringLiteral("2 Scripture references found"));
        QCOMPARE(stream->previewGap(), std::optional<int>(26));

        // Another entry's progress changes nothing here.
        const int builds = stream->builds();
        // The copy differs from the shown step in its title, so a stream that listened to the
        // wrong id would give itself away both by another build and by the title "Elsewhere".
        progress.update(QStringLiteral("journal-other"), step.copyWith({.title = QStringLiteral("Elsewhere")}));
        QCOMPARE(stream->builds(), builds);
        QCOMPARE(stream->shownProgress()->title, QStringLiteral("The Love of God"));
        progress.clear(QStringLiteral("journal-other"));

        // The ingest ends: the page passes on to the summary.
        progress.clear(sermon.id);
        // Clearing the progress empties the stream, but the page passes on only when the stored
        // status changes below. After that update the stream pointer must not be used, as the page
        // has moved to other content.
        QVERIFY(!stream->shownProgress());
        JournalEntry done = sermon;
        done.status = JournalIngestStatus::ready;
        done.content = NoteDocument{{NoteBlock::textBlock(QStringLiteral("The Love of God"))}}.encode();
        runWithin(rig.store->updateEntry(done), 10s);
        QCOMPARE(screen->view(), JournalDetailView::summary);
        QVERIFY(screen->summaryPanel());
        // A finished ingest opens for reading, not in the editor.
        QVERIFY(!screen->summaryPanel()->isEditing());
    }
};

// Registers the class with the test runner. The .moc include that follows is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
LECTORIO_TEST(JournalEntryDetailTest)
#include "journal_entry_detail_test.moc"
