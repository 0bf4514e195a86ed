// The verse sheet's Hymns, Letters and Analyze tabs over the real boot: the
// test psalter and a Polycarp collection installed, the local backend
// signed in serving their catalogue rows and answering the analyses.

#include "analysis_kinds.h"
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_analytics_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_hymn_cards.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_hymns_online.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_letter_cards.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_letters_online.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_grid.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/presentation/screens/hymn_picker_screen.h"
#include "features/hymns/presentation/widgets/tab/hymn_list_card.h"
#include "features/letters/presentation/screens/letter_picker_screen.h"
#include "features/letters/presentation/widgets/reader/letter_section_picker.h"
#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_panel.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_section.h"
#include "models/library/hymnal_manifest_entry.h"
#include "models/library/letter_collection_manifest_entry.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "services/analysis/interpretive_weight_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/letters/letter_data_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/backend/backend_auth.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"
#include "support/file_bytes.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "utils/animation_controller.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A fixture that cannot be read ends the whole run here, so callers can parse or serve the bytes
// without checking them.
QByteArray sourcesFixture(const QString &relative)
{
    const QByteArray bytes = readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/")
                                           + relative);
    // An absent file and an empty one look the same at this point. The helper returns a value, so
    // it cannot use QVERIFY, which needs a void function.
    if (bytes.isEmpty())
        qFatal("missing fixture %s", qPrintable(relative));
    return bytes;
}

// The Polycarp collection, its letter to the Philippians given the opening
// of Lightfoot's translation as two sections, and its reference to
// Philippians 1:1–2 the section it stands in.
QByteArray polycarpWithSections()
{
    // Parsed into a copy that can be changed, so the fixture on disk stays as it is. Other letters
    // of the collection pass through untouched.
    Json document = json::parse(sourcesFixture(QStringLiteral("letters/polycarp.json")));
    for (Json &letter : document.at("letters")) {
        if (letter.at("id") != "pol-phil")
            continue;
        // Only the first reference gets a section, and its value must equal the id of a section in
        // the body built below. The Letters test later reads it back from the row's chip as
        // "Section: salutation".
        letter["scripture_refs"][0]["section_id"] = "salutation";
        // The order of the sections matters: attachLetterSection() picks by index from zero, so
        // index 1 is "Chapter 1", the label that the linked card and the confirmation are compared
        // with.
        letter["body"] = Json{
            {"id", "pol-phil"},
            {"title", letter.at("title")},
            {"author", letter.at("author")},
            {"sections",
             Json::array({Json{{"id", "salutation"},
                               {"label", "Salutation"},
                               {"paragraphs", Json::array({"Polycarp and the presbyters that are with him unto the Church "
                                                           "of God which sojourneth at Philippi; mercy unto you and peace "
                                                           "from God Almighty and Jesus Christ our Saviour be multiplied."})}},
                          Json{{"id", "1"},
                               {"label", "Chapter 1"},
                               {"paragraphs", Json::array({"I rejoiced with you greatly in our Lord Jesus Christ, for that "
                                                           "ye received the followers of the true Love and escorted them "
                                                           "on their way, as befitted you."})}}})}};
    }
    // The same bytes serve as the backend's stored object and as the installed file, so the letter
    // reads alike from either side.
    return QByteArray::fromStdString(document.dump());
}

void writeInstalled(const QString &relative, const QByteArray &bytes)
{
    // The variable is read at each call, so it must already point at the test's documents
    // directory. The relative path has to match the dataPath given to the storage service
    // afterwards.
    const QString path = QDir(qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR")).filePath(relative);
    // The parent directories do not exist on a fresh data directory. If making them fails, the
    // write below fails too and stops the run.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeFileBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
}

// Looked up afresh rather than kept, because a rebuild or another opening can put a different body
// on screen. Callers must expect null while no sheet is shown.
VerseSheetBody *sourcesSheet(QWidget &window) { return shownWidgetOf<VerseSheetBody>(window); }

// Visible descendants at any depth. isVisible() is also false when an ancestor is hidden, so cards
// on a hidden page are not counted. A null root gives an empty list, which lets callers pass
// content() while a tab is still being built.
template <typename T> QList<T *> shownIn(QWidget *root)
{
    QList<T *> shown;
    if (root)
        for (T *widget : root->findChildren<T *>())
            if (widget->isVisible())
                shown << widget;
    return shown;
}

QString snackOver(QWidget &window)
{
    // An empty string means that no bar is up. The Letters test waits for that before its
    // screenshot, so that the confirmation does not cover the card.
    SnackBar *bar = SnackBar::shownOver(&window);
    return bar ? bar->message() : QString();
}

// Every snack bar message shown while it lives, so that a later bar replacing one loses nothing.
class ShownSnacks final : public QObject {
public:
    // The filter sits on the application, since a snack bar may appear under a parent the test
    // does not know. The QApplication must therefore exist before this object does. QObject's
    // destructor takes the filter off again.
    ShownSnacks() { qApp->installEventFilter(this); }
    // Compares whole messages, not parts of them. The list keeps growing over the test functions,
    // so a check means something only when its exact text has not been shown before; "Linked to X"
    // and "X is already linked to this verse" differ for that reason.
    [[nodiscard]] bool contains(const QString &message) const { return _messages.contains(message); }
    void clear() { _messages.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The text is taken at the moment of showing, so a bar must have its message by then.
        // Polling for the current bar instead could miss one that is replaced between two polls.
        if (event->type() == QEvent::Show)
            if (auto *bar = qobject_cast<SnackBar *>(watched))
                _messages << bar->message();
        // Returning false lets the event go on to its receiver; true would swallow it.
        return false;
    }

private:
    QStringList _messages;
};

bool hymnsSettled(VerseSheetBody *body)
{
    // A null body, a tab still without content and another tab's content all count as not settled,
    // so the function can be polled straight on sourcesSheet().
    if (!body || !body->content() || body->content()->objectName() != QStringLiteral("VerseHymnsTab"))
        return false;
    // The absence of a loader is not enough: content that is not on screen yet may have no loader
    // either. At least one visible widget is asked for as well.
    return shownIn<QWidget>(body->content()).size() > 0
           && !body->content()->findChild<QWidget *>(QStringLiteral("OnlineSectionLoader"));
}

bool lettersSettled(VerseSheetBody *body)
{
    if (!body || !body->content() || body->content()->objectName() != QStringLiteral("VerseLettersTab"))
        return false;
    // Two loaders can stand here, one for the tab and one for its online section, and both must be
    // gone. They are searched for without regard to visibility, so even a hidden loader keeps the
    // tab unsettled.
    return !body->content()->findChild<QWidget *>(QStringLiteral("VerseLettersLoading"))
           && !body->content()->findChild<QWidget *>(QStringLiteral("OnlineSectionLoader"));
}

} // namespace

// Qt Test runs the slots in the order they are declared, on one window, one account and one set of
// stores built in initTestCase(). Each test function therefore ends with the network back on wifi
// and its sheet closed, and the links it adds belong to a verse that the others do not open.
class VerseSourcesScreenTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The backend comes first, since the catalogue rows below need its address and the boot
        // needs something to talk to. All rows are seeded before the window exists, so no early
        // request can find an empty table.
        _backend = std::make_unique<BootedBackend>();
        local::LocalBackend &server = _backend->server();
        local::registerAnalysisKinds(server);
        server.seedRows(QStringLiteral("hymn_catalog"), json::parse(sourcesFixture("hymns/hymn_catalog_rows.json")));
        server.seedRows(QStringLiteral("hymn_scripture_index"),
                        json::parse(sourcesFixture("hymns/hymn_scripture_index_rows.json")));
        // Bucket and name must agree with the path in data_url below: "letters" and
        // "polycarp.json" give /storage/v1/object/public/letters/polycarp.json. The host part is
        // taken from the running server.
        server.putObject(QStringLiteral("letters"), QStringLiteral("polycarp.json"), polycarpWithSections());
        server.seedRows(QStringLiteral("letter_collection_catalog"),
                        Json::array({Json{{"id", "polycarp"},
                                          {"author", "Polycarp of Smyrna"},
                                          {"tradition", "Apostolic Fathers"},
                                          {"data_url", (server.url().toString()
                                                        + QStringLiteral("/storage/v1/object/public/letters/polycarp.json"))
                                                           .toStdString()},
                                          {"sort_order", 1}}}));
        // These services live as long as the process, so state left by another test class could
        // otherwise answer in place of the seeded backend.
        SupabaseService::instance().resetForTesting();
        InterpretiveWeightService::clearMemoryCache();
        LetterDataService::instance().resetForTesting();
        // Set before the window is built, so that the playback store gets the fake player and the
        // recording's address is never really played.
        setMediaAudioQueuePlayerFactoryForTesting([]() -> std::unique_ptr<AudioQueuePlayer> {
            return std::make_unique<FakeAudioQueuePlayer>();
        });
        // Everything the boot writes goes under this directory, so an unusable one must stop the
        // setup here.
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        // The test keeps its own hold on the source and later changes the network through
        // deliver(). It is put in place before the window so that the boot already sees the
        // scripted wifi.
        ConnectivityService::instance().setSourceForTesting(_network);
        // Written to the preferences file before the window is created, so that the flag is
        // already true when the reader first opens.
        PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
        // The account is created rather than signed in to, as the backend was only just started.
        // The installs and links below come after this, and so belong to a signed-in session.
        runToEnd(SupabaseService::instance().client().auth().signUp(QStringLiteral("sources@example.org"),
                                                                     QStringLiteral("secret-pass")));

        // The file must be in place before install() is called, because the manifest entry only
        // names its path. The relative path here and the one in dataPath have to stay equal.
        writeInstalled(QStringLiteral("hymnals/psalter/index.compact.json"), sourcesFixture("hymns/psalter.json"));
        runToEnd(HymnStorageService::instance().install(HymnalManifestEntry{
            .id = QStringLiteral("psalter"), .name = QStringLiteral("Psalms of the Church"), .shortCode = QStringLiteral("PSA"),
            .tradition = QStringLiteral("Reformed"),
            .dataPath = QDir(qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR"))
                            .filePath(QStringLiteral("hymnals/psalter/index.compact.json")),
            .installedAt = 1}));
        // The id "polycarp" is the same as in the seeded catalogue row, so the collection is known
        // to the app both as installed and as offered online.
        writeInstalled(QStringLiteral("letters/polycarp/index.compact.json"), polycarpWithSections());
        runToEnd(LetterStorageService::instance().install(LetterCollectionManifestEntry{
            .id = QStringLiteral("polycarp"), .author = QStringLiteral("Polycarp of Smyrna"),
            .tradition = QStringLiteral("Apostolic Fathers"),
            .dataPath = QDir(qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR"))
                            .filePath(QStringLiteral("letters/polycarp/index.compact.json")),
            .letterCount = 2, .installedAt = 1}));
        BibleStudyStore &study = _window->services()->bibleStudyStore();
        // Installing does not make the hymns available to lookups at once. This wait ends when
        // Psalm 90:1 finds a hymn, which the first test needs for its card and studyHymn() needs
        // for its library.
        QTRY_VERIFY_WITH_TIMEOUT(!study.getHymnsForVerse(QStringLiteral("psalms"), 90, 1).isEmpty(), 20000);
        // Both link stores load on their own time. Adding a link or counting links before that
        // would test the loading and not the tabs.
        QTRY_VERIFY_WITH_TIMEOUT(_window->services()->personalHymnRefsStore().isLoaded()
                                     && _window->services()->personalLetterRefsStore().isLoaded(),
                                 10000);
    }

    void cleanupTestCase()
    {
        // The setup can stop before the window or its services exist, and this function still runs
        // then. Playback is stopped while the store is alive, with a limit of five seconds.
        if (_window && _window->services())
            runWithin(_window->services()->hymnAudioPlaybackStore().stopAndClear(), 5s);
        // The window goes before the backend and the booted data it uses. The player factory is
        // cleared only after it, so that nothing in the window can ask for a real player in
        // between.
        _window.reset();
        setMediaAudioQueuePlayerFactoryForTesting({});
        releaseBootedWindow();
        _backend.reset();
        SupabaseService::instance().resetForTesting();
        InterpretiveWeightService::clearMemoryCache();
        LetterDataService::instance().resetForTesting();
    }

    // One opening of the verse: the reader opens a verse's drawer from its route once.
    void hymnsOfPsalmNinetyFromTheBoot()
    {
        MainWindow &window = *_window;
        // The width decides the surface: at 1280 the sheet is the inspector panel beside the
        // reader, at 420 it is a bottom sheet. It is set before the verse is opened, and the
        // surface is checked below.
        window.resize(1280, 800);
        VerseSheetBody *body = openTile(QStringLiteral("psalms"), 90, 1, QStringLiteral("Hymns"));
        QVERIFY(body);
        QCOMPARE(body->inputs().surface, VerseSheetSurface::desktopPanel);
        // The installed hymns and the online section arrive separately, so cards are counted only
        // after the section's loader has gone.
        QTRY_VERIFY_WITH_TIMEOUT(hymnsSettled(body), 15000);
        QWidget *tab = body->content();
        const QList<HymnLookupCard *> cards = shownIn<HymnLookupCard>(tab);
        QCOMPARE(cards.size(), 1);
        auto *count = tab->findChild<KitText *>(QStringLiteral("HymnMatchCountLine"));
        QVERIFY(count);
        QCOMPARE(count->text(), QStringLiteral("1 hymn matched for this verse"));
        HymnLookupCard *card = cards.first();
        QVERIFY(!card->appearancePills().isEmpty());
        // Only the end is compared, which leaves the hymnal's own label open and fixes the number
        // within it.
        QVERIFY(card->appearancePills().first()->hymnalText().endsWith(QStringLiteral(" #90")));
        QCOMPARE(card->appearancePills().first()->tuneText(), QStringLiteral("St. Anne"));
        QVERIFY(card->psalmPill());
        QCOMPARE(card->psalmPill()->accessibleName(), QStringLiteral("Psalm 90"));
        QCOMPARE(card->traditionPills().size(), 1);
        QCOMPARE(card->traditionPills().first()->tradition(), QStringLiteral("Reformed"));
        // The reference covers verses 1 to 2, and the sheet is open at verse 1: a hymn matches
        // when the verse lies within its range, and the line shows the whole range.
        QCOMPARE(card->scriptureLine(), QStringLiteral("Psalms 90:1\u20132 \u00B7 primary"));
        QVERIFY(card->instrumentButton() && card->instrumentButton()->isVisible());
        // Online, the catalogue's own row for the verse sits above, and no note.
        auto *online = tab->findChild<OnlineHymnsForVerseSection *>();
        QVERIFY(online);
        QCOMPARE(online->rows().size(), 1);
        // The boot hands in the hymns feature's list card for the row.
        QVERIFY(online->rows().first()->findChild<HymnListCard *>());
        QVERIFY(!tab->findChild<MagisterialHymnalsOverview *>());
        // The panel may still be changing its width when its content is ready; a screenshot taken
        // then would catch a passing layout.
        QTRY_VERIFY(!shownWidgetOf<BibleScreen>(window)->inspectorPanel()->isResizing());
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-hymns-psalm-90-1-1280x800.png")));

        // The instrument button plays the piano recording as the hymn's instrument track.
        HymnAudioPlaybackStore &player = window.services()->hymnAudioPlaybackStore();
        // A late hymn catalogue rebuilds the tab, so the card is found again after the shot's wait.
        body = sourcesSheet(window);
        QTRY_VERIFY(body && hymnsSettled(body) && shownIn<HymnLookupCard>(body->content()).size() == 1);
        card = shownIn<HymnLookupCard>(body->content()).first();
        tap(card->instrumentButton());
        // The track id is the hymn's id with "#inst" after it. Playback starts asynchronously, so
        // currentTrack() can still be empty just after the tap.
        QTRY_VERIFY(player.currentTrack() && player.currentTrack()->id == QStringLiteral("our-help#inst"));
        QCOMPARE(player.currentTrack()->audioUri, QStringLiteral("https://example.org/psalter/our-help-piano.mp3"));
        QCOMPARE(player.currentTrack()->instrument, std::optional<QString>("Piano"));
        // Sheet and card are found again at every poll, because the tab can be rebuilt while
        // playback starts and a kept card pointer would then dangle. Unless there is exactly one
        // card with a button, the label is empty and the poll goes on.
        const auto shownInstrumentLabel = [&window] {
            VerseSheetBody *shown = sourcesSheet(window);
            const QList<HymnLookupCard *> now = shown ? shownIn<HymnLookupCard>(shown->content()) : QList<HymnLookupCard *>();
            return now.size() == 1 && now.first()->instrumentButton() ? now.first()->instrumentButton()->label() : QString();
        };
        QTRY_COMPARE(shownInstrumentLabel(), QStringLiteral("Pause"));
        // Ends the track before the next steps, so that no playing state is carried into the tab's
        // later rebuilds.
        runWithin(player.stopAndClear(), 5s);

        // "Add" links a picked hymn to the verse, once.
        const Hymn ourHelp = studyHymn(QStringLiteral("our-help"));
        pickHymnThroughAdd(body, ourHelp);
        // A failed QVERIFY in a helper returns only from the helper. Without this check the test
        // would go on with a sheet in an unknown state.
        if (QTest::currentTestFailed())
            return;
        // Asks the record of shown messages, not the bar on screen, which may have gone by the
        // time of the poll.
        QTRY_VERIFY(_snacks.contains(QStringLiteral("Linked to O God, Our Help in Ages Past")));
        body = sourcesSheet(window);
        QTRY_VERIFY(body && hymnsSettled(body) && shownIn<PersonalHymnCard>(body->content()).size() == 1);
        auto *span = body->content()->findChild<KitText *>(QStringLiteral("PersonalHymnSpan"));
        QCOMPARE(span->text(), QStringLiteral("You linked v.1"));

        pickHymnThroughAdd(body, ourHelp);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(_snacks.contains(QStringLiteral("O God, Our Help in Ages Past is already linked to this verse")));
        // The message alone would not show whether a second link was stored, so the store itself
        // must still hold one.
        QCOMPARE(window.services()->personalHymnRefsStore().forVerse(QStringLiteral("psalms"), 90, 1).size(), 1);

        // Offline: the personal card stays, and no note that nothing is mapped.
        _network->deliver({ConnectionKind::none});
        // The change reaches the store through the event loop. Looking at the tab before this
        // could still see the online state.
        QTRY_VERIFY(!window.services()->connectivityStore().isOnline());
        body = sourcesSheet(window);
        // The online section stays in the tab when offline and only loses its content, so the test
        // asks for hasContent() and not for the widget's absence.
        QTRY_VERIFY(!body->content()->findChild<OnlineHymnsForVerseSection *>()->hasContent());
        QCOMPARE(shownIn<PersonalHymnCard>(body->content()).size(), 1);
        QVERIFY(shownIn<MagisterialHymnalsOverview>(body->content()).isEmpty());

        // A verse with nothing says so.
        body = openTile(QStringLiteral("psalms"), 91, 1, QStringLiteral("Hymns"));
        // Still offline here, so the empty result comes from the installed psalter and the
        // personal links alone.
        QTRY_VERIFY(body && hymnsSettled(body) && shownIn<MagisterialHymnalsOverview>(body->content()).size() == 1);
        QVERIFY(shownIn<HymnLookupCard>(body->content()).isEmpty());
        QVERIFY(shownIn<PersonalHymnCard>(body->content()).isEmpty());
        // The sheet stays open across the change, so this also covers the tab looking the verse up
        // again by itself once the network is back.
        _network->deliver({ConnectionKind::wifi});
        QTRY_VERIFY(window.services()->connectivityStore().isOnline());
        // Online too, when the catalogue has nothing for it.
        QTRY_VERIFY_WITH_TIMEOUT(hymnsSettled(sourcesSheet(window))
                                     && shownIn<MagisterialHymnalsOverview>(sourcesSheet(window)->content()).size() == 1,
                                 15000);
        // Closed so that the next test starts without this verse's sheet on screen.
        sourcesSheet(window)->close();
    }

    void lettersOfPhilippiansInTheBottomSheet()
    {
        MainWindow &window = *_window;
        window.resize(420, 860);
        VerseSheetBody *body = openTile(QStringLiteral("philippians"), 1, 1, QStringLiteral("Letters"));
        QVERIFY(body);
        QCOMPARE(body->inputs().surface, VerseSheetSurface::bottomSheet);
        // The wait includes a visible row, so that first() below has something to return; a
        // settled tab could also be an empty one.
        QTRY_VERIFY_WITH_TIMEOUT(lettersSettled(body) && !shownIn<OnlineLetterRow>(body->content()).isEmpty(), 20000);
        // The installed letter cites the verse: no empty note and no "Your references".
        auto *online = body->content()->findChild<OnlineLettersForVerseSection *>();
        QVERIFY(online->emptyMessage().isEmpty());
        QVERIFY(shownIn<LettersSectionHeader>(body->content()).isEmpty());
        OnlineLetterRow *row = shownIn<OnlineLetterRow>(body->content()).first();
        QCOMPARE(row->match().letter.id, QStringLiteral("pol-phil"));
        QVERIFY(row->sectionChip());
        // The chip shows the section's id, "salutation" in lower case, and not its label
        // "Salutation".
        QCOMPARE(row->sectionChip()->text(), QStringLiteral("Section: salutation"));

        // Letter title and section label joined by a middle dot. The same text ends the first
        // confirmation and begins the one for a repeated link.
        const QString linked = QStringLiteral("The Epistle of Polycarp to the Philippians \u00B7 Chapter 1");
        // Index 1 is the second section, whose label is "Chapter 1".
        QVERIFY(attachLetterSection(QStringLiteral("pol-phil"), 1));
        QTRY_VERIFY(_snacks.contains(QStringLiteral("Linked to ") + linked));
        // The body is assigned anew at each poll, since the link can rebuild the tab. After the
        // wait it points to the sheet that holds the card.
        QTRY_VERIFY_WITH_TIMEOUT((body = sourcesSheet(window)) && lettersSettled(body)
                                     && shownIn<PersonalLetterMatchCard>(body->content()).size() == 1,
                                 15000);
        PersonalLetterMatchCard *card = shownIn<PersonalLetterMatchCard>(body->content()).first();
        QCOMPARE(card->findChild<KitText *>(QStringLiteral("PersonalLetterSection"))->text(), QStringLiteral("Chapter 1"));
        QCOMPARE(card->findChild<KitText *>(QStringLiteral("PersonalLetterSpan"))->text(), QStringLiteral("You linked v.1"));
        QCOMPARE(body->content()->findChild<KitText *>(QStringLiteral("LettersSectionHeaderText"))->text(),
                 QStringLiteral("Your references \u00B7 1"));
        // Expanded, the sheet holds both; the card stands clear once the confirmation has gone.
        body->toggleExpanded();
        ReaderBottomSheet *sheet = shownWidgetOf<ReaderBottomSheet>(window);
        QVERIFY(sheet);
        // The sheet moves to its new height over time. Its shown factor has to reach the target
        // before the screenshot.
        QTRY_COMPARE(sheet->shownHeightFactor(), body->heightFactor());
        QTRY_VERIFY_WITH_TIMEOUT(snackOver(window).isEmpty(), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-letters-philippians-1-1-420x860.png")));

        // True here means only that the section picker has closed. That no second link was made is
        // shown by the message and by the count in the store.
        QVERIFY(attachLetterSection(QStringLiteral("pol-phil"), 1));
        QTRY_VERIFY(_snacks.contains(linked + QStringLiteral(" is already linked to this verse")));
        PersonalLetterRefsStore &refs = window.services()->personalLetterRefsStore();
        QCOMPARE(refs.forVerse(QStringLiteral("philippians"), 1, 1).size(), 1);

        // A link to a letter not installed is not listed.
        runToEnd(refs.add(QStringLiteral("not-installed"), {QStringLiteral("philippians"), 1, 1, 1, 1}));
        // The store now holds two links for the verse, the Polycarp one and the one whose letter
        // is not installed, while the tab below still shows a single card.
        QCOMPARE(refs.forVerse(QStringLiteral("philippians"), 1, 1).size(), 2);
        QTRY_VERIFY((body = sourcesSheet(window)) && lettersSettled(body));
        QCOMPARE(shownIn<PersonalLetterMatchCard>(body->content()).size(), 1);

        // Removing asks first: "Cancel" keeps the link, "Remove" removes it.
        QVERIFY(answerRemoval(QStringLiteral("Cancel")));
        // The count of two includes the unlisted link: after "Cancel" it stays at two, and after
        // "Remove" it falls to one, which is the link without a card.
        QCOMPARE(refs.forVerse(QStringLiteral("philippians"), 1, 1).size(), 2);
        QTRY_COMPARE(shownIn<PersonalLetterMatchCard>(sourcesSheet(window)->content()).size(), 1);
        QVERIFY(answerRemoval(QStringLiteral("Remove")));
        // Polled, because the dialog can close before the store has finished the removal.
        QTRY_COMPARE(refs.forVerse(QStringLiteral("philippians"), 1, 1).size(), 1);
        QTRY_VERIFY((body = sourcesSheet(window)) && lettersSettled(body)
                    && shownIn<PersonalLetterMatchCard>(body->content()).isEmpty());

        // Offline, where nothing installed cites the verse.
        _network->deliver({ConnectionKind::none});
        QTRY_VERIFY(!window.services()->connectivityStore().isOnline());
        body = openTile(QStringLiteral("philippians"), 4, 13, QStringLiteral("Letters"));
        // The sheet is fetched again inside the poll, so the value from openTile() is replaced. A
        // null body counts as not settled and the wait simply goes on.
        QTRY_VERIFY_WITH_TIMEOUT(lettersSettled(body = sourcesSheet(window)), 15000);
        QTRY_COMPARE(body->content()->findChild<OnlineLettersForVerseSection *>()->emptyMessage(), kLettersOfflineMessage);
        _network->deliver({ConnectionKind::wifi});
        QTRY_VERIFY(window.services()->connectivityStore().isOnline());
        // The same open tab has to change its message when the network returns, from the offline
        // text to the one for a verse without letters.
        QTRY_COMPARE(sourcesSheet(window)->content()->findChild<OnlineLettersForVerseSection *>()->emptyMessage(),
                     kNoLetterMessage);
        sourcesSheet(window)->close();
        // The next test widens the window to the desktop layout, so the bottom sheet must be off
        // the screen first.
        QTRY_VERIFY(!shownWidgetOf<ReaderBottomSheet>(window));
    }

    void analyzeJohnThreeSixteenFromTheBoot()
    {
        MainWindow &window = *_window;
        window.resize(1280, 800);
        VerseSheetBody *body = openTile(QStringLiteral("john"), 3, 16, QStringLiteral("Analyze"));
        QVERIFY(body);
        auto *view = qobject_cast<VerseAnalyticsView *>(body->content());
        QVERIFY(view);
        // The key carries book, chapter and verse, so the view of another verse gets a different
        // one.
        QCOMPARE(view->key(), QStringLiteral("analytics:john:3:16"));
        // The view can stand before its panel does, so the panel is waited for before it is cast
        // and used.
        QTRY_VERIFY(view->panel());
        QVERIFY(view->verseText().startsWith(QStringLiteral("For God so loved the world")));
        auto *panel = qobject_cast<InterpretiveWeightPanel *>(view->panel());
        QVERIFY(panel);
        // Made from the route's translation and the readable reference: "John", not the book id
        // "john".
        QCOMPARE(panel->section()->objectName(), QStringLiteral("kjv:John 3:16"));
        // Nothing runs by itself in the tab: its Generate does, expanding the sheet first.
        QVERIFY(!panel->section()->isGenerating());
        auto *footer = panel->section()->findChild<InterpretiveWeightFooter *>();
        QVERIFY(footer && footer->button());
        // The tap needs a button that is really on screen, and the footer may come into view only
        // after the panel has been laid out.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(footer->button()), 15000);
        tap(footer->button());
        QTRY_VERIFY(body->state().expanded());
        // Both conditions are needed: a result may be there while generation still runs, and
        // generation may not have begun when the first poll looks.
        QTRY_VERIFY_WITH_TIMEOUT(panel->section()->result() && !panel->section()->isGenerating(), 30000);
        // Compares the pointers themselves. Expanding the sheet and generating must not rebuild
        // the tab, or the panel held above would no longer be the one on screen.
        QCOMPARE(qobject_cast<VerseAnalyticsView *>(sourcesSheet(window)->content()), view);
        // True once no animation below the tabs is running, and also when there is none. It is
        // asked together with the reveals, so that the screenshot shows final values.
        const auto tabsSettled = [panel] {
            for (AnimationController *fill : panel->tabs()->findChildren<AnimationController *>())
                if (fill->isAnimating())
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(panel->isReady() && tabsSettled() && interpretiveSettled(window), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-analyze-john-3-16-1280x800.png")));
        sourcesSheet(window)->close();
    }

private:
    // The reader at the verse with its sheet asked for, as a tap on the verse does, then the tile: Hymns and
    // Letters stand in the strip that "References" opens.
    VerseSheetBody *openTile(const QString &book, int chapter, int verse, const QString &tile)
    {
        MainWindow &window = *_window;
        // In the desktop layout another tab may be in front, so the Bible item in the rail is
        // tapped first. In the narrow layout, or with the reader already shown, the route alone is
        // enough.
        if (TabScaffold *scaffold = shownWidgetOf<TabScaffold>(window);
            scaffold && scaffold->desktopLayout() && !shownWidgetOf<BibleScreen>(window))
            if (DesktopRailItem *bible = railItemLabelled(scaffold, QStringLiteral("Bible")))
                tap(bible);
        // For Psalm 90:1 this gives
        // /bible?book=psalms&chapter=90&verse=1&translation=kjv&drawer=open. The book is the id
        // that the sheet's inputs are compared with below.
        _app->router().go(QStringLiteral("/bible?book=%1&chapter=%2&verse=%3&translation=kjv&drawer=open")
                              .arg(book)
                              .arg(chapter)
                              .arg(verse));
        const bool inStrip = tile == QStringLiteral("Hymns") || tile == QStringLiteral("Letters");
        // "Hymns" becomes two taps, "References" and then "Hymns"; "Analyze" stands in the grid
        // itself and takes one.
        QStringList taps = inStrip ? QStringList{QStringLiteral("References"), tile} : QStringList{tile};
        VerseSheetBody *body = nullptr;
        for (const QString &label : taps) {
            // Book, chapter and verse are all compared, so that a sheet still open at an earlier
            // verse is not tapped. The button is part of the condition because a strip tile exists
            // only after "References" has been tapped, which is why every label gets its own wait.
            if (!QTest::qWaitFor([&] {
                    body = sourcesSheet(window);
                    return body && body->inputs().bookId == book && body->inputs().chapter == chapter
                           && body->inputs().verse == verse && body->tabGrid() && body->tabGrid()->button(label);
                }, 15000)) {
                // The caller sees only a null pointer, so the tile and verse that could not be
                // found are logged here.
                qWarning("no \"%s\" tile for %s %d:%d", qPrintable(label), qPrintable(book), chapter, verse);
                return nullptr;
            }
            tap(body->tabGrid()->button(label));
        }
        // Fetched once more, as the last tap may have replaced the body. The tab's content can
        // still be loading, so callers wait for it to settle.
        return sourcesSheet(window);
    }

    Hymn studyHymn(const QString &id) const
    {
        // Needs the library that initTestCase() waited for. The hymn is returned as a copy, so it
        // stays usable when the library is rebuilt later.
        for (const Hymn &hymn : _window->services()->bibleStudyStore().hymnLibrary()->hymns)
            if (hymn.id == id)
                return hymn;
        qFatal("no hymn %s", qPrintable(id));
    }

    void pickHymnThroughAdd(VerseSheetBody *body, const Hymn &hymn)
    {
        // Failures are reported through QVERIFY in a void function, so callers must look at
        // QTest::currentTestFailed() after each call.
        tap(body->content()->findChild<QWidget *>(QStringLiteral("VerseHymnsAdd")));
        HymnPickerScreen *picker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((picker = shownWidgetOf<HymnPickerScreen>(*_window)) && !picker->isLoading(), 15000);
        // The hymn must be on offer before it is picked, since pick() is called directly and not
        // through a tap on its row.
        QVERIFY(picker->shownIds().contains(hymn.id));
        picker->pick(hymn);
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<HymnPickerScreen>(*_window), 20000);
        // The sheet has to be back after the picker closes. It may be a new body, so the caller's
        // pointer should be fetched again.
        QTRY_VERIFY_WITH_TIMEOUT(sourcesSheet(*_window), 20000);
    }

    // "Add" on the shown Letters tab, the letter picked and its section referenced.
    bool attachLetterSection(const QString &letterId, int sectionIndex)
    {
        MainWindow &window = *_window;
        VerseSheetBody *body = sourcesSheet(window);
        if (!body)
            return false;
        // The Letters tab must be the one shown, as the button is looked up in the current
        // content.
        tap(body->content()->findChild<QWidget *>(QStringLiteral("VerseLettersAdd")));
        LetterPickerScreen *picker = nullptr;
        if (!QTest::qWaitFor([&] { return (picker = shownWidgetOf<LetterPickerScreen>(window)) && !picker->isLoading(); },
                             15000))
            return false;
        // The picker takes a whole Letter, so the catalogue is loaded to find it by id. With an
        // unknown id nothing is picked, and the wait for the section picker below runs out after
        // 15 seconds and returns false.
        const LetterLibrary installed = runWithin(LetterDataService::instance().loadCatalog(), 10s);
        for (const Letter &letter : installed.letters)
            if (letter.id == letterId)
                picker->pick(letter);
        LetterSectionPicker *sections = nullptr;
        if (!QTest::qWaitFor([&] { return (sections = shownWidgetOf<LetterSectionPicker>(window)) && !sections->isLoading(); },
                             15000))
            return false;
        // The section is shown first and referenced second: the button that makes the link is
        // waited for until it is visible.
        sections->previewSection(sectionIndex);
        QWidget *reference = nullptr;
        if (!QTest::qWaitFor([&] {
                reference = window.findChild<QWidget *>(QStringLiteral("LetterReferenceSectionButton"));
                return reference && reference->isVisible();
            }, 10000))
            return false;
        tap(reference);
        // Reports that the picker has closed, not that a link was stored. A section that is
        // already linked gives true as well, so callers check the message and the store.
        return QTest::qWaitFor([&] { return !shownWidgetOf<LetterSectionPicker>(window); }, 10000);
    }

    bool answerRemoval(const QString &answer)
    {
        MainWindow &window = *_window;
        VerseSheetBody *body = sourcesSheet(window);
        const QList<PersonalLetterMatchCard *> cards = body ? shownIn<PersonalLetterMatchCard>(body->content()) : QList<PersonalLetterMatchCard *>();
        if (cards.isEmpty())
            return false;
        // Acts on the first card only; the test keeps one card on screen whenever it calls this.
        tap(cards.first()->removeButton());
        AlertDialogPanel *dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = shownWidgetOf<AlertDialogPanel>(window)) != nullptr; }, 5000))
            return false;
        // The texts are checked before any answer is given, so a wrong dialog is left unanswered
        // and gives false. The letter is named by a shorter title here than in the link's
        // confirmation, which makes this helper fit the Philippians letter alone.
        if (dialog->title() != QStringLiteral("Remove reference?")
            || dialog->body() != QStringLiteral("This removes your link from \u201CTo the Philippians\u201D to this verse."))
            return false;
        tap(dialog->action(answer));
        // Waits for the dialog to go, not for the store; after "Remove" the caller polls the count
        // itself.
        return QTest::qWaitFor([&] { return !shownWidgetOf<AlertDialogPanel>(window); }, 5000);
    }

    static bool interpretiveSettled(QWidget &window)
    {
        // A reveal counts as finished at 1. Hidden ones are passed over, as they would hold up the
        // wait without being in the picture, and a window with no reveals is settled.
        for (AnalysisReveal *reveal : window.findChildren<AnalysisReveal *>())
            if (reveal->isVisible() && reveal->revealed() < 1)
                return false;
        return true;
    }

    // Members are destroyed in reverse order, so even without cleanupTestCase() the window goes
    // before the data directory, the network source and the backend. This one is built first and
    // outlives them.
    ShownSnacks _snacks;
    std::unique_ptr<BootedBackend> _backend;
    // Shared, because the connectivity service is handed the same source. It starts with wifi
    // alone, matching the kind given to prepareBootedWindow().
    std::shared_ptr<ScriptedConnectivitySource> _network =
        std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::wifi});
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // A plain pointer from bootIntoWindow() that this class does not delete. It is used for its
    // router while the window lives.
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(VerseSourcesScreenTest)
#include "verse_sources_screen_test.moc"
