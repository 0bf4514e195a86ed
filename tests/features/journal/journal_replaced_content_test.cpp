// What an entry's page builds again while it is on screen, at a change of the
// store or at a press (the tabs when a transcript arrives, the header, the
// failed message, the quiz, the references, the transcript, the notes): the
// new controls can be pressed the turn they arrive, and the keys stay on the
// control at the place the user had them.

#include "features/analysis/analysis_samples.h"
#include "features/analysis/application/stored_analysis.h"
#include "features/journal/application/journal_ingest_progress_store.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/domain/journal_quiz.h"
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"
#include "features/journal/presentation/widgets/journal_cited_rows.h"
#include "features/journal/presentation/widgets/journal_processing_stream_view.h"
#include "features/journal/presentation/widgets/journal_quiz_view.h"
#include "features/journal/presentation/widgets/journal_reader_scroll.h"
#include "features/journal/presentation/widgets/journal_recording_tabs.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/journal/presentation/widgets/journal_segmented_grid.h"
#include "features/journal/presentation/widgets/journal_state_views.h"
#include "features/journal/presentation/widgets/journal_summary_panel.h"
#include "features/journal/presentation/widgets/journal_summary_read_view.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "journal_test_backend.h"
#include "platform/motion_preference.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/notes/note_document.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/layout/page_header.h"
#include "support/fake_audio_queue_player.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The sample entries share this id, so storing a changed sample replaces the one on screen, and
// progress reported under it reaches the same entry.
const QString kEntryId = QStringLiteral("journal-replaced");

// The router needs a page for the locations it is sent to, but what it builds is never looked at:
// PageRig::open puts the real page into the window by hand.
RouteEntry blankRoute(const char *path, const char *name)
{
    RouteEntry route;
    route.path = QString::fromLatin1(path);
    route.name = QString::fromLatin1(name);
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    return route;
}

// A signed-in journal and a shown window holding one entry's page.
struct PageRig {
    PageRig()
    {
        backend.signIn(QStringLiteral("replaced@example.org"));
        Router::Config config;
        config.routes = {blankRoute("/journal", "journal"), blankRoute("/journal/:id", "journal-detail")};
        config.initialLocation = QStringLiteral("/journal");
        router = std::make_unique<Router>(config);
        window.resize(420, 860);
        // The layout belongs to the window, which it is installed on; open() adds the page to it.
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.show();
        window.activateWindow();
        // The counters let a step wait for a store to speak: it notes the count before its write
        // and waits for a higher one. With the window as context, the connections end when the
        // window does.
        QObject::connect(store.get(), &JournalStore::changed, &window, [this] { ++storeChanges; });
        QObject::connect(&studies, &BibleStudyStore::changed, &window, [this] { ++studyChanges; });
    }
    ~PageRig()
    {
        // The page goes first, while the stores and the router it was given still exist and before
        // the progress is cleared, so that the clearing finds no page to rebuild. After this,
        // screen tells no more than that a page was opened and must not be followed.
        qDeleteAll(window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        if (screen)
            JournalIngestProgressStore::instance().clear(kEntryId);
    }
    // Puts the entry into the journal and waits for that to finish before the page is built, so
    // that the page has something to find under the id. Meant for one call per rig: a second would
    // add another page below the first, and screen would point to the newer.
    JournalEntryDetailScreen *open(const JournalEntry &entry)
    {
        runWithin(store->addEntry(entry), 10s);
        router->push(QStringLiteral("/journal/") + entry.id);
        screen = new JournalEntryDetailScreen(entry.id, *router, {.journal = *store, .player = player,
                                                                  .editor = {.store = &studies}});
        window.layout()->addWidget(screen);
        return screen;
    }

    // The order of the members matters. The player is built from the preferences and the artwork
    // folder, so both stand above it; the window stands below the stores, the player and the
    // router, and so is destroyed before them.
    TempPreferences prefs;
    JournalTestBackend backend;
    std::unique_ptr<JournalStore> store = std::make_unique<JournalStore>();
    BibleStudyStore studies{std::function<QList<Topic>()>{}};
    QTemporaryDir artwork;
    HymnAudioPlaybackStore player{std::make_unique<FakeAudioQueuePlayer>(), &prefs.store(), artwork.path()};
    std::unique_ptr<Router> router;
    QWidget window;
    JournalEntryDetailScreen *screen = nullptr;
    int storeChanges = 0;
    int studyChanges = 0;
    // The writes a change started, finished once its turn is checked.
    std::vector<QCoro::Task<>> writes;
};

// Two passages and one citation. The steps lean on the places: Romans 8:28 is the tile at 1, the
// one given the keys, and the citation is there for the theologians section to list.
QString twoReferences()
{
    return QStringLiteral("{\"mainText\":\"John 3:16\",\"items\":[{\"ref\":\"John 3:16\"},"
                          "{\"ref\":\"Romans 8:28\",\"type\":\"turn_to\"}],"
                          "\"citations\":[{\"author\":\"Augustine\",\"work\":\"Confessions\",\"kind\":\"book\"}]}");
}

// The base the other samples are copied from. Transcript and references are added by
// sermonWithTabs and the quiz by sermonWithQuiz, so that two samples differ in just what a step
// means to change.
JournalEntry sermon()
{
    JournalEntry entry = journalEntryAt(kEntryId, JournalEntryKind::youtube,
                                        QStringLiteral("2025-03-01T09:00:00Z"));
    entry.title = QStringLiteral("Grace");
    entry.sourceUrl = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
    entry.content = NoteDocument{{NoteBlock::textBlock(QStringLiteral("Grace goes before us."))}}.encode();
    return entry;
}

JournalEntry sermonWithTabs()
{
    JournalEntry entry = sermon();
    entry.transcript = QStringLiteral("Grace goes before us.\n\nGrace carries us home.");
    entry.references = twoReferences();
    return entry;
}

// The answer is an index into the options, 0 being the first. Two questions are needed, since
// nextQuestion goes on from the first to another.
QString quizOfTwo()
{
    JournalQuiz quiz;
    quiz.questions.append({.question = QStringLiteral("Who goes before us?"),
                           .options = {QStringLiteral("Grace"), QStringLiteral("Law"), QStringLiteral("Fear")},
                           .answer = 0});
    quiz.questions.append({.question = QStringLiteral("Who carries us home?"),
                           .options = {QStringLiteral("Grace"), QStringLiteral("Works"), QStringLiteral("Luck")},
                           .answer = 0});
    return quiz.encode();
}

// The analysis is the same at each call and the note is the one thing that varies, so two blocks
// made here differ in their note and nothing else.
NoteBlock analysisBlock(const QString &note)
{
    const StoredAnalysis reference{StoredAnalysisKind::reference, "kjv", john314(), {numbers219()},
                                   serpentWeight().toJson(), {}};
    return reference.toBlock(QStringLiteral("Reference weight \u00B7 John 3:14 \u22EF Num 21:9"), note);
}

// Searches the whole tree below the owner, not just its direct children. A missing owner gives an
// empty list, which checkShown reports as a failure, so callers can pass a view that may not be
// there.
template <typename Widget> QList<QWidget *> widgetsIn(const QWidget *owner)
{
    QList<QWidget *> found;
    if (owner)
        for (Widget *widget : owner->findChildren<Widget *>())
            found.append(widget);
    return found;
}

// Lists both the tile and its bounce, the inner widget that openTab taps: a shown tile around a
// hidden bounce still could not be pressed. Without tabs the list is empty, and the check fails on
// that.
QList<QWidget *> tabTiles(JournalEntryDetailScreen *screen)
{
    QList<QWidget *> tiles;
    if (JournalRecordingTabs *tabs = screen->recordingTabs())
        for (int index = 0; index < 4; ++index)
            tiles << tabs->grid()->tile(index) << tabs->grid()->tile(index)->bounce();
    return tiles;
}

// Asks the screen anew at each call. A change may replace the view and its tiles, so a pointer
// kept from before it could lead to a deleted widget.
QList<QWidget *> referenceTiles(JournalEntryDetailScreen *screen)
{
    QList<QWidget *> tiles;
    if (screen->referencesView())
        for (JournalReferenceTile *tile : screen->referencesView()->tiles())
            tiles.append(tile);
    return tiles;
}

QList<QWidget *> quizControls(JournalEntryDetailScreen *screen)
{
    QList<QWidget *> controls;
    JournalQuizPlayer *player = screen->quizView() ? screen->quizView()->player() : nullptr;
    if (!player)
        return controls;
    for (JournalQuizOptionTile *tile : player->tiles())
        controls.append(tile);
    // Next is listed when the player has one, so a question without it is judged by its options
    // alone.
    if (player->nextButton())
        controls.append(player->nextButton());
    return controls;
}

// Opens one of the sermon's tabs and waits for it to be there.
bool openTab(JournalEntryDetailScreen *screen, int index)
{
    JournalRecordingTabs *tabs = screen->recordingTabs();
    // Missing tabs fail at once and are not waited for, so the page must have its content before
    // this is called. The tile is waited for, since a tap needs it on screen. The steps below use
    // 1 for the transcript, 2 for the references and 3 for the quiz.
    if (!tabs || !QTest::qWaitFor([&] { return isShown(tabs->grid()->tile(index)->bounce()); }, 15000))
        return false;
    tap(tabs->grid()->tile(index)->bounce());
    // Both conditions are needed: the tabs can already name the page as current while it is not
    // yet shown.
    return QTest::qWaitFor([&] { return tabs->currentPage() == tabs->page(index) && isShown(tabs->page(index)); }, 15000);
}

// One change on a shown page: the entry it opens on, how to bring it where
// the change happens, the control given the keys before (none: no one holds
// them), the change and when it is heard, the controls a user presses after
// it, and the control that then holds the keys.
struct Replacement {
    // The test uses the members in this order: it opens the entry, calls reach, gives the keys to
    // keysBefore, runs change, waits for heard, then asks for controls and keysAfter. They are
    // functions and not widgets because the widgets do not exist when the step is made, and may be
    // replaced by the change.
    JournalEntry entry;
    std::function<bool(PageRig &)> reach = [](PageRig &) { return true; };
    std::function<QWidget *(PageRig &)> keysBefore = [](PageRig &) -> QWidget * { return nullptr; };
    // A press, or a write to a store.
    std::function<void(PageRig &)> change;
    // A press is heard at once; a write when its store says it changed.
    std::function<bool(PageRig &)> heard = [](PageRig &) { return true; };
    // Like change, this has no default and must be set by the factory: calling an empty
    // std::function throws. An empty list counts as a failure, not as nothing to check.
    std::function<QList<QWidget *>(PageRig &)> controls;
    std::function<QWidget *(PageRig &)> keysAfter = [](PageRig &) -> QWidget * { return nullptr; };
};

using ReplacementFactory = std::function<Replacement()>;

// The change stores the entry: heard when the journal says it changed.
void storing(Replacement &step, const JournalEntry &entry)
{
    // The count is shared because change and heard are two separate functions that outlive this
    // call. If the journal has spoken 3 times when change runs, from becomes 3 and heard holds
    // from the fourth time on. Before change has run, heard would compare with 0 and could be true
    // too early.
    auto from = std::make_shared<int>(0);
    // The entry is captured by value, as the factory's own copy is gone by the time the step runs.
    step.change = [entry, from](PageRig &rig) {
        *from = rig.storeChanges;
        // The task is set aside and not awaited. Waiting here would run further turns of the event
        // loop, and controls that arrive hidden and are shown a turn later would pass unnoticed.
        rig.writes.push_back(rig.store->updateEntry(entry));
    };
    step.heard = [from](PageRig &rig) { return rig.storeChanges > *from; };
}


// The entry opens without a transcript and gets one together with its references, so the tabs have
// to be built while the page is on screen.
Replacement transcriptArrives()
{
    Replacement step{.entry = sermon()};
    storing(step, sermonWithTabs());
    step.controls = [](PageRig &rig) { return tabTiles(rig.screen); };
    return step;
}

Replacement anotherTitle()
{
    Replacement step{.entry = sermon()};
    // Asked before and after the change, this may give two different buttons. That is the point:
    // the keys have to be on whichever back button the header has then.
    step.keysBefore = [](PageRig &rig) { return rig.screen->header()->backButton(); };
    JournalEntry renamed = sermon();
    renamed.title = QStringLiteral("Grace abounding");
    storing(step, renamed);
    step.controls = [](PageRig &rig) { return QList<QWidget *>{rig.screen->header()->backButton()}; };
    step.keysAfter = [](PageRig &rig) { return rig.screen->header()->backButton(); };
    return step;
}

JournalEntry failedSermon(const QString &reason)
{
    JournalEntry entry = sermon();
    entry.status = JournalIngestStatus::failed;
    entry.moderationReason = reason;
    return entry;
}

// The entry stays failed and just the reason differs, so the same kind of message is built a
// second time. Delete has the keys before and must have them after.
Replacement anotherFailure()
{
    Replacement step{.entry = failedSermon(QStringLiteral("The video could not be read."))};
    const auto button = [](PageRig &rig, const char *label) -> QWidget * {
        // The content is looked up and cast at each call, since the old message may be gone. Other
        // content gives null, which ends up in the list of controls and is caught there as a
        // failure.
        auto *message = qobject_cast<JournalMessageView *>(rig.screen->content());
        return message ? message->button(QString::fromLatin1(label)) : nullptr;
    };
    step.keysBefore = [button](PageRig &rig) { return button(rig, "Delete"); };
    storing(step, failedSermon(QStringLiteral("The video is private.")));
    step.controls = [button](PageRig &rig) { return QList<QWidget *>{button(rig, "Retry"), button(rig, "Delete")}; };
    step.keysAfter = [button](PageRig &rig) { return button(rig, "Delete"); };
    return step;
}

JournalEntry sermonWithQuiz()
{
    JournalEntry entry = sermonWithTabs();
    entry.quiz = quizOfTwo();
    return entry;
}

// The quiz tab is opened while the entry has no quiz. Storing one must then bring its options into
// the page already shown, without another visit to the tab.
Replacement quizStored()
{
    Replacement step{.entry = sermonWithTabs()};
    step.reach = [](PageRig &rig) { return openTab(rig.screen, 3); };
    storing(step, sermonWithQuiz());
    step.controls = [](PageRig &rig) { return quizControls(rig.screen); };
    return step;
}

QWidget *quizTile(PageRig &rig, int place)
{
    JournalQuizPlayer *player = rig.screen->quizView() ? rig.screen->quizView()->player() : nullptr;
    // value() gives null for a place past the end, where an index would be out of range.
    return player ? player->tiles().value(place) : nullptr;
}

Replacement optionPicked()
{
    Replacement step{.entry = sermonWithQuiz()};
    step.reach = [](PageRig &rig) { return openTab(rig.screen, 3); };
    step.keysBefore = [](PageRig &rig) { return quizTile(rig, 1); };
    step.change = [](PageRig &rig) { tap(quizTile(rig, 1)); };
    step.controls = [](PageRig &rig) { return quizControls(rig.screen); };
    // The picked option takes no more taps: the keys go on to Next.
    step.keysAfter = [](PageRig &rig) -> QWidget * { return rig.screen->quizView()->player()->nextButton(); };
    return step;
}

// Needs a question already answered, so reach does what optionPicked tests: it picks an option and
// waits for Next. The step itself is the press on Next.
Replacement nextQuestion()
{
    Replacement step{.entry = sermonWithQuiz()};
    step.reach = [](PageRig &rig) {
        if (!openTab(rig.screen, 3))
            return false;
        tap(quizTile(rig, 0));
        JournalQuizPlayer *player = rig.screen->quizView()->player();
        // Next must be on screen before the test gives it the keys and taps it. Because this wait
        // succeeded, the lines below can follow the view and the player without checking for null.
        return QTest::qWaitFor([player] { return isShown(player->nextButton()); }, 15000);
    };
    step.keysBefore = [](PageRig &rig) -> QWidget * { return rig.screen->quizView()->player()->nextButton(); };
    step.change = [](PageRig &rig) { tap(rig.screen->quizView()->player()->nextButton()); };
    step.controls = [](PageRig &rig) { return quizControls(rig.screen); };
    // Next stood first among the controls that take the keys: now the first option does.
    step.keysAfter = [](PageRig &rig) { return quizTile(rig, 0); };
    return step;
}

// Psalm 23:1 joins at the end and the citation goes, while Romans 8:28 keeps place 1. The tiles
// may be built anew, but the keys must be found at the same place as before.
Replacement referencesChange()
{
    Replacement step{.entry = sermonWithTabs()};
    step.reach = [](PageRig &rig) { return openTab(rig.screen, 2); };
    step.keysBefore = [](PageRig &rig) { return referenceTiles(rig.screen).value(1); };
    JournalEntry more = sermonWithTabs();
    more.references = QStringLiteral("{\"mainText\":\"John 3:16\",\"items\":[{\"ref\":\"John 3:16\"},"
                                             "{\"ref\":\"Romans 8:28\",\"type\":\"turn_to\"},{\"ref\":\"Psalm 23:1\"}]}");
    storing(step, more);
    step.controls = [](PageRig &rig) { return referenceTiles(rig.screen); };
    step.keysAfter = [](PageRig &rig) { return referenceTiles(rig.screen).value(1); };
    return step;
}

// The press is on the tile that has the keys, and the chips are searched for inside that tile
// alone. Opening it must not cost it the keys, neither to a chip nor to another tile.
Replacement referenceOpened()
{
    Replacement step{.entry = sermonWithTabs()};
    step.reach = [](PageRig &rig) { return openTab(rig.screen, 2); };
    step.keysBefore = [](PageRig &rig) { return referenceTiles(rig.screen).value(1); };
    step.change = [](PageRig &rig) { tap(referenceTiles(rig.screen).value(1)); };
    step.controls = [](PageRig &rig) { return widgetsIn<JournalRefActionChip>(referenceTiles(rig.screen).value(1)); };
    step.keysAfter = [](PageRig &rig) { return referenceTiles(rig.screen).value(1); };
    return step;
}

// Goes from view to toolbar to pills and gives null as soon as one is missing or the place is past
// the end, so that it can also be asked while the tab is still being built.
QWidget *modePill(PageRig &rig, int place)
{
    JournalReferencesView *view = rig.screen->referencesView();
    JournalRefsModePills *pills = view && view->toolbar() ? view->toolbar()->pills() : nullptr;
    return pills ? pills->pills().value(place) : nullptr;
}

Replacement theologiansShown()
{
    Replacement step{.entry = sermonWithTabs()};
    step.reach = [](PageRig &rig) { return openTab(rig.screen, 2); };
    step.keysBefore = [](PageRig &rig) { return modePill(rig, 1); };
    step.change = [](PageRig &rig) { tap(modePill(rig, 1)); };
    // The section is asked for after the press, so the rows are those of the section then shown.
    // The one citation in twoReferences is what gives it a row.
    step.controls = [](PageRig &rig) { return widgetsIn<JournalListRow>(rig.screen->referencesView()->sectionShown()); };
    step.keysAfter = [](PageRig &rig) { return modePill(rig, 1); };
    return step;
}

Replacement transcriptChanges()
{
    Replacement step{.entry = sermonWithTabs()};
    step.reach = [](PageRig &rig) { return openTab(rig.screen, 1); };
    JournalEntry longer = sermonWithTabs();
    // A third paragraph after the two of sermonWithTabs, so that the transcript's rows have to be
    // made again.
    longer.transcript = QStringLiteral("Grace goes before us.\n\nGrace carries us home.\n\nGrace keeps us.");
    storing(step, longer);
    step.controls = [](PageRig &rig) {
        QList<QWidget *> rows;
        // The view may exist before its body does. Either one missing leaves the list empty, and
        // the check fails instead of crashing.
        if (JournalTranscriptView *view = rig.screen->transcriptView(); view && view->body())
            for (JournalTranscriptRow *row : view->body()->rows())
                rows.append(row);
        return rows;
    };
    return step;
}

JournalEntry noteWithAnalysis(const QString &note)
{
    JournalEntry entry = sermon();
    entry.content = NoteDocument{{NoteBlock::textBlock(QStringLiteral("The serpent and the cross.")), analysisBlock(note)}}
                        .encode();
    return entry;
}

Replacement notesChange()
{
    Replacement step{.entry = noteWithAnalysis(QStringLiteral("The lifted serpent."))};
    // Text block, analysis and label stay as they were; the changed words are in the note of the
    // embed. The card that shows it is what must arrive ready.
    storing(step, noteWithAnalysis(QStringLiteral("The serpent lifted up.")));
    step.controls = [](PageRig &rig) {
        JournalSummaryPanel *panel = rig.screen->summaryPanel();
        return widgetsIn<JournalReadEmbedCard>(panel && panel->readView() ? panel->readView()->reader() : nullptr);
    };
    return step;
}

Replacement topicsResolvedAgain()
{
    Replacement step{.entry = sermonWithTabs()};
    // These references have a topic and no citation, so the rows listed under the second pill
    // depend on the topic.
    step.entry.references = QStringLiteral("{\"mainText\":\"John 3:16\",\"items\":[{\"ref\":\"John 3:16\"}],"
                                           "\"topics\":[{\"topic\":\"Grace\"}]}");
    const auto rows = [](PageRig &rig) { return widgetsIn<JournalListRow>(rig.screen->referencesView()->sectionShown()); };
    step.reach = [rows](PageRig &rig) {
        if (!openTab(rig.screen, 2) || !QTest::qWaitFor([&] { return isShown(modePill(rig, 1)); }, 15000))
            return false;
        tap(modePill(rig, 1));
        // Waits for rows from the first resolving. Without this the change could run on a section
        // still being filled, and the first rows could be taken for the new ones.
        return QTest::qWaitFor([&] { return !rows(rig).isEmpty() && isShown(rows(rig).constFirst()); }, 15000);
    };
    auto from = std::make_shared<int>(0);
    // The study store reads its commentaries again, and the topics are resolved anew.
    step.change = [from](PageRig &rig) {
        *from = rig.studyChanges;
        // The loader gives an empty list, so the reload depends on no stored commentary. The count
        // was noted before this line, so a change signalled from here on is heard. The lambda
        // captures nothing, which matters for a coroutine: it may still be running when the lambda
        // itself is gone.
        rig.studies.setCommentaryLoader([]() -> QCoro::Task<QList<CommentaryCompactIndex>> { co_return {}; });
        rig.writes.push_back(rig.studies.reloadCommentariesFromStorage());
    };
    // Compares the study store's count, not the journal's as storing() does, since no entry is
    // written here.
    step.heard = [from](PageRig &rig) { return rig.studyChanges > *from; };
    step.controls = rows;
    return step;
}

// Carries the current time, unlike the fixed date of the other samples, so it is the one entry
// here that differs from run to run.
JournalEntry processingSermon()
{
    JournalEntry entry = sermon();
    entry.status = JournalIngestStatus::processing;
    entry.updatedAt = MicroDateTime::now();
    return entry;
}

Replacement ingestProgresses()
{
    Replacement step{.entry = processingSermon()};
    // Nothing is stored: the update goes to the one shared progress store, and with the default
    // heard the page is checked straight after the call, without a turn in between. That store
    // outlives the rig, which is why the rig's destructor clears the entry from it.
    step.change = [](PageRig &) {
        JournalIngestProgressStore::instance().update(
            kEntryId, {.phase = JournalIngestPhase::transcript, .source = QStringLiteral("youtube"),
                       .transcriptPreview = QStringLiteral("Grace goes before us")});
    };
    step.controls = [](PageRig &rig) {
        auto *stream = qobject_cast<JournalProcessingStreamView *>(rig.screen->content());
        // Both kinds of widget are put in one list, so the check holds for the status rows and the
        // preview card alike.
        return stream ? widgetsIn<JournalIngestStatusRow>(stream) + widgetsIn<JournalTranscriptPreviewCard>(stream)
                      : QList<QWidget *>();
    };
    return step;
}

// No keysAfter is set: the editor has to be shown at once, but where the keys go when editing
// begins is not checked.
Replacement editingStarts()
{
    Replacement step{.entry = sermon()};
    step.keysBefore = [](PageRig &rig) { return rig.screen->summaryPanel()->editSwitch(); };
    step.change = [](PageRig &rig) { tap(rig.screen->summaryPanel()->editSwitch()); };
    step.controls = [](PageRig &rig) {
        NoteInlineEditor *editor = rig.screen->summaryPanel()->editor();
        return editor ? QList<QWidget *>{editor} : QList<QWidget *>();
    };
    return step;
}

} // namespace

class JournalReplacedContentTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the rows. Without animations a control that is being brought in is not
    // still on its way when the test looks at it in the same turn.
    void initTestCase() { MotionPreference::instance().setAnimationsDisabled(true); }

    void theNewControlsAreShownTheTurnTheyArrive_data()
    {
        // The column holds factories and not finished steps, so a row builds its step when it
        // runs, with a counter of its own.
        QTest::addColumn<ReplacementFactory>("factory");
        // The factory type is written out because a row's values must have exactly the column's
        // type; the bare function name would be passed as a function pointer and not match.
        QTest::newRow("page: the transcript arrives") << ReplacementFactory(transcriptArrives);
        QTest::newRow("header: another title") << ReplacementFactory(anotherTitle);
        QTest::newRow("failed: another reason") << ReplacementFactory(anotherFailure);
        QTest::newRow("quiz tab: a quiz stored") << ReplacementFactory(quizStored);
        QTest::newRow("quiz: an option picked") << ReplacementFactory(optionPicked);
        QTest::newRow("quiz: the next question") << ReplacementFactory(nextQuestion);
        QTest::newRow("references: other references") << ReplacementFactory(referencesChange);
        QTest::newRow("references: a passage opened") << ReplacementFactory(referenceOpened);
        QTest::newRow("references: the theologians") << ReplacementFactory(theologiansShown);
        QTest::newRow("transcript tab: another transcript") << ReplacementFactory(transcriptChanges);
        QTest::newRow("notes: the notes change") << ReplacementFactory(notesChange);
        QTest::newRow("notes: editing starts") << ReplacementFactory(editingStarts);
        QTest::newRow("references: the topics resolved again") << ReplacementFactory(topicsResolvedAgain);
        QTest::newRow("processing: the ingest's progress") << ReplacementFactory(ingestProgresses);
    }

    // Opens the page, brings it to the place, gives a control the keys, makes the change and looks
    // at the page in the very turn it is heard. Waiting is fine up to the change; after it nothing
    // may wait, since a control shown a turn late is what this is to catch.
    void theNewControlsAreShownTheTurnTheyArrive()
    {
        QFETCH(ReplacementFactory, factory);
        Replacement step = factory();
        PageRig rig;
        rig.open(step.entry);
        // The page may fill itself over several turns, and reach needs it built: openTab gives up
        // at once when there are no tabs.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(rig.screen->content()), 15000);
        QVERIFY(step.reach(rig));
        QWidget *keys = step.keysBefore(rig);
        if (keys) {
            QTRY_VERIFY_WITH_TIMEOUT(isShown(keys), 15000);
            rig.window.activateWindow();
            // Qt gives a widget the focus only while its window is active, so without this wait
            // focusWidget() could still be empty two lines on.
            QVERIFY(QTest::qWaitForWindowActive(&rig.window));
            keys->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), keys);
        }
        // Stepped one turn at a time, no further than the change being heard.
        step.change(rig);
        // One pass of events per round, with heard asked before each, so the loop ends as soon as
        // the store has spoken. A press is heard from the start and runs no pass at all. The limit
        // turns a change that never comes into a failure below instead of a hang.
        for (int turn = 0; turn < 100000 && !step.heard(rig); ++turn)
            QCoreApplication::processEvents();
        QVERIFY(step.heard(rig));
        // A QVERIFY that fails in there leaves the helper and not this slot, so the writes below
        // are still finished before the rig goes.
        checkShown(step, rig);
        // The writes are moved out because a task cannot be copied. Finishing them here keeps them
        // from running on into a store that is being destroyed.
        for (QCoro::Task<> &write : rig.writes)
            runWithin(std::move(write), 10s);
    }

private:
    static void checkShown(Replacement &step, PageRig &rig)
    {
        const QList<QWidget *> controls = step.controls(rig);
        // An empty list would pass the loop without a single check, so it has to fail by itself.
        QVERIFY(!controls.isEmpty());
        for (QWidget *control : controls) {
            QVERIFY(control);
            // Names the class in the message, as a step can list controls of several kinds and the
            // row's name does not tell which was hidden.
            QVERIFY2(isShown(control), qPrintable(QString::fromLatin1(control->metaObject()->className())
                                                  + QStringLiteral(" arrived hidden")));
        }
        // Compares with the control found now, not the one given the keys before. A step that
        // returns null here leaves the focus unchecked.
        if (QWidget *keys = step.keysAfter(rig))
            QVERIFY2(QApplication::focusWidget() == keys, "the keys left the control the user had them on");
    }
};

LECTORIO_TEST(JournalReplacedContentTest)

#include "journal_replaced_content_test.moc"
