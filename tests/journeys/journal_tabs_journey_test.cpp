/*
 * Runs four separate journeys through the journal: a summarised sermon's tabs, a suggested sermon,
 * a video link sent by keyboard and a new note typed at once. Each slot marks the data path as
 * past the first run, builds its own `Journey` on it and boots, so no window is shared between
 * them. Server content is put in before the boot, and the tests that need an account sign up after
 * it. The file-level helpers look widgets up afresh and give null while they are not on view,
 * which lets polls and clicks call them repeatedly.
 */
#include "journey_boot.h"
#include "journey_orb.h"

#include "features/journal/application/journal_ingest_launcher.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"
#include "features/journal/presentation/screens/journal_screen.h"
#include "features/journal/presentation/widgets/journal_entries_grid.h"
#include "features/journal/presentation/widgets/journal_entry_card.h"
#include "features/journal/presentation/widgets/journal_new_entry_sheet.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "features/journal/presentation/widgets/journal_quiz_view.h"
#include "features/journal/presentation/widgets/journal_recording_tabs.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/journal/presentation/widgets/journal_segmented_grid.h"
#include "features/journal/presentation/widgets/journal_state_views.h"
#include "features/sermons/presentation/widgets/journal_suggested_sermons.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "features/journal/application/journal_tab_controller.h"
#include "local_backend.h"
#include "services/session/user_session.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/effects/press_bounce.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QCryptographicHash>
#include <QFile>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Reads a whole file from the folder named by LECTORIO_TEST_AUDIO. A file that cannot be opened
// gives an empty array and no error, so the caller has to check the result.
QByteArray journeySermonFile(const QString &name)
{
    QFile file(qEnvironmentVariable("LECTORIO_TEST_AUDIO") + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds an entry's visible card by id. It gives null while the journal is not shown, its grid is
// missing or the card is hidden, so it can be polled right after a navigation.
JournalEntryCard *journeyCardOf(QWidget &window, const QString &id)
{
    JournalScreen *screen = shownWidgetOf<JournalScreen>(window);
    if (!screen || !screen->grid())
        return nullptr;
    // The id alone is not enough: a card must also be visible, as a hidden one could not be
    // clicked.
    for (JournalEntryCard *card : screen->grid()->cards())
        if (card->entry().id == id && card->isVisible())
            return card;
    return nullptr;
}

// Finds the visible detail screen of this entry once its tabs exist. `findChildren` returns hidden
// screens as well, hence the visibility and id tests.
JournalEntryDetailScreen *journeyTabsPage(QWidget &window, const QString &id)
{
    for (JournalEntryDetailScreen *screen : window.findChildren<JournalEntryDetailScreen *>())
        if (screen->isVisible() && screen->entryId() == id && screen->recordingTabs())
            return screen;
    return nullptr;
}

// The grid tile of a tab, pressed where its bounce is drawn.
QWidget *journeyTabTile(QWidget &window, const QString &id, int tab)
{
    // A null page gives a null target. `tab` counts from 0, and the callers below use 1 for the
    // transcript, 2 for the references and 3 for the quiz.
    JournalEntryDetailScreen *page = journeyTabsPage(window, id);
    return page ? page->recordingTabs()->grid()->tile(tab)->bounce() : nullptr;
}

// The rail's Journal, its New Entry, and the sheet's own card of that kind, not
// the empty page's behind it.
void journeyChooseNewEntry(Journey &journey, JournalEntryKind kind)
{
    // The checks in this function return only from this function when they fail. Callers must test
    // `QTest::currentTestFailed()` afterwards, or they would carry on with no sheet open.
    MainWindow &window = journey.window();
    const QString toJournal = journey.clickRailEntry(QStringLiteral("Journal"));
    QVERIFY2(toJournal.isEmpty(), qPrintable(toJournal));
    QTRY_VERIFY(shownWidgetOf<JournalScreen>(window) && shownWidgetOf<JournalScreen>(window)->newEntryButton());
    JOURNEY_CLICK(window, shownWidgetOf<JournalScreen>(window)->newEntryButton());
    // The sheet must have finished coming in. Until then its cards may still be moving away from
    // the point that is clicked.
    QTRY_VERIFY(shownWidgetOf<ModalSheet>(window) && !shownWidgetOf<ModalSheet>(window)->isComingIn());
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        // The search starts at the sheet, not at the window, and matches on the kind, so the order
        // of the cards does not matter.
        for (JournalKindOptionCard *card : shownWidgetOf<ModalSheet>(window)->findChildren<JournalKindOptionCard *>())
            if (card->isVisible() && card->option().kind == kind)
                return card;
        return nullptr;
    });
}

} // namespace

// A summarised sermon from the rail's Journal: its card opens the four tabs;
// the grid turns to the references, whose passage opens its actions and leads
// to the reader, and to the quiz, which is written and answered.
class JournalTabsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The longest walk: it prepares an entry through the store, then does the rest by clicking.
    // The references are visited twice, before and after the quiz.
    void sermonTabsFromTheRail()
    {
        // The mark is written to the same data path the journey is then built on, and before the
        // boot that would otherwise meet a first run.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        const QByteArray wav = journeySermonFile(QStringLiteral("sermon.wav"));
        // A missing file would arrive here as an empty array. The minimum of 100,000 bytes stops
        // the test before an empty file is hashed and sent on.
        QVERIFY(wav.size() > 100'000);
        // The transcript is filed under the SHA-256 of the audio, in hex. The ingest below must be
        // given these same bytes, since other bytes have another hash and would not match this
        // entry.
        journey.backend().server().registerJournalTranscript(
            QString::fromLatin1(QCryptographicHash::hash(wav, QCryptographicHash::Sha256).toHex()),
            QString::fromUtf8(journeySermonFile(QStringLiteral("sermon.txt"))));
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        // The scaffold pointer is tested before its rail, as either may still be missing while the
        // window starts up.
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);

        // A signed-in listener whose uploaded sermon the backend has summarised.
        JOURNEY_CHECK(journey.signUp(QStringLiteral("journey-tabs@example.org")));
        JournalStore &store = window.services()->featureStore<JournalStore>();
        // The journal has moved to the new user's entries before one is added.
        QTRY_VERIFY_WITH_TIMEOUT(UserSession::currentNamespace() != QLatin1String("user_1")
                                     && store.entriesKey().endsWith(UserSession::currentNamespace()),
                                 20000);
        // The sync is finished before the entry is added, so the two do not work on the list at
        // the same time.
        runWithin(store.syncFromRemote(), 20s);
        // A fixed id, because it is also part of the expected location: "/journal/journal-4001".
        const QString id = QStringLiteral("journal-4001");
        // The entry is built by hand in place of the upload dialog. It starts as `processing`, and
        // the ingest is what has to bring it to `ready`.
        JournalEntry sermon;
        sermon.id = id;
        sermon.kind = JournalEntryKind::uploadAudio;
        sermon.title = QStringLiteral("sermon.wav");
        sermon.status = JournalIngestStatus::processing;
        // The chained assignment gives both fields the same instant. Two calls to `now()` could
        // differ.
        sermon.createdAt = sermon.updatedAt = MicroDateTime::now();
        runWithin(store.addEntry(sermon), 10s);
        // The entry must already be in the store, because the ingest is given the store to work on
        // and the result is read back from there by id.
        runWithin(runJournalIngest(sermon, &store, wav), 30s);
        // The pointer is checked on its own line first, so that a missing entry fails here and is
        // not dereferenced in the comparison.
        QVERIFY(store.byId(id));
        QCOMPARE(store.byId(id)->status, JournalIngestStatus::ready);

        const QString toJournal = journey.clickRailEntry(QStringLiteral("Journal"));
        QVERIFY2(toJournal.isEmpty(), qPrintable(toJournal));
        QTRY_COMPARE(journey.location(), QStringLiteral("/journal"));
        // The store is ready before the page has drawn the entry, so the card itself is awaited
        // before the click.
        QTRY_VERIFY_WITH_TIMEOUT(journeyCardOf(window, id), 20000);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return journeyCardOf(window, id); });
        QTRY_COMPARE(journey.location(), QStringLiteral("/journal/") + id);
        QTRY_VERIFY_WITH_TIMEOUT(journeyTabsPage(window, id), 20000);
        JournalEntryDetailScreen *page = journeyTabsPage(window, id);
        // The summary is the page shown on arrival, before any tile has been pressed.
        QCOMPARE(page->recordingTabs()->currentPage(), page->summaryPanel());
        // In a narrow window the floating assistant orb stands clear of the tab grid.
        window.resize(420, 860);
        // The width shows that the resize has reached the page, and the orb that the narrow layout
        // is in place. The overlap check below needs both.
        QTRY_VERIFY(page->width() <= 420 && shownWidgetOf<AssistantLauncherOrb>(window));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("journal-tabs-grid-420x860.png")));
        // Each of the four tiles is tested. `orbCovers` answers with an empty string when the tile
        // is clear and with text to print when it is not.
        for (int tab = 0; tab < 4; ++tab) {
            const QString covered = orbCovers(window, page->recordingTabs()->grid()->tile(tab));
            QVERIFY2(covered.isEmpty(), qPrintable(covered));
        }
        window.resize(1280, 800);
        // The steps that follow run in the wide window, so the test waits until the orb is gone
        // and cannot lie over a click target.
        QTRY_VERIFY(page->width() > 420 && !shownWidgetOf<AssistantLauncherOrb>(window));
        QTRY_VERIFY(pagesSettledIn(window));

        // The transcript, then the references.
        JOURNEY_CLICK_FOUND(window, [&] { return journeyTabTile(window, id, 1); });
        QTRY_VERIFY(page->transcriptView()->isVisible());
        // Being visible does not prove there is content: the transcript must have a body, and that
        // body at least one row.
        QVERIFY(page->transcriptView()->body() && !page->transcriptView()->body()->rows().isEmpty());
        JOURNEY_CLICK_FOUND(window, [&] { return journeyTabTile(window, id, 2); });
        // Kept in a variable because the same view is used again after the quiz.
        JournalReferencesView *refs = page->referencesView();
        QTRY_VERIFY(refs->isVisible());
        // The controller's index and the tile's bold label are separate signs of the selection.
        // The label is polled, since it may follow a little later.
        QCOMPARE(page->recordingTabs()->controller().index(), 2);
        QTRY_VERIFY(page->recordingTabs()->grid()->tile(2)->labelBold());
        QCOMPARE(refs->tiles().size(), 2);
        // `value(0)` gives null on an empty list where `[0]` would be invalid, so the lambda is
        // sound at any moment it is called.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return refs->tiles().value(0); });
        QTRY_VERIFY(refs->tiles()[0]->isExpanded());
        // The chip is looked for only after the tile has expanded.
        QVERIFY(refs->tiles()[0]->chip(QStringLiteral("Open in Bible")));

        // The quiz: written by the backend, then a pick.
        JOURNEY_CLICK_FOUND(window, [&] { return journeyTabTile(window, id, 3); });
        // The quiz is not there on arrival. The tab first offers a button, and the player appears
        // only after that button has been pressed.
        QTRY_VERIFY(page->quizView()->isVisible() && page->quizView()->generateButton());
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return page->quizView()->generateButton(); });
        QTRY_VERIFY_WITH_TIMEOUT(page->quizView()->player(), 20000);
        // The player and its tiles are tested before `constFirst()`, which must not be called on
        // an empty list. Any pick will do, right or wrong.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            JournalQuizPlayer *player = page->quizView()->player();
            return player && !player->tiles().isEmpty() ? player->tiles().constFirst() : nullptr;
        });
        // The explanation panel is the sign that the pick was taken.
        QTRY_VERIFY(page->quizView()->player()->whyPanel());
        // Saved here, before the next clicks leave the quiz, so the picture shows it answered.
        QVERIFY(journey.saveScreen(QStringLiteral("journal-tabs")));

        // Back to the references: the passage's "Open in Bible" opens the reader there.
        JOURNEY_CLICK_FOUND(window, [&] { return journeyTabTile(window, id, 2); });
        QTRY_VERIFY(refs->isVisible());
        // The tile is not pressed again, so this relies on it having stayed expanded while other
        // tabs were shown.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return refs->tiles()[0]->chip(QStringLiteral("Open in Bible")); });
        // Only the start of the location is fixed, so further query parameters may follow the
        // verse. On failure the actual location is printed.
        QTRY_VERIFY2_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/bible?book=john&chapter=3&verse=16")),
                                  qPrintable(journey.location()), 20000);
    }
};

// The journal's suggested sermons, as a server run by hand offers them: the
// rails stand under the empty state, and a card starts an entry of its video.
class JournalSermonsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Needs an account and seeded sermons, but no audio: the entry comes from the address on the
    // clicked card.
    void aSuggestedSermonStartsAnEntry()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        // The samples are put on the server before the boot, so they are there from the app's
        // first request.
        local::seedSampleSermons(journey.backend().server());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.signUp(QStringLiteral("journey-sermons@example.org")));

        const QString toJournal = journey.clickRailEntry(QStringLiteral("Journal"));
        QVERIFY2(toJournal.isEmpty(), qPrintable(toJournal));
        QTRY_COMPARE(journey.location(), QStringLiteral("/journal"));
        JournalSuggestedSermons *sermons = nullptr;
        // The chain is read from left to right in each poll: screen, list, visible, loaded, rows,
        // rails. Each link guards the next from a null pointer, and `sermons` stays set for the
        // checks below.
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<JournalScreen>(window)
                                     && (sermons = shownWidgetOf<JournalScreen>(window)->suggestedSermons())
                                     && sermons->isVisible() && sermons->isLoaded() && sermons->rows()
                                     && !sermons->rows()->rails().isEmpty(),
                                 20000);
        QCOMPARE(sermons->heading(), QStringLiteral("Or start with a Sermon/Christian video"));
        QStringList traditions;
        for (const JournalSermonRail *rail : sermons->rows()->rails())
            traditions.append(rail->tradition());
        // List comparison is by order as well as content, so this fixes the sequence of the rails
        // from top to bottom.
        QCOMPARE(traditions, (QStringList{"Reformed", "Lutheran", "Anglican", "Evangelical"}));
        // Neither `constFirst()` may meet an empty list. The polling covers the rails, and the
        // list of traditions above confirms there are four.
        JournalSermonTraditionCard *card = sermons->rows()->rails().constFirst()->cards().constFirst();
        QVERIFY(card->sermon().title.startsWith(QStringLiteral("Sample: ")));
        QVERIFY(scrollIntoViewOnWindow(window, card));
        QVERIFY(saveSettledShot(window, QStringLiteral("journal-suggested-sermons-1280x800.png")));

        // The address is copied before the click, because the card may not outlive the page it
        // stands on.
        const QString picked = card->sermon().url;
        JOURNEY_CLICK(window, card);
        JournalStore &store = window.services()->featureStore<JournalStore>();
        // The new account starts with no entries, so the first one to appear is the one the click
        // made.
        QTRY_VERIFY_WITH_TIMEOUT(!store.entries().isEmpty(), 20000);
        // A copy, so the kind, address and id stay fixed while the store goes on updating the
        // entry. Its status is therefore read from the store again below.
        const JournalEntry started = store.entries().constFirst();
        QCOMPARE(started.kind, JournalEntryKind::youtube);
        // `sourceUrl` is an optional, so the expected value is wrapped as one. An entry without an
        // address would differ from it.
        QCOMPARE(started.sourceUrl, std::optional<QString>(picked));
        QTRY_COMPARE_WITH_TIMEOUT(journey.location(), QStringLiteral("/journal/") + started.id, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(store.byId(started.id)->status, JournalIngestStatus::ready, 30000);
        QVERIFY(journey.saveScreen(QStringLiteral("journal-sermons")));
    }
};

// A video sermon started from the keyboard: the link dialog holds the keys on
// arrival, and Return starts the summary even after a tap on its text.
class JournalVideoKeysJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Apart from one click on the dialog's form, the link is entered with keys alone, which tests
    // who holds the focus as much as the entry itself.
    void aVideoLinkIsTypedAndSentWithReturn()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.signUp(QStringLiteral("journey-video@example.org")));
        journeyChooseNewEntry(journey, JournalEntryKind::youtube);
        // A failed check inside the helper ends only the helper. Without this test the slot would
        // go on to look for a dialog that never opened.
        if (QTest::currentTestFailed())
            return;
        QLineEdit *field = nullptr;
        // Found by object name, so the name set on the field is part of what this test depends on.
        QTRY_VERIFY((field = window.findChild<QLineEdit *>(QStringLiteral("journal-youtube-field"))) && field->isVisible());
        // The focus is checked before any click on the dialog, so it has to have been given on
        // arrival.
        QTRY_VERIFY(field->hasFocus());
        QTRY_VERIFY(shownWidgetOf<BarrierDialog>(window) && !shownWidgetOf<BarrierDialog>(window)->isComingIn());
        // The keys are sent to the window and not to the field, so they reach whatever holds the
        // focus, as real typing would.
        typeOnWindow(window, QStringLiteral("https://youtu.be/abc"));
        QWidget *form = window.findChild<QWidget *>(QStringLiteral("journal-youtube-dialog"));
        QVERIFY(form);
        // The point is 40 right and 32 down from the form's corner, mapped to window coordinates
        // because the click is sent to the window's handle.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, form->mapTo(&window, QPoint(40, 32)));
        QVERIFY(saveSettledShot(window, QStringLiteral("journal-video-link-typed-1280x800.png")));
        // Sent after the click on the form, so it also shows that the click did not stop Return
        // from submitting.
        pressKeyOnWindow(window, Qt::Key_Return);
        JournalStore &store = window.services()->featureStore<JournalStore>();
        QTRY_VERIFY_WITH_TIMEOUT(!store.entries().isEmpty(), 20000);
        QCOMPARE(store.entries().constFirst().sourceUrl, std::optional<QString>(QStringLiteral("https://youtu.be/abc")));
        QTRY_COMPARE_WITH_TIMEOUT(journey.location(), QStringLiteral("/journal/") + store.entries().constFirst().id, 20000);
        QVERIFY(journey.saveScreen(QStringLiteral("journal-video-keys")));
    }
};

// A note started from the New Entry sheet holds the keys on arrival: what is
// typed next is written in it.
class JournalNewNoteKeysJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // No account is made here, unlike in the other three journeys: the note is started without
    // signing up.
    void aNewNoteIsTypedInAtOnce()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        journeyChooseNewEntry(journey, JournalEntryKind::note);
        if (QTest::currentTestFailed())
            return;
        NoteInlineEditor *editor = nullptr;
        // The sheet must be gone as well as the editor shown, or the sheet could still hold the
        // focus when it is checked.
        QTRY_VERIFY_WITH_TIMEOUT((editor = shownWidgetOf<NoteInlineEditor>(window)) && !shownWidgetOf<ModalSheet>(window), 10000);
        // The message names the widget that holds the focus instead, or "nothing", since a bare
        // failure would not tell where the keys went.
        QTRY_VERIFY2(editor->textEdit()->hasFocus(),
                     qPrintable(QStringLiteral("the new note arrived with the keys on %1")
                                    .arg(QApplication::focusWidget() ? describeWidget(QApplication::focusWidget())
                                                                     : QStringLiteral("nothing"))));
        // Typed with no click in between. The full text is compared afterwards, so even a lost
        // first letter would fail.
        typeOnWindow(window, QStringLiteral("Grace and peace"));
        QCOMPARE(editor->textEdit()->toPlainText(), QStringLiteral("Grace and peace"));
        QVERIFY(journey.saveScreen(QStringLiteral("journal-new-note-keys")));
    }
};

// The four stages are listed in another order than the classes and registrations. What ties them
// together is the name, so a rename has to be made in both places.
LECTORIO_JOURNEY_STAGE("journal-tabs", JournalTabsJourney)
LECTORIO_JOURNEY_STAGE("journal-video-keys", JournalVideoKeysJourney)
LECTORIO_JOURNEY_STAGE("journal-new-note-keys", JournalNewNoteKeysJourney)
LECTORIO_JOURNEY_STAGE("journal-sermons", JournalSermonsJourney)
namespace {
// Each constant runs its registration during static initialisation, and its value is not read
// here. A new journey class needs a stage line above and a line like this one.
const bool kJournalTabsJourney = registerJourney("journal-tabs", {QStringLiteral("journal-tabs")});
const bool kJournalSermonsJourney = registerJourney("journal-sermons", {QStringLiteral("journal-sermons")});
const bool kJournalVideoKeysJourney = registerJourney("journal-video-keys", {QStringLiteral("journal-video-keys")});
const bool kJournalNewNoteKeysJourney = registerJourney("journal-new-note-keys", {QStringLiteral("journal-new-note-keys")});
}

#include "journal_tabs_journey_test.moc"
