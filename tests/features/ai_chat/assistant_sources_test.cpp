/*
 * Checks which confessions, hymns, commentaries, notes and letters are offered as sources for a
 * verse, and in what order and wording. The services behind them are process-wide singletons, so a
 * test first points SUPABASE_URL at a local or placeholder backend, resets the services, and
 * undoes both at its end. Data then goes in through fixtures, installed hymnals, stored
 * preferences or a hand-built library. The same verse is asked either through the synchronous
 * lookup, through tasks that are waited on with a time limit, or through the objects that feed the
 * chips under a reply.
 */
#include "assistant_rig.h"
#include "features/ai_chat/application/ai_chat_resource_letters.h"
#include "features/ai_chat/application/assistant_sources.h"
#include "features/ai_chat/presentation/widgets/ai_chat_citation_sections.h"
#include "services/backend/session_vault.h"
#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "support/file_bytes.h"
#include "support/local_backend_env.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Makes a single-verse reference: the last verse equals the first, and the label stays empty
// because these lookups go by book id, chapter and verse.
DetectedVerse verseAt(const char *book, int chapter, int verse)
{
    return DetectedVerse{QString(), QLatin1String(book), chapter, verse, verse};
}

// Signs in to the backend and serves one letter collection of the fixtures
// as the whole catalogue; hands back the backend address it replaced.
QByteArray serveLetterCollection(LocalBackendEnv &backend, const char *file, const char *author)
{
    // Read before the next line overwrites it. The caller keeps the returned value and puts it
    // back as its last step.
    const QByteArray previousUrl = qgetenv("SUPABASE_URL");
    qputenv("SUPABASE_URL", backend.server().url().toString().toUtf8());
    SupabaseService::instance().resetForTesting();
    runToEnd(SupabaseService::instance().initialize(backend.config(), std::make_shared<MemorySessionVault>()));
    LetterDataService::instance().resetForTesting();
    const QString name = QLatin1String(file) + QLatin1String(".json");
    // The object's bucket and name must match the tail of data_url below. For "polycarp" the
    // object is polycarp.json in "letters", and the address ends in /letters/polycarp.json.
    backend.server().putObject("letters", name,
                               readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + "/tests/fixtures/letters/" + name),
                               "application/json");
    Json row = Json::object();
    row["id"] = file;
    row["author"] = author;
    row["data_url"] =
        backend.server().url().toString().toStdString() + "/storage/v1/object/public/letters/" + name.toStdString();
    row["sort_order"] = 1;
    // The seeded array has one row, so any letter a test gets from the catalogue comes from this
    // collection.
    backend.server().seedRows("letter_collection_catalog", Json::array({row}));
    return previousUrl;
}

// The backend placeholder: no catalogue is asked for, only what is built in
// or installed counts.
class NoBackend final {
public:
    // The old address is saved in the initializer list, which runs before the body replaces the
    // variable. The services are reset after the change, so nothing loaded under the former
    // address carries over.
    NoBackend() : _previousUrl(qgetenv("SUPABASE_URL"))
    {
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        reset();
    }
    // Runs on every way out of the test, including the early return of a failed QVERIFY or
    // QCOMPARE, so later tests get the former address and freshly reset services.
    ~NoBackend()
    {
        reset();
        qputenv("SUPABASE_URL", _previousUrl);
    }
    // A copy would reset the services and restore the address a second time, perhaps in the middle
    // of another test.
    NoBackend(const NoBackend &) = delete;
    NoBackend &operator=(const NoBackend &) = delete;

private:
    // Shared by constructor and destructor, so the services cleared on entry are the ones cleared
    // on exit. A further singleton that keeps data between tests has to be added here once.
    static void reset()
    {
        SupabaseService::instance().resetForTesting();
        ConfessionCatalogService::instance().resetForTesting();
        ConfessionLibraryService::instance().resetForTesting();
        HymnStorageService::instance().resetForTesting();
        HymnDataService::instance().resetForTesting();
        LetterDataService::instance().resetForTesting();
    }

    QByteArray _previousUrl;
};

// A hand-made hymnal holding Psalm 100's "Old Hundredth".
QByteArray hymnalWithOldHundredth(const char *code, const char *name, const char *tradition)
{
    // The id, title and author are the same for each hymnal; code, name and tradition vary. That
    // shared identity is what lets the lookup treat several copies as one hymn.
    Json hymn = Json::object();
    hymn["id"] = "old-hundredth";
    hymn["title"] = "All People That on Earth Do Dwell";
    hymn["author"] = "William Kethe";
    hymn["kind"] = "psalm";
    hymn["hymnal_short_code"] = code;
    hymn["hymnal_name"] = name;
    hymn["hymnal_tradition"] = tradition;
    hymn["hymn_number"] = "100";
    Json ref = Json::object();
    // The reference id carries the hymnal code, as in "old-hundredth-SCO", so the copies differ
    // here although their hymn ids are equal.
    ref["id"] = std::string("old-hundredth-") + code;
    ref["book_id"] = "psalms";
    // Covers verses 1 to 5, so the test's question about verse 3 falls inside the range and does
    // not merely match its first verse.
    ref["chapter_start"] = 100;
    ref["verse_start"] = 1;
    ref["verse_end"] = 5;
    ref["ref_type"] = "primary";
    hymn["hymn_scripture_index"] = Json::array({ref});
    Json document = Json::object();
    document["meta"] = Json{{"id", code}, {"name", name}, {"shortCode", code}};
    document["hymns"] = Json::array({hymn});
    return json::dumpUtf8(document);
}

// The author is derived from the id, "b" giving "Author of b", so an expected subtitle can be told
// from the id alone. Without a short title the full title is what the lists show.
Letter catalogueLetter(const char *id, const char *title, std::optional<QString> shortTitle = std::nullopt)
{
    Letter letter;
    letter.id = QLatin1String(id);
    letter.title = QLatin1String(title);
    letter.shortTitle = std::move(shortTitle);
    letter.author = QStringLiteral("Author of ") + letter.id;
    letter.tradition = QStringLiteral("Apostolic Fathers");
    return letter;
}

// Links the letter to Philippians 3:1 alone. Tests that need another place overwrite the chapter
// and verse fields afterwards, taking care to move start and end together.
PersonalLetterRef userLink(const char *letterId)
{
    PersonalLetterRef link;
    link.id = QStringLiteral("plr_") + QLatin1String(letterId);
    link.letterId = QLatin1String(letterId);
    link.bookId = QStringLiteral("philippians");
    link.chapterStart = 3;
    link.verseStart = 1;
    link.chapterEnd = 3;
    link.verseEnd = 1;
    link.createdAt = QDateTime::currentDateTime();
    return link;
}

// Keeps the order of the items, so a comparison with a list of titles checks ranking as well as
// content.
QStringList titlesOf(const QList<AssistantSourceItem> &items)
{
    QStringList titles;
    for (const AssistantSourceItem &item : items)
        titles.push_back(item.title);
    return titles;
}

} // namespace

class AssistantSourcesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots. The commentary test depends on it: with the list loaded,
    // the book id "john" is turned into the name "John".
    void initTestCase() { loadKjvIndex(); }

    void confessionSectionsCitingTheVerse()
    {
        NoBackend noBackend;
        const QList<AssistantSourceItem> items = runWithin(assistantConfessionsFor(verseAt("1-corinthians", 10, 31)), 30s);
        // Searched by title, not by position, since other built-in confessions may cite the same
        // verse and their number is not part of this test.
        const auto shorter = std::find_if(items.begin(), items.end(), [](const AssistantSourceItem &item) {
            return item.title == QLatin1String("Westminster Shorter Catechism");
        });
        // A failed QVERIFY leaves the slot at once, so the lines below do not dereference the end
        // iterator.
        QVERIFY(shorter != items.end());
        QCOMPARE(shorter->subtitle, std::optional<QString>("Q. 1"));
        // The route names the document and the section, so opening the item leads to the cited
        // answer and not just to the catechism.
        QCOMPARE(shorter->route, std::optional<QString>("/confessions/westminster-shorter-catechism?section=wsc-1"));
        QVERIFY(shorter->tags.isEmpty());
        // Psalm 73:25-28 is cited by the same answer.
        QVERIFY(titlesOf(runWithin(assistantConfessionsFor(verseAt("psalms", 73, 26)), 30s))
                    .contains("Westminster Shorter Catechism"));
    }

    void aHymnInThreeHymnalsIsOneItem()
    {
        // Declared first and therefore destroyed last: the services are reset after the rig and
        // the temporary folder are gone.
        NoBackend noBackend;
        AssistantStudyRig rig;
        QTemporaryDir folder;
        const struct {
            const char *code;
            const char *name;
            const char *tradition;
        } hymnals[] = {{"SCO", "Scottish Psalter", "Presbyterian"},
                       {"HOP", "Hymns of Praise", "Anglican"},
                       {"GEN", "Genevan Psalter", "Reformed"}};
        for (const auto &hymnal : hymnals) {
            const QString path = folder.filePath(QLatin1String(hymnal.code) + QStringLiteral("/index.compact.json"));
            QVERIFY(writeFileBytes(path, hymnalWithOldHundredth(hymnal.code, hymnal.name, hymnal.tradition)));
            // Each install is waited for before the next begins. All three get the same
            // installedAt, so the time of installing does not rank one hymnal above another.
            runToEnd(HymnStorageService::instance().install(HymnalManifestEntry{
                .id = QLatin1String(hymnal.code), .name = QLatin1String(hymnal.name), .shortCode = QLatin1String(hymnal.code),
                .dataPath = path, .installedAt = 1}));
        }
        // Has to follow the installs and precede the lookup, which answers synchronously from what
        // the store holds by then.
        runWithin(rig.store.hydrateHymnLibrary(), 10s);
        const QList<HymnLookupResult> results = rig.store.getHymnsForVerse("psalms", 100, 3);
        // A set, so three results from one hymnal would count once. Size 3 proves that each hymnal
        // contributes before the merge is tested.
        QSet<QString> hymnalNames;
        for (const HymnLookupResult &result : results)
            hymnalNames.insert(result.hymnal->name);
        QCOMPARE(hymnalNames.size(), 3);

        const AssistantSources sources =
            assistantSourcesSync(rig.store, &BibleJsonService::instance(), verseAt("psalms", 100, 3));
        QCOMPARE(sources.hymns.size(), 1);
        const AssistantSourceItem &hymn = sources.hymns.first();
        QCOMPARE(hymn.title, QStringLiteral("All People That on Earth Do Dwell"));
        // Which hymnal comes first is not fixed by this test, so the expected name is taken from
        // the first raw result. If that is the Scottish Psalter, the subtitle reads "William Kethe
        // · Scottish Psalter" and the tag is "Presbyterian".
        QCOMPARE(hymn.subtitle, std::optional<QString>("William Kethe \u00b7 " + results.first().hymnal->name));
        QCOMPARE(hymn.tags, QStringList{results.first().hymnal->tradition});
        // Built from the hymn id the three copies share, without naming a hymnal.
        QCOMPARE(hymn.route, std::optional<QString>("/now-playing?play=old-hundredth"));
        // The synchronous lookup leaves these two lists empty here; confessions and letters are
        // asked for through tasks of their own in the other tests.
        QVERIFY(sources.confessions.isEmpty() && sources.letters.isEmpty());
    }

    void commentariesAndNotesOfTheVerse()
    {
        AssistantStudyRig rig;
        // The two commentaries differ in the case of their book name, so the result shows which
        // spelling was asked for and that the match is exact.
        rig.useCommentaries({oneRemarkCommentary("John", "Upper Case"), oneRemarkCommentary("john", "Lower Case")});
        // The note is tied to two verses, and the question about 3:16 must still find it once. Its
        // content is an empty object and a blank string, which leads to the title "Untitled note"
        // and no subtitle.
        const QString noteId = runWithin(rig.store.addVerseNoteWithAppearance(
                                             "{}", "  ", {VerseRef{"john", 3, 16}, VerseRef{"john", 3, 17}}),
                                         10s);
        QVERIFY(!noteId.isEmpty());
        const AssistantSources sources =
            assistantSourcesSync(rig.store, &BibleJsonService::instance(), verseAt("john", 3, 16));
        // The commentaries are keyed by the book's name in the KJV list.
        QCOMPARE(titlesOf(sources.commentaries), QStringList{"Upper Case"});
        QCOMPARE(sources.notes.size(), 1);
        QCOMPARE(sources.notes.first().title, QStringLiteral("Untitled note"));
        QCOMPARE(sources.notes.first().subtitle, std::nullopt);
    }

    void lettersCitedOrLinked()
    {
        LetterLibrary library;
        // The order a, b, c is the catalogue order that the results are checked against. Letter a
        // alone has a short title, which is shown in place of the full one.
        library.letters = {catalogueLetter("a", "Letter A", QStringLiteral("A")), catalogueLetter("b", "Letter B"),
                           catalogueLetter("c", "Letter C")};
        library.portraits.insert("b", "portraits/b.png");
        LetterScriptureRef spanning;
        spanning.letterId = "b";
        // Written with a capital while the verse asked about has "philippians", so the match must
        // not depend on case.
        spanning.bookId = "Philippians";
        spanning.chapterStart = 2;
        spanning.verseStart = 10;
        spanning.chapterEnd = 4;
        spanning.verseEnd = 5;
        // Starts as a copy, so the book carries over. With both ends cleared it stands for the
        // single place 3:1.
        LetterScriptureRef other = spanning;
        other.letterId = "c";
        other.chapterStart = 3;
        other.chapterEnd = std::nullopt;
        other.verseStart = 1;
        other.verseEnd = std::nullopt;
        library.scriptureRefs = {spanning, other};

        // Captures the library by reference, so it must be filled before the first call. Leaving
        // out the links tests citations by themselves.
        const auto lettersAt = [&](int chapter, int verse, const QList<PersonalLetterRef> &links = {}) {
            return titlesOf(lettersCoveringVerse(library, links, verseAt("philippians", chapter, verse)));
        };
        // Both ends of 2:10 to 4:5 belong to the range, and the verses just outside, 2:9 and 4:6,
        // do not. For 4:5 the chapter must be compared before the verse, since 5 is less than the
        // starting verse 10.
        QCOMPARE(lettersAt(2, 10), QStringList{"Letter B"});
        QCOMPARE(lettersAt(4, 5), QStringList{"Letter B"});
        QCOMPARE(lettersAt(2, 9), QStringList{});
        QCOMPARE(lettersAt(4, 6), QStringList{});
        // Cited and linked: once, at the catalogue's place; an unknown letter is left out.
        QCOMPARE(lettersAt(3, 1, {userLink("a"), userLink("c"), userLink("gone")}),
                 QStringList({"Letter B", "Letter C", "A"}));
        // In a chapter between the two ends each verse counts, so 3:2 is covered although 2 is
        // below the starting verse 10.
        const AssistantSourceItem b = lettersCoveringVerse(library, {}, verseAt("philippians", 3, 2)).first();
        QCOMPARE(b.route, std::optional<QString>("/letters/b"));
        QCOMPARE(b.portraitPath, std::optional<QString>("portraits/b.png"));
        QCOMPARE(b.subtitle, std::optional<QString>("Author of b"));
        QCOMPARE(b.tags, QStringList{"Apostolic Fathers"});
    }

    void lettersFromTheCatalogueAndTheUsersLinks()
    {
        LocalBackendEnv backend;
        const QByteArray previousUrl = serveLetterCollection(backend, "polycarp", "Polycarp of Smyrna");

        TempPreferences prefs;
        // Moved to 1:1 to 1:3, so it covers the verse asked about below. The pol-phil link stays
        // at 3:1 and does not, so the other letter in the result has to come from the catalogue's
        // own citations.
        PersonalLetterRef linked = userLink("pol-sample");
        linked.chapterStart = 1;
        linked.chapterEnd = 1;
        linked.verseEnd = 3;
        // The last entry has a number as its id and lacks the other fields. It is dropped by
        // itself: two of the three entries load.
        Json stored = Json::array({linked.toJson(), userLink("pol-phil").toJson(), Json{{"id", 5}}});
        // Must be written before initialize() reads the store, and under the key UserSession
        // derives for the present user.
        prefs.store().setString(UserSession::key("personal_letter_refs_v1"), json::dump(stored));
        PersonalLetterRefsStore refs;
        runToEnd(refs.initialize());
        QCOMPARE(refs.refs().size(), 2);

        const QList<AssistantSourceItem> letters =
            runWithin(lettersForVerse(&refs, verseAt("philippians", 1, 1)), 20s);
        QCOMPARE(titlesOf(letters), QStringList({"To the Philippians", "A Sample Letter (marked test text)"}));

        // The chips under a reply look up the first reference it names.
        AiChatResourceLetters chips(QStringLiteral("Compare Philippians 1:1 with John 3:16."), &refs);
        // Loading goes on through the event loop, so the check is repeated until it holds or times
        // out. The letters are compared only after that.
        QTRY_VERIFY(!chips.isLoading());
        QCOMPARE(titlesOf(chips.letters()), titlesOf(letters));
        // Without a reference there is nothing to look up, so the object is finished as soon as it
        // is built and no waiting is needed.
        AiChatResourceLetters none(QStringLiteral("No reference here."), &refs);
        QVERIFY(!none.isLoading());
        QVERIFY(none.letters().isEmpty());

        // Drops what came from the local server, so a later test does not find these letters still
        // loaded.
        SupabaseService::instance().resetForTesting();
        LetterDataService::instance().resetForTesting();
        qputenv("SUPABASE_URL", previousUrl);
    }

    // Five letters on the verse a reply names first: the section shows the
    // first three, in catalogue order; a letter on another verse is not one.
    void fiveLettersOnTheFirstVerseGiveThreeChips()
    {
        LocalBackendEnv backend;
        const QByteArray previousUrl = serveLetterCollection(backend, "five_on_john_3_16", "Test Fathers");
        TempPreferences prefs;
        PersonalLetterRefsStore refs;
        runToEnd(refs.initialize());

        // The lookup itself returns all five, which shows that the limit of three belongs to the
        // chips.
        const QList<AssistantSourceItem> all = runWithin(lettersForVerse(&refs, verseAt("john", 3, 16)), 20s);
        QCOMPARE(titlesOf(all), QStringList({"First Letter", "Second Letter", "The Third Test Letter", "Fourth Letter",
                                             "Fifth Letter"}));
        AiChatResourceChips chips(QStringLiteral("God so loved the world (John 3:16); compare Romans 5:8."), &refs, {});
        QTRY_VERIFY(!chips.isLoading());
        QStringList shown;
        // The labels are read in chip order, so this also proves that the cut keeps the front of
        // the list.
        for (const AiChatCitationChip *chip : chips.chips())
            shown << chip->label();
        QCOMPARE(shown, QStringList({"First Letter", "Second Letter", "The Third Test Letter"}));

        // The reply's first verse decides: Romans 5:8 named first brings only the letter on it.
        AiChatResourceChips romans(QStringLiteral("See Romans 5:8, then John 3:16."), &refs, {});
        QTRY_VERIFY(!romans.isLoading());
        // The Fifth Letter is cut off at John 3:16 but appears here, so the letters are narrowed
        // to the verse before the limit of three applies.
        QCOMPARE(romans.chips().size(), 1);
        QCOMPARE(romans.chips().first()->label(), QStringLiteral("Fifth Letter"));

        SupabaseService::instance().resetForTesting();
        LetterDataService::instance().resetForTesting();
        qputenv("SUPABASE_URL", previousUrl);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included at the
// end, after the class definition.
LECTORIO_TEST(AssistantSourcesTest)
#include "assistant_sources_test.moc"
