// The journal over the real boot and the local backend: the rail opens the
// empty journal, whose video-link card starts an entry that the ingest
// finishes, and whose suggested sermons start one too; then entries of every
// kind in the grid, search and kind tabs, the new-entry sheet with its
// record, upload and drawing actions, and an entry's actions, with screenshots.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_ingest_launcher.h"
#include "features/journal/application/journal_ingest_progress_store.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/screens/journal_drawing_screen.h"
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"
#include "features/journal/presentation/screens/journal_new_entry_actions.h"
#include "features/journal/presentation/screens/journal_screen.h"
#include "features/journal/presentation/widgets/journal_audio_input.h"
#include "features/journal/presentation/widgets/journal_audio_picker.h"
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"
#include "features/journal/presentation/widgets/journal_entries_grid.h"
#include "features/journal/presentation/widgets/journal_entry_actions_sheet.h"
#include "features/journal/presentation/widgets/journal_entry_pdf.h"
#include "features/journal/presentation/widgets/journal_kind_tabs.h"
#include "features/journal/presentation/widgets/journal_new_entry_sheet.h"
#include "features/journal/presentation/widgets/journal_reader_scroll.h"
#include "features/journal/presentation/widgets/journal_record_sheet.h"
#include "features/journal/presentation/widgets/journal_state_views.h"
#include "features/journal/presentation/widgets/journal_summary_panel.h"
#include "features/journal/presentation/widgets/journal_summary_read_view.h"
#include "features/letters/application/letter_scripture_preview.h"
#include "features/letters/presentation/widgets/reader/letter_scripture_preview_sheet.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/sermons/presentation/widgets/journal_suggested_sermons.h"
#include "features/sermons/suggested_sermon_rows.h"
#include "features/study/presentation/widgets/study_search_field.h"
#include "journal_test_backend.h"
#include "journal_test_recorder.h"
#include "local_backend.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/notes/note_document.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/navigation/contents/letter_index_views.h"
#include "shared/widgets/navigation/contents/letter_quick_scroller.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVariantAnimation>
#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Typed into the link field by the first step, which expects it back unchanged as the entry's
// source and looks for its video id in the ingest request.
const QString kVideoLink = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ");

// Stands in for the file dialog: it answers at once with a small made-up MP3 and counts how often
// it was asked, so a step can tell that one tap led to one pick.
class PickedSermonFile final : public JournalAudioInput {
public:
    QCoro::Task<std::optional<PickedJournalAudio>> pickAudioFile(QPointer<QWidget>) override
    {
        ++picks;
        // The length of 10 is given because the literal holds zero bytes; without it the array
        // would end at the first of them, after four bytes.
        co_return PickedJournalAudio{QStringLiteral("sermon.mp3"),
                                     QByteArray("ID3\x03\x00\x00\x00\x00\x00\x0f", 10) + QByteArray(4096, '\x55')};
    }
    int picks = 0;
};

// A PDF builder that fails each time, used to see the screen report the failure.
class FailingPdf final : public JournalPdfShare {
public:
    QCoro::Task<QByteArray> build(JournalEntry) override
    {
        throw std::runtime_error("no PDF today");
        // Never reached, but the co_return makes this function a coroutine. The exception is
        // therefore kept in the task and thrown where the task is awaited, not out of the call to
        // build itself.
        co_return QByteArray();
    }
};

// A note of three blocks: text, an embedded verse, text. The word "Grace" in the last block is
// what lets the search step find this entry, whose title does not contain it.
QString romansEmbedNote()
{
    NoteDocument document;
    document.blocks.append(NoteBlock::textBlock(QStringLiteral("Advent hope in all things")));
    // An embed carries its reference as data and also a label and a snapshot of the verse, so the
    // note holds the words as well as the place they came from.
    NoteBlock embed;
    embed.isEmbed = true;
    embed.ref = Json{{"bookId", "romans"}, {"chapter", 8}, {"verse", 28}};
    embed.label = QStringLiteral("Romans 8:28");
    embed.snapshot = QStringLiteral("And we know that all things work together for good to them that love God, to "
                                    "them who are the called according to his purpose.");
    document.blocks.append(embed);
    document.blocks.append(NoteBlock::textBlock(QStringLiteral("Grace is the ground of that hope.")));
    return document.encode();
}

// Sixteen headed sections of study, long enough to scroll many screens.
QString longStudyNote()
{
    // Each chapter adds three inserts: a bold heading, a newline without the bold attribute, and a
    // paragraph that ends its own line. Sixteen chapters make 48 inserts, and the page step counts
    // on exactly sixteen headings.
    Json ops = Json::array();
    for (int chapter = 1; chapter <= 16; ++chapter) {
        ops.push_back(Json{{"insert", QStringLiteral("Romans %1").arg(chapter).toStdString()}, {"attributes", {{"bold", true}}}});
        ops.push_back(Json{{"insert", "\n"}});
        ops.push_back(Json{{"insert", "Paul sets out how the righteousness of God is revealed from faith to faith, and how "
                                      "the just shall live by faith; grace reigns where sin abounded.\n"}});
    }
    // The block starts as empty text and then has its inserts replaced as a whole, since the
    // textBlock helper takes a plain string and the bold headings need attributes.
    NoteBlock block = NoteBlock::textBlock(QString());
    block.ops = std::move(ops);
    return NoteDocument{{block}}.encode();
}

// Ids and times are read as Latin-1, titles as UTF-8, so a title may hold any character while the
// other two stay plain ASCII.
JournalEntry fixtureEntry(const char *id, JournalEntryKind kind, const char *at, const char *title)
{
    JournalEntry entry = journalEntryAt(QString::fromLatin1(id), kind, QString::fromLatin1(at));
    entry.title = QString::fromUtf8(title);
    return entry;
}

// Entries of every kind and status, pinned, locked and labelled.
QList<JournalEntry> journalFixtures()
{
    // The later steps lean on these details: the dates fix the order, two entries are pinned, two
    // are videos, one is a Bible study, none is a drawing, and the two labels feed the label
    // dialog. A change here shifts the expected ids, tabs and suggestions below.
    QList<JournalEntry> entries;
    JournalEntry advent = fixtureEntry("journal-1001", JournalEntryKind::note, "2025-03-09T12:00:00", "Advent notes");
    advent.content = romansEmbedNote();
    advent.label = QStringLiteral("Advent");
    advent.pinned = true;
    entries.append(advent);
    // Has "Grace" in its title and is locked, so a search for that word shows whether locked
    // entries stay out of the results.
    JournalEntry locked = fixtureEntry("journal-1002", JournalEntryKind::note, "2025-03-10T12:00:00", "Grace, in private");
    locked.locked = true;
    locked.pinned = true;
    entries.append(locked);
    JournalEntry video = fixtureEntry("journal-1003", JournalEntryKind::youtube, "2025-03-08T12:00:00", "The Prodigal Son");
    video.sourceUrl = QStringLiteral("https://youtu.be/abcdefghijk");
    video.transcript = QStringLiteral("And he said, A certain man had two sons.");
    // The first line repeats the entry's title. The card is expected to skip it and show the
    // second line as its preview.
    video.content = NoteDocument{{NoteBlock::textBlock(QStringLiteral("The Prodigal Son\nA father runs to meet his son."))}}.encode();
    entries.append(video);
    JournalEntry processing = fixtureEntry("journal-1004", JournalEntryKind::uploadAudio, "2025-03-07T12:00:00", "Evening service");
    processing.status = JournalIngestStatus::processing;
    entries.append(processing);
    JournalEntry failed = fixtureEntry("journal-1005", JournalEntryKind::recordAudio, "2025-03-06T12:00:00", "Recorded sermon");
    failed.status = JournalIngestStatus::failed;
    entries.append(failed);
    JournalEntry rejected = fixtureEntry("journal-1006", JournalEntryKind::youtube, "2025-03-05T12:00:00", "A cooking show");
    rejected.status = JournalIngestStatus::rejected;
    rejected.sourceUrl = QStringLiteral("https://youtu.be/zzzzzzzzzzz");
    entries.append(rejected);
    JournalEntry study = fixtureEntry("journal-1007", JournalEntryKind::bibleStudy, "2025-03-04T12:00:00", "Romans 8:28");
    study.passageId = QStringLiteral("romans-8-28-28");
    entries.append(study);
    JournalEntry grace = fixtureEntry("journal-1008", JournalEntryKind::note, "2025-03-03T12:00:00", "GRACE upon grace");
    grace.label = QStringLiteral("John series");
    entries.append(grace);
    return entries;
}

// Collects the widgets of one type that are visible at this moment. isVisible is also false when a
// parent is hidden, so widgets on a hidden page or in a closed sheet do not count. A widget
// scrolled out of view still does.
template <typename Found> QList<Found *> shownAll(QWidget &root)
{
    QList<Found *> shown;
    for (Found *widget : root.findChildren<Found *>())
        if (widget->isVisible())
            shown.append(widget);
    return shown;
}

// Gives null while no visible row has exactly this text, so the steps use it both to wait for the
// actions sheet and, negated, to wait until it has gone.
JournalActionRowTile *actionRowNamed(QWidget &root, const QString &text)
{
    for (JournalActionRowTile *row : shownAll<JournalActionRowTile>(root))
        if (row->row().text == text)
            return row;
    return nullptr;
}

QStringList shownActionTexts(QWidget &root)
{
    QStringList texts;
    for (JournalActionRowTile *row : shownAll<JournalActionRowTile>(root))
        texts.append(row->row().text);
    return texts;
}

// Like actionRowNamed, null stands for "not on screen", which lets a step wait for the new-entry
// sheet to open or to close.
JournalKindOptionCard *optionCard(QWidget &root, JournalEntryKind kind)
{
    for (JournalKindOptionCard *card : shownAll<JournalKindOptionCard>(root))
        if (card->option().kind == kind)
            return card;
    return nullptr;
}

// The sheet has come all the way in.
bool sheetSettledIn(QWidget &root)
{
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. In a sheet 860 high
    // with a gap of 20, a panel at top 400 and height 440 has bottom() 839, and 839 + 1 + 20 = 860
    // means it has arrived. Without a sheet the answer is false.
    ModalSheet *sheet = shownWidgetOf<ModalSheet>(root);
    return sheet && sheet->panel()->geometry().bottom() + 1 + sheet->bottomGap() == sheet->height();
}

void resizeJournalWindow(QWidget &window, QSize size)
{
    // A resize may take effect only after events have run, so the helper waits for the new size
    // before a step measures the layout or takes a picture.
    window.resize(size);
    QTRY_COMPARE(window.size(), size);
}

// Null when there is no grid or the entry is filtered out. The grid builds new cards when its list
// changes, so steps call this again at each use instead of holding on to a card.
JournalEntryCard *cardOf(JournalScreen *screen, const QString &id)
{
    if (!screen->grid())
        return nullptr;
    for (JournalEntryCard *card : screen->grid()->cards())
        if (card->entry().id == id)
            return card;
    return nullptr;
}

QByteArray journalAudioFixture(const QString &name)
{
    // The folder comes from the environment. A missing variable or file yields an empty array, not
    // an error, so a caller has to check the size, as the page step does before it relies on the
    // recording.
    QFile file(qEnvironmentVariable("LECTORIO_TEST_AUDIO") + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page of the entry shown now, once it has the view.
JournalEntryDetailScreen *shownDetail(QWidget &window, const QString &id, JournalDetailView view)
{
    // Waits up to 20 seconds and returns null on a timeout, which the callers verify. The wait's
    // own result is dropped because the pointer already tells it. Id and view are both compared,
    // since the window may hold more than one page and a page can change its view after it opens.
    JournalEntryDetailScreen *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (JournalEntryDetailScreen *screen : window.findChildren<JournalEntryDetailScreen *>())
            if (screen->isVisible() && screen->entryId() == id
                && screen->view() == view)
                found = screen;
        return found != nullptr;
    }, 20000);
    return found;
}

bool journalRowDeleted(local::LocalBackend &server, const QString &id)
{
    // Deletion on the backend is a mark: the row stays and deleted_at gets a time. The column is a
    // variant, and std::get would throw on a null value, so the alternative is tested first. A
    // missing row counts as not deleted.
    const auto rows = server.database().query(
        QStringLiteral("SELECT deleted_at FROM user_journal_entries WHERE id = ?"), {id});
    return !rows.isEmpty() && std::holds_alternative<QString>(rows.first().at(0))
           && !std::get<QString>(rows.first().at(0)).isEmpty();
}

} // namespace

// Drives the journal in one booted window with one signed-up account and one local backend, all
// kept from step to step. Qt Test runs the slots in the order they are declared, and that order
// matters: the first step needs an empty journal, the search step adds the eight fixtures, and the
// actions step then changes and deletes some of them. Steps that make extra entries remove them at
// the end.
class JournalScreenBootTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The location memory is a shared instance, so it is emptied before the boot to keep a
        // location stored earlier in the process from deciding where this window opens.
        NavLocationMemory::instance().clear();
        // The backend, its canned reply and its suggested sermons are in place before the window
        // exists, so the first requests of the booting app already find them.
        _backend = std::make_unique<BootedBackend>();
        // Each ingest gets this streamed reply until a step sets another one. Its title, "The Love
        // of God", is what the first step expects on the finished entry.
        _backend->server().setFunctionFixture(
            QStringLiteral("journal-ingest"),
            journalStreamedIngestReply(200, Json{{"output", journalSummaryOutput(QStringLiteral("The Love of God"))}}));
        _backend->server().seedRows(QStringLiteral("journal_suggested_sermons"), suggestedSermonFixtureRows());
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        // Written before the window is built, so a boot that reads this preferences file finds the
        // coachmark flag already set.
        PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
        AuthStore &auth = _window->services()->authStore();
        // The sign-up must succeed within 20 seconds. The session is then awaited separately,
        // because the steps that follow store entries for this account.
        QVERIFY(!runWithin(auth.signUp(QStringLiteral("journal@example.org"), QStringLiteral("correct horse battery")), 20s).error);
        QTRY_VERIFY(auth.session());
    }

    // A failed step leaves the journal for the next one.
    void cleanup()
    {
        // The pointer is null until the boot has succeeded. Going to the route, instead of
        // popping, works from any depth at which a step may have stopped.
        if (_app && _app->router().location() != QLatin1String("/journal"))
            _app->router().go(QStringLiteral("/journal"));
    }

    void cleanupTestCase()
    {
        JournalAudioInput::setCurrentForTesting(nullptr);
        JournalPdfShare::setCurrentForTesting(nullptr);
        JournalAudioService::instance().setRecorderForTesting(nullptr);
        // The window goes before the backend, so that the app does not outlive the server it talks
        // to.
        _window.reset();
        _backend.reset();
        releaseBootedWindow();
    }

    // Has to stay the first step, as it asserts that the store is empty.
    void theRailOpensTheEmptyJournalWhoseVideoCardStartsAnEntry()
    {
        Router &router = _app->router();
        JournalStore &store = _window->services()->featureStore<JournalStore>();
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(*_window));
        DesktopRailItem *entry = railItemLabelled(shownWidgetOf<TabScaffold>(*_window), QStringLiteral("Journal"));
        QVERIFY(entry);
        tap(entry);
        QTRY_COMPARE(router.location(), QStringLiteral("/journal"));
        QTRY_VERIFY(shownWidgetOf<JournalScreen>(*_window));
        JournalScreen *screen = shownWidgetOf<JournalScreen>(*_window);
        QVERIFY(store.entries().isEmpty());
        QVERIFY(screen->emptyStateCard());
        QCOMPARE(screen->emptyStateText(), QStringLiteral("Let AI (LLM) turn a sermon into cited, searchable notes. All "
                                                          "notes will be integrated with AI chat reasoning"));
        QCOMPARE(screen->emptyStateCard()->option().title, QStringLiteral("YouTube Link"));
        // With no entries there is nothing to search or filter, so both controls are hidden.
        QVERIFY(!screen->searchField()->isVisible());
        QVERIFY(!screen->kindTabs()->isVisible());
        // At this width the button sits 12 from the bottom; the narrow layout checked in the
        // search step lifts it to 108.
        QCOMPARE(screen->newEntryButtonBottomOffset(), 12);
        // The suggestions of the backend's table stand under the video card; Orthodox channels never show.
        QTRY_VERIFY_WITH_TIMEOUT(screen->suggestedSermons()->isVisible(), 15000);
        QCOMPARE(screen->suggestedSermons()->heading(), QStringLiteral("Or start with a Sermon/Christian video"));
        QCOMPARE(screen->suggestedSermons()->rows()->rails().size(), 3);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-empty-1280x800.png")));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-empty-sermons-1280x800.png")));

        tap(screen->emptyStateCard());
        // The field can exist before it is on screen, so the step waits once for the object and
        // once more for its visibility before typing.
        QTRY_VERIFY(_window->findChild<QLineEdit *>(QStringLiteral("journal-youtube-field")));
        auto *field = _window->findChild<QLineEdit *>(QStringLiteral("journal-youtube-field"));
        QTRY_VERIFY(field->isVisible());
        QTest::keyClicks(field, kVideoLink);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(router.location().startsWith(QStringLiteral("/journal/journal-")));
        // The app makes up the id, so it is read from the location: cutting "/journal/" off
        // "/journal/journal-7" leaves "journal-7".
        const QString id = router.location().mid(QStringLiteral("/journal/").size());
        QVERIFY(store.byId(id));
        QCOMPARE(store.byId(id)->sourceUrl, std::optional<QString>(kVideoLink));
        // The entry exists as soon as its page opens, while the ingest still runs. The longer
        // limit covers the streamed reply, and only then is the title compared with the one in the
        // summary.
        QTRY_VERIFY_WITH_TIMEOUT(store.byId(id)->status == JournalIngestStatus::ready, 30000);
        QCOMPARE(store.byId(id)->title, QStringLiteral("The Love of God"));
        // The stored entry alone would not prove that the link was sent, so the request that
        // reached the backend is searched for the video id.
        QVERIFY(_backend->server().lastFunctionRequest(QStringLiteral("journal-ingest")).dump().find("dQw4w9WgXcQ")
                != std::string::npos);
        router.pop();
        QTRY_COMPARE(router.location(), QStringLiteral("/journal"));
        QTRY_VERIFY(shownWidgetOf<JournalScreen>(*_window));
        // Looked up again after the pop, as the pointer taken before the entry was opened need not
        // be the screen shown now.
        screen = shownWidgetOf<JournalScreen>(*_window);
        QCOMPARE(screen->shownIds(), QStringList{id});
        // One entry is enough to bring the search field back, but not the kind tabs.
        QVERIFY(screen->searchField()->isVisible());
        QVERIFY(!screen->kindTabs()->isVisible());
        // Leaves the journal empty again; the next step expects its own entry to be the only one
        // shown.
        runWithin(store.removeEntry(id), 10s);
    }

    void aSuggestedSermonStartsAVideoEntryAndLeavesTheRail()
    {
        Router &router = _app->router();
        JournalStore &store = _window->services()->featureStore<JournalStore>();
        QTRY_VERIFY(shownWidgetOf<JournalScreen>(*_window));
        JournalScreen *screen = shownWidgetOf<JournalScreen>(*_window);
        QTRY_VERIFY(screen->suggestedSermons()->isVisible());
        JournalSermonRail *reformed = screen->suggestedSermons()->rows()->rails().first();
        QCOMPARE(reformed->tradition(), QStringLiteral("Reformed"));
        tap(reformed->seeAllButton());
        // Counts only the visible rows, that is those of the opened list. The 25 here and the 26
        // below follow from the seeded rows and change with them.
        QTRY_COMPARE(shownAll<SermonPickRow>(*_window).size(), 25);
        // Copied before the tap, because the tap closes the sheet and its rows may go with it,
        // while the sermon is still needed for the comparisons below.
        const SuggestedSermon picked = shownAll<SermonPickRow>(*_window).first()->sermon();
        tap(shownAll<SermonPickRow>(*_window).first());
        QTRY_VERIFY(router.location().startsWith(QStringLiteral("/journal/journal-")));
        QTRY_VERIFY(!shownWidgetOf<ModalSheet>(*_window));
        const QString id = router.location().mid(QStringLiteral("/journal/").size());
        QCOMPARE(store.byId(id)->sourceUrl, std::optional<QString>(picked.url));
        QCOMPARE(store.byId(id)->title.isEmpty(), false);
        // The local backend has no transcript for the made-up video: the ingest ends on the entry.
        QTRY_VERIFY_WITH_TIMEOUT(store.byId(id)->status != JournalIngestStatus::processing, 30000);
        router.pop();
        QTRY_COMPARE(router.location(), QStringLiteral("/journal"));
        QTRY_VERIFY(shownWidgetOf<JournalScreen>(*_window));
        screen = shownWidgetOf<JournalScreen>(*_window);
        QCOMPARE(screen->shownIds(), QStringList{id});
        QTRY_VERIFY(screen->suggestedSermons()->isVisible());
        // Once the journal holds an entry, the heading loses its "Or", which referred to the video
        // card of the empty state.
        QCOMPARE(screen->suggestedSermons()->heading(), QStringLiteral("Start with a Sermon/Christian video"));
        // The sermon that was picked is no longer offered while its entry exists, and the other
        // suggestions remain.
        QVERIFY(!screen->suggestedSermons()->visibleSermons().contains(picked));
        QCOMPARE(screen->suggestedSermons()->visibleSermons().size(), 26);
        runWithin(store.removeEntry(id), 10s);
    }

    void entriesOfEveryKindAreSearchedAndFiltered()
    {
        JournalStore &store = _window->services()->featureStore<JournalStore>();
        // Each add is finished before the next begins. The eight entries are left in the store on
        // purpose, as the later steps work on them.
        for (const JournalEntry &entry : journalFixtures())
            runWithin(store.addEntry(entry), 10s);
        QTRY_VERIFY(shownWidgetOf<JournalScreen>(*_window));
        JournalScreen *screen = shownWidgetOf<JournalScreen>(*_window);
        QTRY_COMPARE(screen->shownIds().size(), 8);
        // Pinned first (newest first among them), then the rest by update time.
        QCOMPARE(screen->shownIds().mid(0, 3), (QStringList{"journal-1002", "journal-1001", "journal-1003"}));
        // There is a tab for each kind that occurs, after "All"; without a drawing among the
        // fixtures there is no tab for it. The taps below go by position: 2 is Bible Study and 5
        // is Video.
        QCOMPARE(screen->kindTabs()->labels(), (QStringList{"All", "Note", "Bible Study", "Recording", "Audio", "Video"}));
        QVERIFY(screen->kindTabs()->isVisible());
        // A locked card shows its date, the word "Locked" and its kind, and so gives away neither
        // title nor content.
        QCOMPARE(cardOf(screen, "journal-1002")->shownTexts(), (QStringList{"Mar 10, 2025", "Locked", "Note"}));
        QCOMPARE(cardOf(screen, "journal-1003")->shownTexts().at(2), QStringLiteral("A father runs to meet his son."));
        QCOMPARE(cardOf(screen, "journal-1005")->shownTexts().at(2), QStringLiteral("Failed \u2014 tap to retry"));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-1280x800.png")));

        QTRY_VERIFY(screen->suggestedSermons()->isVisible());
        QLineEdit *field = screen->searchField()->field();
        // The blanks around the word must be ignored, and so must its case: journal-1008 matches
        // through its title, journal-1001 through the body of its note. The locked journal-1002 is
        // left out although its title has the word.
        QTest::keyClicks(field, QStringLiteral(" grace "));
        QVERIFY(!screen->suggestedSermons()->isVisible());
        QCOMPARE(screen->shownIds(), (QStringList{"journal-1001", "journal-1008"}));
        field->clear();
        QTest::keyClicks(field, QStringLiteral("no such words"));
        QCOMPARE(screen->noMatchText(), QStringLiteral("No entries match your search."));
        // A drag down at the top of the list still pulls the rows.
        int pulls = 0;
        // Counts the reads of the entries table, which is how the step sees that a pull really
        // asked the backend. The observer refers to a local counter and must be removed before
        // this step returns.
        _backend->server().setRequestObserver([&pulls](const local::HttpRequest &request) {
            if (request.method == "GET" && request.path.startsWith(QLatin1String("/rest/v1/user_journal_entries")))
                ++pulls;
        });
        // The search above still matches nothing, so this also shows that the pull works on a list
        // without rows.
        QWidget *viewport = screen->scrollArea()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 10));
        // The drag starts at 10 and ends 8 pixels past the pull distance, far enough to count as a
        // pull.
        QTest::mouseMove(viewport, QPoint(100, 10 + JournalScreen::kPullDistance + 8));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 10 + JournalScreen::kPullDistance + 8));
        QTRY_VERIFY(pulls > 0);
        // The refresh has to be over before the observer is taken away and the list is looked at
        // again.
        QTRY_VERIFY(!screen->isRefreshing());
        _backend->server().setRequestObserver({});
        field->clear();
        QVERIFY(screen->suggestedSermons()->isVisible());
        tap(screen->kindTabs()->tabs().at(5));
        QCOMPARE(screen->kindFilter(), std::optional<JournalEntryKind>(JournalEntryKind::youtube));
        QCOMPARE(screen->shownIds(), (QStringList{"journal-1003", "journal-1006"}));
        // The suggestions give way to a kind filter just as they do to a search, and return with
        // "All".
        QVERIFY(!screen->suggestedSermons()->isVisible());
        tap(screen->kindTabs()->tabs().at(0));
        QCOMPARE(screen->shownIds().size(), 8);
        QVERIFY(screen->suggestedSermons()->isVisible());

        // A bible study opens its study, another entry its page; a locked one opens here without a prompt.
        tap(cardOf(screen, "journal-1002"));
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/journal/journal-1002"));
        _app->router().pop();
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/journal"));
        screen = shownWidgetOf<JournalScreen>(*_window);
        tap(cardOf(screen, "journal-1007"));
        // The route is built from the entry's passage id and not from its journal id.
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/diagram/romans-8-28-28"));
        _app->router().pop();
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/journal"));

        // The window stays at this size for the next step, which does not set one of its own.
        resizeJournalWindow(*_window, {420, 860});
        QTRY_COMPARE(shownWidgetOf<JournalScreen>(*_window)->newEntryButtonBottomOffset(), 108);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-420x860.png")));
    }

    // A change of the store that leaves the list as it was keeps its cards; one that changes it shows the new
    // cards in the turn it comes, the keys on the card of the entry that had them, and Return opens that entry.
    void aStoreChangeKeepsTheCardsAndTheKeys()
    {
        JournalStore &store = _window->services()->featureStore<JournalStore>();
        // Adds only the fixtures that are missing, so the step works after the search step and
        // also when it is run alone.
        for (const JournalEntry &entry : journalFixtures())
            if (!store.byId(entry.id))
                runWithin(store.addEntry(entry), 10s);
        QTRY_VERIFY(shownWidgetOf<JournalScreen>(*_window));
        JournalScreen *screen = shownWidgetOf<JournalScreen>(*_window);
        QTRY_COMPARE(screen->shownIds().size(), 8);
        QPointer<JournalEntryCard> card = cardOf(screen, QStringLiteral("journal-1003"));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(card), 15000);
        // QApplication::focusWidget() reports a widget only in the active window, so the window is
        // activated before the card takes the focus.
        _window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_window.get()));
        card->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), card.data());

        // Guarded pointers, because a rebuilt grid may delete its old cards. A deleted card then
        // reads as null, and one that merely left the grid is caught by the contains check.
        QList<QPointer<JournalEntryCard>> before;
        for (JournalEntryCard *shown : screen->grid()->cards())
            before.append(shown);
        // The entry is stored back as it is: the store reports a change, but the list has nothing
        // new to show.
        runWithin(store.updateEntry(*store.byId(QStringLiteral("journal-1003"))), 10s);
        for (const QPointer<JournalEntryCard> &kept : before)
            QVERIFY2(kept && screen->grid()->cards().contains(kept.data()), "a card of an unchanged list was built again");
        QCOMPARE(QApplication::focusWidget(), card.data());

        // Stepped one turn at a time, no further than the store's change.
        JournalEntry renamed = *store.byId(QStringLiteral("journal-1008"));
        const QString title = renamed.title;
        renamed.title = QStringLiteral("Grace upon grace, again");
        bool changed = false;
        // Only marks that the signal has come. The connection is cut right after the loop because
        // the lambda refers to a local.
        QMetaObject::Connection seen = connect(&store, &JournalStore::changed, this, [&] { changed = true; });
        // The task starts running at once and is held, not awaited: waiting for it here would let
        // further turns of the event loop pass before the cards are looked at.
        QCoro::Task<> storing = store.updateEntry(renamed);
        // Stops in the turn in which the store reports the change, and gives up after 100000 turns
        // so that a lost signal cannot hang the run. The checks after it are plain ones on
        // purpose: a retrying check would run more events and let cards that show up late pass.
        for (int turn = 0; turn < 100000 && !changed; ++turn)
            QCoreApplication::processEvents();
        disconnect(seen);
        QVERIFY(changed);
        // If the old card has been deleted, the guarded pointer gives null, which the grid does
        // not hold either, so the check works in both cases.
        QVERIFY(!screen->grid()->cards().contains(before.first().data()));
        for (JournalEntryCard *shown : screen->grid()->cards())
            QVERIFY2(isShown(shown), qPrintable(shown->objectName() + QStringLiteral(" arrived hidden")));
        // The card that had the focus is gone, so the focus must be on the new card of the same
        // entry.
        QCOMPARE(QApplication::focusWidget(), cardOf(screen, QStringLiteral("journal-1003")));
        // The held task is now run to its end, so that no write is left open when the title is put
        // back.
        runWithin(std::move(storing), 10s);

        // Sent to the native window and not to a card, so the key takes the usual way to whichever
        // widget has the focus.
        QTest::keyClick(_window->windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/journal/journal-1003"));
        _app->router().pop();
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/journal"));
        // The delete dialog in the actions step quotes this title, so the old one is restored.
        renamed.title = title;
        runWithin(store.updateEntry(renamed), 10s);
    }

    void theNewEntrySheetRecordsNothingAndUploadsAFile()
    {
        JournalStore &store = _window->services()->featureStore<JournalStore>();
        Router &router = _app->router();
        resizeJournalWindow(*_window, {420, 860});
        JournalScreen *screen = shownWidgetOf<JournalScreen>(*_window);
        QVERIFY(screen);
        tap(screen->newEntryButton());
        QTRY_VERIFY(optionCard(*_window, JournalEntryKind::uploadAudio));
        QTRY_VERIFY(sheetSettledIn(*_window));
        QStringList titles;
        for (JournalKindOptionCard *card : shownAll<JournalKindOptionCard>(*_window))
            titles.append(card->option().title);
        // Fixes the order of the options as well as their names.
        QCOMPARE(titles, (QStringList{"Note", "Record Audio", "YouTube Link", "Upload Audio", "Bible Study", "Drawing"}));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-new-entry-sheet-420x860.png")));

        const qsizetype before = store.entries().size();
        // No recorder has been installed yet, so the choice ends in a message and the number of
        // entries stays the same.
        tap(optionCard(*_window, JournalEntryKind::recordAudio));
        QTRY_VERIFY(SnackBar::shownOver(screen));
        QCOMPARE(SnackBar::shownOver(screen)->message(), kJournalRecordingUnsupported);
        QCOMPARE(store.entries().size(), before);

        // Where a recorder runs, the sheet records and its result becomes an entry whose ingest ends ready.
        auto recorder = std::make_unique<ScriptedRecorder>();
        // The service takes over the recorder, and this plain pointer is kept to ask for the
        // file's path later. It may be used only until the recorder is replaced below.
        ScriptedRecorder *scripted = recorder.get();
        JournalAudioService::instance().setRecorderForTesting(std::move(recorder));
        // Waits until the first sheet has gone; otherwise the button would still be covered and
        // the old option card would be mistaken for the new one.
        QTRY_VERIFY(!optionCard(*_window, JournalEntryKind::recordAudio));
        tap(screen->newEntryButton());
        QTRY_VERIFY(optionCard(*_window, JournalEntryKind::recordAudio));
        tap(optionCard(*_window, JournalEntryKind::recordAudio));
        QTRY_VERIFY(shownWidgetOf<JournalRecordSheet>(*_window));
        JournalRecordSheet *recordSheet = shownWidgetOf<JournalRecordSheet>(*_window);
        // Stop makes sense only once the recording has begun, so the phase is awaited before the
        // button is clicked.
        QTRY_COMPARE(recordSheet->phase(), JournalRecordSheet::Phase::recording);
        QTRY_VERIFY(sheetSettledIn(*_window));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-record-sheet-420x860.png")));
        recordSheet->findChild<QPushButton *>(QStringLiteral("journal-record-stop"))->click();
        QTRY_VERIFY(router.location().startsWith(QStringLiteral("/journal/journal-")));
        const QString recordedId = router.location().mid(QStringLiteral("/journal/").size());
        QCOMPARE(store.byId(recordedId)->kind, JournalEntryKind::recordAudio);
        QCOMPARE(store.byId(recordedId)->subtitle, QStringLiteral("Recording"));
        QVERIFY(store.byId(recordedId)->durationMs.has_value());
        // The recording's temporary file must be gone by the time the entry's page is open.
        QVERIFY(!QFile::exists(scripted->path()));
        QTRY_VERIFY_WITH_TIMEOUT(store.byId(recordedId)->status == JournalIngestStatus::ready, 30000);
        JournalAudioService::instance().setRecorderForTesting(nullptr);
        router.pop();
        QTRY_COMPARE(router.location(), QStringLiteral("/journal"));
        runWithin(store.removeEntry(recordedId), 10s);
        screen = shownWidgetOf<JournalScreen>(*_window);

        // A summary without a title keeps the file's.
        _backend->server().setFunctionFixture(
            QStringLiteral("journal-ingest"), journalStreamedIngestReply(200, Json{{"output", journalSummaryOutput(QString())}}));
        // A local object registered by pointer, so it has to be taken out again before this step
        // ends.
        PickedSermonFile picker;
        JournalAudioInput::setCurrentForTesting(&picker);
        QTRY_VERIFY(!optionCard(*_window, JournalEntryKind::uploadAudio));
        tap(screen->newEntryButton());
        QTRY_VERIFY(optionCard(*_window, JournalEntryKind::uploadAudio));
        tap(optionCard(*_window, JournalEntryKind::uploadAudio));
        QTRY_VERIFY(router.location().startsWith(QStringLiteral("/journal/journal-")));
        const QString id = router.location().mid(QStringLiteral("/journal/").size());
        QCOMPARE(picker.picks, 1);
        QCOMPARE(store.byId(id)->subtitle, QStringLiteral("Uploaded audio"));
        QTRY_VERIFY_WITH_TIMEOUT(store.byId(id)->status == JournalIngestStatus::ready, 30000);
        // With no title from the summary, the entry is left with the name of the picked file,
        // "sermon.mp3", without its ending.
        QCOMPARE(store.byId(id)->title, QStringLiteral("sermon"));
        // The stored audio is named after the entry and ends in .m4a, although the picked file was
        // an MP3.
        QVERIFY(store.byId(id)->sourceUrl.value_or(QString()).endsWith(id + QStringLiteral(".m4a")));
        JournalAudioInput::setCurrentForTesting(nullptr);
        router.pop();
        QTRY_COMPARE(router.location(), QStringLiteral("/journal"));
        runWithin(store.removeEntry(id), 10s);

        // A file larger than any sermon is not read: the screen says so and adds nothing.
        QTemporaryDir files;
        // resize sets the length without the step having to write the data. The file is one byte
        // over the limit, the smallest size that has to be refused.
        QFile large(files.filePath(QStringLiteral("all-day conference.wav")));
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(kMaxPickedAudioBytes + 1));
        large.close();
        // Here only the choice of the path is replaced, so the size check of the real input is the
        // one that runs. The path is captured by value because the picker is kept beyond this
        // statement.
        setJournalAudioPickerForTesting([path = large.fileName()] { return std::optional<QString>(path); });
        const qsizetype entriesBefore = store.entries().size();
        tap(screen->newEntryButton());
        QTRY_VERIFY(optionCard(*_window, JournalEntryKind::uploadAudio));
        tap(optionCard(*_window, JournalEntryKind::uploadAudio));
        // Compares the message too, since a message from earlier in the step could still be
        // showing.
        QTRY_VERIFY(SnackBar::shownOver(screen) && SnackBar::shownOver(screen)->message() == kJournalAudioTooLarge);
        QCOMPARE(store.entries().size(), entriesBefore);
        QCOMPARE(router.location(), QStringLiteral("/journal"));
        setJournalAudioPickerForTesting({});
    }

    // Works on the fixtures left by the earlier steps. Its parts depend on their order: the label
    // dialog needs journal-1008 for its suggestion, and that entry is deleted afterwards.
    void anEntrysActionsPinCopyShareAndDelete()
    {
        JournalStore &store = _window->services()->featureStore<JournalStore>();
        resizeJournalWindow(*_window, {420, 860});
        QTRY_VERIFY(shownWidgetOf<JournalScreen>(*_window));
        JournalScreen *screen = shownWidgetOf<JournalScreen>(*_window);
        QTRY_VERIFY(cardOf(screen, "journal-1003"));

        // A long press on the video card.
        pressOn(cardOf(screen, "journal-1003"));
        QTRY_VERIFY(actionRowNamed(*_window, QStringLiteral("Pin to top")));
        releaseOn(cardOf(screen, "journal-1003"));
        QCOMPARE(shownActionTexts(*_window), (QStringList{"Pin to top", "Add label", "Lock entry", "Share as PDF",
                                                          "Make a copy", "Delete entry"}));
        QTRY_VERIFY(sheetSettledIn(*_window));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-actions-420x860.png")));
        // Pinning must not count as an edit: a new update time would also move the entry ahead of
        // the older pinned ones.
        const MicroDateTime updated = store.byId("journal-1003")->updatedAt;
        tap(actionRowNamed(*_window, QStringLiteral("Pin to top")));
        QTRY_VERIFY(store.byId("journal-1003")->pinned);
        QCOMPARE(store.byId("journal-1003")->updatedAt, updated);
        // The same three ids as before the pin, for another reason: journal-1003 led the unpinned
        // entries and is now the oldest of three pinned ones.
        QTRY_COMPARE(screen->shownIds().mid(0, 3), (QStringList{"journal-1002", "journal-1001", "journal-1003"}));

        // The locked entry offers only pin, unlock and delete.
        QTRY_VERIFY(!actionRowNamed(*_window, QStringLiteral("Delete entry")));
        cardOf(screen, "journal-1002")->longPress();
        QTRY_VERIFY(actionRowNamed(*_window, QStringLiteral("Unlock")));
        QCOMPARE(shownActionTexts(*_window), (QStringList{"Unpin", "Unlock", "Delete entry"}));
        tap(actionRowNamed(*_window, QStringLiteral("Unlock")));
        QTRY_VERIFY(!store.byId("journal-1002")->locked);

        // A copy of the ready video.
        QTRY_VERIFY(!actionRowNamed(*_window, QStringLiteral("Delete entry")));
        cardOf(screen, "journal-1003")->longPress();
        QTRY_VERIFY(actionRowNamed(*_window, QStringLiteral("Make a copy")));
        tap(actionRowNamed(*_window, QStringLiteral("Make a copy")));
        QTRY_VERIFY(std::any_of(store.entries().cbegin(), store.entries().cend(), [](const JournalEntry &entry) {
            return entry.title == QStringLiteral("The Prodigal Son (copy)");
        }));

        // A PDF that cannot be built says so.
        FailingPdf failing;
        JournalPdfShare::setCurrentForTesting(&failing);
        QTRY_VERIFY(!actionRowNamed(*_window, QStringLiteral("Delete entry")));
        cardOf(screen, "journal-1001")->longPress();
        QTRY_VERIFY(actionRowNamed(*_window, QStringLiteral("Share as PDF")));
        // An entry with a label shows it in the row, where one without a label has "Add label".
        QVERIFY(actionRowNamed(*_window, QStringLiteral("Edit label \u2014 Advent")));
        tap(actionRowNamed(*_window, QStringLiteral("Share as PDF")));
        QTRY_VERIFY(SnackBar::shownOver(screen) && SnackBar::shownOver(screen)->message() == kJournalPdfFailed);
        JournalPdfShare::setCurrentForTesting(nullptr);

        // The label dialog: a suggestion then Cancel changes nothing; two blanks saved remove the label.
        for (const char *step : {"cancel", "blank"}) {
            QTRY_VERIFY(!actionRowNamed(*_window, QStringLiteral("Delete entry")));
            cardOf(screen, "journal-1001")->longPress();
            QTRY_VERIFY(actionRowNamed(*_window, QStringLiteral("Edit label \u2014 Advent")));
            tap(actionRowNamed(*_window, QStringLiteral("Edit label \u2014 Advent")));
            QTRY_VERIFY(_window->findChild<QLineEdit *>(QStringLiteral("journal-label-field")));
            auto *field = _window->findChild<QLineEdit *>(QStringLiteral("journal-label-field"));
            QTRY_VERIFY(field->isVisible());
            QCOMPARE(field->text(), QStringLiteral("Advent"));
            // The buttons and suggestions are looked up inside the dialog that holds the field,
            // not in the whole window.
            QWidget *dialog = field->parentWidget();
            QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("journal-label-remove")));
            QStringList suggestions;
            for (QWidget *pill : dialog->findChildren<QWidget *>(QStringLiteral("journal-label-suggestion")))
                suggestions.append(pill->accessibleName());
            // Suggestions come from the labels of other entries; the entry's own "Advent" is not
            // among them. "John series" belongs to journal-1008.
            QCOMPARE(suggestions, QStringList{"John series"});
            if (QLatin1String(step) == QLatin1String("cancel")) {
                tap(dialog->findChildren<QWidget *>(QStringLiteral("journal-label-suggestion")).first());
                QCOMPARE(field->text(), QStringLiteral("John series"));
                dialog->findChild<QPushButton *>(QStringLiteral("journal-label-cancel"))->click();
                QTRY_VERIFY(!_window->findChild<QLineEdit *>(QStringLiteral("journal-label-field")));
                QCOMPARE(store.byId("journal-1001")->label, QStringLiteral("Advent"));
            } else {
                field->setText(QStringLiteral("  "));
                dialog->findChild<QPushButton *>(QStringLiteral("journal-label-save"))->click();
                QTRY_VERIFY(!_window->findChild<QLineEdit *>(QStringLiteral("journal-label-field")));
                QCOMPARE(store.byId("journal-1001")->label, QString());
            }
        }

        // Delete: Cancel keeps the entry, Delete removes it here and on the backend.
        for (const char *answer : {"Cancel", "Delete"}) {
            QTRY_VERIFY(!actionRowNamed(*_window, QStringLiteral("Delete entry")));
            cardOf(screen, "journal-1008")->longPress();
            QTRY_VERIFY(actionRowNamed(*_window, QStringLiteral("Delete entry")));
            tap(actionRowNamed(*_window, QStringLiteral("Delete entry")));
            QTRY_VERIFY(shownWidgetOf<AlertDialogPanel>(*_window));
            AlertDialogPanel *alert = shownWidgetOf<AlertDialogPanel>(*_window);
            QCOMPARE(alert->title(), QStringLiteral("Delete entry"));
            QCOMPARE(alert->body(), QStringLiteral("Delete \"GRACE upon grace\"? This can't be undone."));
            tap(alert->action(QString::fromLatin1(answer)));
            QTRY_VERIFY(!shownWidgetOf<AlertDialogPanel>(*_window));
            if (QLatin1String(answer) == QLatin1String("Cancel"))
                QVERIFY(store.byId("journal-1008"));
        }
        QTRY_VERIFY(!store.byId("journal-1008"));
        QTRY_VERIFY(!cardOf(screen, "journal-1008"));
        // The entry leaves the store and the grid first, and the backend's row is marked
        // separately, so this wait has a longer limit.
        QTRY_VERIFY_WITH_TIMEOUT(journalRowDeleted(_backend->server(), QStringLiteral("journal-1008")), 15000);

        // A filter whose last entry goes returns to all entries.
        tap(screen->kindTabs()->tabs().at(2));
        QCOMPARE(screen->kindFilter(), std::optional<JournalEntryKind>(JournalEntryKind::bibleStudy));
        QCOMPARE(screen->shownIds(), QStringList{"journal-1007"});
        runWithin(store.removeEntry(QStringLiteral("journal-1007")), 10s);
        QTRY_VERIFY(!screen->kindFilter());
        QVERIFY(screen->shownIds().size() > 1);
        QVERIFY(!screen->kindTabs()->labels().contains(QStringLiteral("Bible Study")));
    }

    void anEntrysPageShowsTheSermonItsProgressFailureAndLock()
    {
        Router &router = _app->router();
        JournalStore &store = _window->services()->featureStore<JournalStore>();
        resizeJournalWindow(*_window, {1280, 800});
        // An earlier step's message is no part of these pages.
        if (SnackBar *bar = SnackBar::shownOver(_window.get()))
            bar->dismiss();

        // The sermon, summarised by the local backend's own ingest from the recording.
        const QByteArray wav = journalAudioFixture(QStringLiteral("sermon.wav"));
        const QString timed = QString::fromUtf8(journalAudioFixture(QStringLiteral("sermon.txt")));
        // A missing recording is read as an empty array; this stops the step here instead of
        // letting it go on to an ingest of nothing.
        QVERIFY(wav.size() > 100'000);
        local::LocalBackend &server = _backend->server();
        // An empty fixture takes the canned reply away, so that the backend works out its own
        // answer for this one ingest.
        server.setFunctionFixture(QStringLiteral("journal-ingest"), Json());
        // The transcript is registered under the SHA-256 of the audio, so the ingest below must be
        // given exactly these bytes for the two to meet.
        server.registerJournalTranscript(QString::fromLatin1(QCryptographicHash::hash(wav, QCryptographicHash::Sha256).toHex()),
                                         timed);
        // Dated now, which places the entry ahead of the older fixtures that are not pinned.
        JournalEntry sermon = journalEntryAt(QStringLiteral("journal-2001"), JournalEntryKind::uploadAudio,
                                             MicroDateTime::now().toUtc().toIso8601());
        sermon.title = QStringLiteral("sermon.wav");
        sermon.status = JournalIngestStatus::processing;
        runWithin(store.addEntry(sermon), 10s);
        // Started directly with the bytes instead of through the sheet, and run to its end before
        // the page is opened.
        runWithin(runJournalIngest(sermon, &store, wav), 30s);
        // Puts the canned reply back, so that an ingest started later gets the usual answer.
        server.setFunctionFixture(
            QStringLiteral("journal-ingest"),
            journalStreamedIngestReply(200, Json{{"output", journalSummaryOutput(QStringLiteral("The Love of God"))}}));
        QCOMPARE(store.byId(sermon.id)->status, JournalIngestStatus::ready);

        // The rail's Journal, then the sermon's card.
        tap(railItemLabelled(shownWidgetOf<TabScaffold>(*_window), QStringLiteral("Journal")));
        QTRY_COMPARE(router.location(), QStringLiteral("/journal"));
        QTRY_VERIFY(shownWidgetOf<JournalScreen>(*_window));
        QTRY_VERIFY(cardOf(shownWidgetOf<JournalScreen>(*_window), sermon.id));
        tap(cardOf(shownWidgetOf<JournalScreen>(*_window), sermon.id));
        QTRY_COMPARE(router.location(), QStringLiteral("/journal/") + sermon.id);
        // A sermon with a transcript opens on its tabs, the summary first.
        JournalEntryDetailScreen *page = shownDetail(*_window, sermon.id, JournalDetailView::tabs);
        QVERIFY(page);
        QCOMPARE(page->headerTitle(), store.byId(sermon.id)->title);
        QVERIFY(!page->transcriptAction());
        JournalSummaryPanel *panel = page->summaryPanel();
        QVERIFY(panel && panel->playBar() && !panel->isEditing());
        // The reader is built after the panel, so it is awaited before it is used.
        QTRY_VERIFY(panel->readView()->reader());
        JournalReaderScroll *reader = panel->readView()->reader();
        QVERIFY(reader->contentsButton());
        QVERIFY(reader->findChild<JournalReadEmbedCard *>());
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-summary-1280x800.png")));

        tap(panel->editSwitch());
        QTRY_VERIFY(panel->isEditing() && panel->editor() && panel->editor()->isVisible());
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-editing-1280x800.png")));
        // Editing is left through the editor's own switch, not the panel's switch that began it.
        tap(panel->editor()->editSwitch());
        QTRY_VERIFY(!panel->isEditing());

        // Narrow, a Scripture card previews its passage in the reading translation and stays on the entry.
        resizeJournalWindow(*_window, {420, 860});
        QTRY_VERIFY(panel->readView()->reader());
        // Fetched again after the resize, as the reader from the wide layout may have been
        // replaced.
        reader = panel->readView()->reader();
        TranslationStore &translations = _window->services()->translationStore();
        // Remembered so that the user's translation can be restored at the end; the setting
        // belongs to the app and would carry over into later steps.
        const QString reading = translations.translationId();
        runWithin(translations.setTranslationId(QStringLiteral("web")), 10s);
        JournalReadEmbedCard *card = nullptr;
        // Takes the first embed that refers to Scripture; embeds of other kinds are passed over.
        for (JournalReadEmbedCard *each : reader->findChildren<JournalReadEmbedCard *>())
            if (!card && journalEmbedScripture(each->block()))
                card = each;
        QVERIFY(card);
        const LetterScriptureRef passage = *journalEmbedScripture(card->block());
        // The card can lie far down the summary. It is scrolled into view and its visible region
        // awaited, since a tap on a clipped card would land elsewhere.
        reader->scrollArea()->ensureWidgetVisible(card);
        QTRY_VERIFY(!card->visibleRegion().isEmpty());
        tap(card);
        QTRY_VERIFY(shownWidgetOf<LetterScripturePreviewSheet>(*_window));
        LetterScripturePreviewSheet *preview = shownWidgetOf<LetterScripturePreviewSheet>(*_window);
        QTRY_VERIFY_WITH_TIMEOUT(!preview->isLoading(), 15000);
        const QString web =
            runWithin(loadLetterScripturePreview(BibleJsonService::instance(), passage, QStringLiteral("web")), 15s);
        // Shows that the two translations differ for this passage; if they read the same, the
        // comparison below could not tell which one the preview used.
        QVERIFY(
            web !=
            runWithin(loadLetterScripturePreview(BibleJsonService::instance(), passage, QStringLiteral("kjv")), 15s));
        QCOMPARE(preview->previewText(), web);
        QCOMPARE(router.location(), QStringLiteral("/journal/") + sermon.id);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-scripture-420x860.png")));
        QTest::keyClick(shownWidgetOf<ModalSheet>(*_window), Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<ModalSheet>(*_window));
        runWithin(translations.setTranslationId(reading), 10s);
        router.pop();
        QTRY_COMPARE(router.location(), QStringLiteral("/journal"));

        // A long note carries the quick scroller, which scrubs it and names the heading reached.
        JournalEntry study = journalEntryAt(QStringLiteral("journal-2005"), JournalEntryKind::note,
                                            MicroDateTime::now().toUtc().toIso8601());
        study.title = QStringLiteral("Romans, chapter by chapter");
        study.content = longStudyNote();
        runWithin(store.addEntry(study), 10s);
        QTRY_VERIFY(cardOf(shownWidgetOf<JournalScreen>(*_window), study.id));
        tap(cardOf(shownWidgetOf<JournalScreen>(*_window), study.id));
        page = shownDetail(*_window, study.id, JournalDetailView::summary);
        QVERIFY(page && page->summaryPanel() && page->summaryPanel()->readView()->reader());
        // The positions read below are valid only once the page has stopped moving.
        QVERIFY(QTest::qWaitFor([this] { return pagesSettledIn(*_window); }, 10000));
        reader = page->summaryPanel()->readView()->reader();
        LetterQuickScroller *quick = reader->quickScroller();
        QVERIFY(quick && reader->contentsButton());
        QTRY_VERIFY(quick->thumbShown() && quick->isVisible());
        // There is one offset for each of the sixteen headings, and the last one being set shows
        // that the whole note has been measured.
        QTRY_VERIFY(quick->offsets().size() == 16 && quick->offsets().last());
        QScrollBar *bar = reader->scrollArea()->verticalScrollBar();
        const QPoint grab = quick->thumbRect().center();
        // The button stays down from here until after the picture, so that the picture shows the
        // scroller in use. The release comes at the same point and does not move the note any
        // further.
        QTest::mousePress(quick, Qt::LeftButton, {}, grab);
        QTest::mouseMove(quick, grab + QPoint(0, 260));
        QVERIFY(bar->value() > 0);
        const QString reached = quick->labelForOffset(bar->value());
        QVERIFY2(reached.startsWith(QStringLiteral("Romans ")) && reached != QStringLiteral("Romans 1"), qPrintable(reached));
        // The back-to-top button has popped in before the picture is taken.
        QTRY_VERIFY(reader->backToTopButton()->isShown());
        // Being shown is not enough, because the button is still growing then; the picture waits
        // until its animation has stopped.
        QTRY_VERIFY(reader->backToTopButton()->findChild<QVariantAnimation *>()->state() == QAbstractAnimation::Stopped);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-summary-420x860.png")));
        QVERIFY(quick->dragging());
        QTest::mouseRelease(quick, Qt::LeftButton, {}, grab + QPoint(0, 260));
        // Its contents sheet opens on the heading reached and jumps to the one picked.
        tap(reader->contentsButton());
        QTRY_VERIFY(shownWidgetOf<LetterIndexSheet>(*_window));
        LetterIndexSheet *contents = shownWidgetOf<LetterIndexSheet>(*_window);
        QTRY_VERIFY(contents->tile(15));
        // "Romans " has seven characters, so mid(7) leaves the number: "Romans 9" gives 9, and its
        // tile has index 8.
        QVERIFY(static_cast<LetterIndexTile *>(contents->tile(reached.mid(7).toInt() - 1))->isCurrent());
        tap(contents->tile(15));
        QTRY_VERIFY(!shownWidgetOf<ModalSheet>(*_window));
        // Index 15 is the sixteenth heading. The goal is worked out from its anchor, and the
        // comparison retries because the scroll may still be under way.
        QTRY_COMPARE(bar->value(), *anchorScrollTarget(reader->anchors()[15], *reader->scrollArea()));
        resizeJournalWindow(*_window, {1280, 800});
        router.pop();
        QTRY_COMPARE(router.location(), QStringLiteral("/journal"));

        // A sermon mid-stream.
        JournalEntry live = journalEntryAt(QStringLiteral("journal-2002"), JournalEntryKind::youtube,
                                           MicroDateTime::now().toUtc().toIso8601());
        live.title = QStringLiteral("Evening sermon");
        live.sourceUrl = QStringLiteral("https://youtu.be/abcdefghijk");
        // Marked as processing although no ingest runs for it, so the page holds still for the
        // picture. What it shows is put into the progress store by hand below.
        live.status = JournalIngestStatus::processing;
        runWithin(store.addEntry(live), 10s);
        JournalIngestProgressStore::instance().update(
            live.id, {.phase = JournalIngestPhase::summary, .source = QStringLiteral("youtube"),
                      .transcriptPreview = QStringLiteral("For God so loved the world, that he gave his only begotten Son, "
                                                          "that whosoever believeth in him should not perish, but have "
                                                          "everlasting life. For God sent not his Son into the world to "
                                                          "condemn the world; but that the world through him might be saved."),
                      .transcriptWords = 1842,
                      .title = QStringLiteral("The Love of God"),
                      .overview = QStringLiteral("A sermon on John 3:16 and the love that gives."),
                      .keyPoints = {QStringLiteral("God's love is given, not earned."),
                                    QStringLiteral("Belief receives what love gives.")},
                      .referenceCount = 3});
        router.push(QStringLiteral("/journal/") + live.id);
        page = shownDetail(*_window, live.id, JournalDetailView::processing);
        QVERIFY(page);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-processing-1280x800.png")));
        // The progress store is shared and keyed by entry id, so the made-up progress is removed
        // along with its use here.
        JournalIngestProgressStore::instance().clear(live.id);
        router.pop();

        // A failed recording and a locked note, narrow.
        resizeJournalWindow(*_window, {420, 860});
        JournalEntry failed = journalEntryAt(QStringLiteral("journal-2003"), JournalEntryKind::recordAudio,
                                             MicroDateTime::now().toUtc().toIso8601());
        failed.title = QStringLiteral("Morning service");
        failed.status = JournalIngestStatus::failed;
        failed.moderationReason = QStringLiteral("The recording could not be transcribed.");
        failed.sourceUrl = QStringLiteral("journal/morning.m4a");
        runWithin(store.addEntry(failed), 10s);
        router.push(QStringLiteral("/journal/") + failed.id);
        page = shownDetail(*_window, failed.id, JournalDetailView::failed);
        QVERIFY(page);
        // A failed entry offers exactly these two ways on, in this order.
        QCOMPARE(qobject_cast<JournalMessageView *>(page->content())->actions(), (QStringList{"Retry", "Delete"}));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-failed-420x860.png")));
        router.pop();

        JournalEntry locked = journalEntryAt(QStringLiteral("journal-2004"), JournalEntryKind::note,
                                             MicroDateTime::now().toUtc().toIso8601());
        locked.title = QStringLiteral("Grace, in private");
        locked.locked = true;
        runWithin(store.addEntry(locked), 10s);
        QTRY_VERIFY(cardOf(shownWidgetOf<JournalScreen>(*_window), locked.id));
        tap(cardOf(shownWidgetOf<JournalScreen>(*_window), locked.id));
        page = shownDetail(*_window, locked.id, JournalDetailView::locked);
        QVERIFY(page);
        // The header must not show the real title of a locked entry.
        QCOMPARE(page->headerTitle(), QStringLiteral("Locked"));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-entry-locked-420x860.png")));
        router.pop();
        // Only this step's own entries go; what is left of the fixtures stays in the store.
        for (const QString &id : {sermon.id, study.id, live.id, failed.id, locked.id})
            runWithin(store.removeEntry(id), 10s);
    }

    void theDrawingCardSketchesAndSavesADrawing()
    {
        JournalStore &store = _window->services()->featureStore<JournalStore>();
        resizeJournalWindow(*_window, {1280, 800});
        QTRY_VERIFY(shownWidgetOf<JournalScreen>(*_window));
        JournalScreen *screen = shownWidgetOf<JournalScreen>(*_window);
        QTRY_VERIFY(!shownWidgetOf<ModalSheet>(*_window));
        tap(screen->newEntryButton());
        QTRY_VERIFY(optionCard(*_window, JournalEntryKind::drawing));
        QTRY_VERIFY(sheetSettledIn(*_window));
        tap(optionCard(*_window, JournalEntryKind::drawing));
        QTRY_VERIFY(shownWidgetOf<JournalDrawingScreen>(*_window));
        JournalDrawingScreen *drawing = shownWidgetOf<JournalDrawingScreen>(*_window);
        QTRY_COMPARE(drawing->size(), _window->size());
        // The dialog must have opened fully before the strokes begin, so that the canvas has its
        // final place and the picture shows no half-way state.
        QTRY_COMPARE(shownWidgetOf<BarrierDialog>(*_window)->shown(), 1.0);
        // A message of an earlier step goes first.
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(drawing), 8000);
        JournalDrawingCanvas *canvas = drawing->canvas();
        // Draws one stroke: a press at the first point, a move to each further point and a release
        // at the last. Five points make one press, four moves and one release. The list needs at
        // least one point.
        const auto stroke = [canvas](QList<QPoint> points) {
            QTest::mousePress(canvas, Qt::LeftButton, {}, points.first());
            for (const QPoint &point : points.mid(1))
                QTest::mouseMove(canvas, point);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, points.last());
        };
        stroke({{200, 150}, {320, 240}, {460, 200}, {600, 320}, {760, 260}});
        // Ink and width are picked between strokes and apply to the next one, so the picture shows
        // three strokes with different settings.
        tap(drawing->inkDot(2));
        tap(drawing->widthDot(2));
        stroke({{240, 420}, {380, 380}, {520, 470}, {700, 430}});
        tap(drawing->inkDot(3));
        tap(drawing->widthDot(0));
        stroke({{900, 160}, {980, 300}, {1060, 180}, {1120, 420}});
        QCOMPARE(drawing->strokes().size(), 3);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("journal-drawing-1280x800.png")));
        const qsizetype before = store.entries().size();
        drawing->saveButton()->click();
        QTRY_VERIFY(!shownWidgetOf<JournalDrawingScreen>(*_window));
        QCOMPARE(store.entries().size(), before + 1);
        // A copy, so that both ends of the search come from one list and the found entry remains
        // valid while the store changes on removal.
        const QList<JournalEntry> entries = store.entries();
        // The fixtures hold no drawing, so the first one found is the one just saved.
        const auto saved = std::find_if(entries.cbegin(), entries.cend(),
                                        [](const JournalEntry &entry) { return entry.kind == JournalEntryKind::drawing; });
        QVERIFY(saved != entries.cend());
        // For a drawing the source is a path to a picture on disk, named after the entry's id.
        QVERIFY(QFile::exists(saved->sourceUrl.value_or(QString())));
        QVERIFY(saved->sourceUrl->endsWith(saved->id + QStringLiteral(".png")));
        runWithin(store.removeEntry(saved->id), 10s);
    }

private:
    // Members are destroyed in reverse order, so this folder, which holds the preferences file,
    // outlasts the window and the backend.
    QTemporaryDir _data;
    std::unique_ptr<BootedBackend> _backend;
    std::unique_ptr<MainWindow> _window;
    // Set by the boot and not owned here; null until that has succeeded.
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(JournalScreenBootTest)

#include "journal_screen_boot_test.moc"
