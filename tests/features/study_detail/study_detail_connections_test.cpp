/*
 * Checks what the connections tab shows for a study: how installed letters, commentaries, creeds
 * and hymns become group cards and rows, and what a tap on a row does. One test writes a small
 * library to disk, registers it with the storage services and builds the tab over
 * installedConnectionsSources(). Another hands the tab stub coroutines, so that empty and throwing
 * lookups can be staged. The tab loads asynchronously, so its groups are read only once
 * isLoading() has turned false. The last test calls the creed text formatter directly.
 */
#include "services/bible/bible_json_service.h"
#include "services/study/bible_study_store.h"
#include "features/study_detail/presentation/widgets/connections_tab.h"
#include "services/confessions/confession_library_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/installed_content_env.h"
#include "services/library/letter_storage_service.h"
#include "services/library/mhcc_fixture.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/icons/kit_icon.h"
#include "features/study/presentation/study_modes_rig.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The tab is handed only this id, so the records of a test must hold a passage under the very same
// string; an id without a passage ends in a hint instead of groups.
const QString kRomans = QStringLiteral("romans_8_28-30");
const QString kPsalm = QStringLiteral("psalms_100_1");

// A failed write ends the whole run: a QVERIFY here would leave only this helper and let the test
// go on without its file.
void writeInstalled(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeFileBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
}

// A hand-made collection: one letter citing Romans 8 by chapter only, one citing another verse.
QByteArray romansLetters()
{
    // The first letter has no verse_start and spells its book "Romans", while the tab's verse
    // carries "romans"; its tile therefore also shows that the lookup bridges the two spellings.
    // The second starts at verse 29, one past the verse looked up.
    const Json document{
        {"meta", {{"id", "test-romans"}, {"author", "Test Fathers"}}},
        {"letters",
         Json::array({Json{{"id", "chapters-only"}, {"title", "On the Eighth Chapter of Romans"}, {"author", "Test Father"},
                           {"tradition", "Patristic"},
                           {"scripture_refs", Json::array({Json{{"book_id", "Romans"}, {"chapter_start", 8}}})}},
                      Json{{"id", "elsewhere"}, {"title", "Elsewhere"}, {"short_title", "Else"}, {"author", "Someone"},
                           {"tradition", "Patristic"},
                           {"scripture_refs",
                            Json::array({Json{{"book_id", "romans"}, {"chapter_start", 8}, {"verse_start", 29}}})}}})}};
    return QByteArray::fromStdString(document.dump());
}

// Three sections cite Romans 8:28; the second has no title.
QByteArray romansConfession()
{
    // The fourth section keeps chapter 8 and verse 28 but names Genesis, so a lookup that ignored
    // the book would count four sections instead of three.
    Json sections = Json::array();
    // The pairs are spelled out so that all four have the same type, pair of const char pointers,
    // which the loop's braced list needs.
    for (const auto &[id, title] : {std::pair{"c-1", "Of Providence"}, std::pair{"c-2", ""}, std::pair{"c-3", "Of Calling"},
                                    std::pair{"c-4", "Of Nothing Here"}}) {
        // The id is wrapped in a std::string because comparing two char pointers would compare
        // addresses, not letters.
        const bool cites = std::string(id) != "c-4";
        // The text is padded with two spaces on both sides, so the expected creed detail can only
        // match if it is trimmed.
        sections.push_back(Json{{"id", id}, {"label", id}, {"title", title}, {"chapter", 1},
                                {"text", std::string("  Text of ") + id + "  "},
                                {"proofTexts", Json::array({Json{{"bookId", cites ? "romans" : "genesis"},
                                                                 {"chapterStart", 8}, {"verseStart", 28},
                                                                 {"citation", "Rom. 8:28"}}})}});
    }
    const Json document{{"meta", {{"id", "test-confession"}, {"title", "Test Confession"}, {"kind", "confession"},
                                  {"version", 1}}},
                        {"chapters", Json::array({Json{{"number", 1}, {"title", "One"}, {"sections", sections}}})}};
    return QByteArray::fromStdString(document.dump());
}

// Puts one source of each kind in place. Commentaries and hymns are reloaded into the store after
// their install, while letters and the confession are only registered with their storage services.
// Each manifest written here points at a file that is already on disk.
void installRomansLibrary(InstalledContentEnv &env, BibleStudyStore &store)
{
    const QString url = env.publish("commentaries", "mhcc/index.compact.json", mhccIndexBytes());
    runToEnd(CommentaryCatalogService::instance().downloadAndInstall(mhccEntry(url)));
    // The store is switched to the installed commentaries first, so that the reload on the next
    // line reads that source.
    store.useInstalledCommentaries();
    runToEnd(store.reloadCommentariesFromStorage());

    // The id names the files and the code becomes the manifest id: "psalter" is copied from
    // hymns/psalter.json to hymnals/psalter/index.compact.json and registered as PSA.
    for (const auto &[id, name, code] : {std::tuple{"psalter", "Psalms of the Church", "PSA"},
                                         std::tuple{"hymns_of_praise", "Hymns of Praise", "HOP"}}) {
        const QString path = env.documentsPath(QStringLiteral("hymnals/%1/index.compact.json").arg(QLatin1String(id)));
        writeInstalled(path, InstalledContentEnv::fixtureFile(QStringLiteral("hymns/%1.json").arg(QLatin1String(id))));
        runToEnd(HymnStorageService::instance().install(HymnalManifestEntry{
            .id = QLatin1String(code), .name = QLatin1String(name), .shortCode = QLatin1String(code), .tradition = "Reformed",
            .dataPath = path, .installedAt = 1}));
    }
    runToEnd(store.reloadHymnsFromStorage());

    const QString letters = env.documentsPath(QStringLiteral("letters/test-romans/index.compact.json"));
    writeInstalled(letters, romansLetters());
    runToEnd(LetterStorageService::instance().install(LetterCollectionManifestEntry{
        .id = "test-romans", .author = "Test Fathers", .tradition = "Patristic", .dataPath = letters, .letterCount = 2,
        .installedAt = 1}));

    const QString confession = env.documentsPath(QStringLiteral("confessions/confessions/test-confession/index.json"));
    writeInstalled(confession, romansConfession());
    runToEnd(ConfessionStorageService::instance().install(ConfessionManifestEntry{
        .id = "test-confession", .title = "Test Confession", .abbreviation = "TC", .kind = "confession",
        .dataPath = confession, .installedAt = 1}));
}

// Gives null when no card has the title, so a caller must have checked the list of titles or test
// the result before using it.
ConnGroupCard *groupTitled(ConnectionsTab &tab, const QString &title)
{
    for (ConnGroupCard *group : tab.groups())
        if (group->title() == title)
            return group;
    return nullptr;
}

// The co_return is never reached, but it makes this a coroutine: the exception is kept in the task
// and comes out where the tab awaits it, not at the call.
QCoro::Task<QList<ConfessionVerseHit>> failingConfessions(QString, int, int) { throw std::runtime_error("lookup failed"); co_return {}; }

// The reference is tied to its letter by letterId and covers Romans 8:28, the first verse of the
// study under test, so this library yields exactly one row.
QCoro::Task<LetterLibrary> oneLetterLibrary()
{
    LetterLibrary library;
    library.letters = {Letter{.id = "l1", .title = "A Letter", .author = "An Author"}};
    LetterScriptureRef ref;
    ref.letterId = "l1";
    ref.bookId = "romans";
    ref.chapterStart = 8;
    ref.verseStart = 28;
    library.scriptureRefs = {ref};
    co_return library;
}

QCoro::Task<LetterLibrary> emptyLetters() { co_return LetterLibrary{}; }
QCoro::Task<QList<ConfessionVerseHit>> noConfessions(QString, int, int) { co_return {}; }

} // namespace

// The connections mode over what is installed.
class StudyDetailConnectionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void romansOverTheInstalledLibrary()
    {
        // Locals are destroyed in reverse order, so the environment declared first outlives the
        // records and widgets that work on its files.
        InstalledContentEnv env;
        StudyRecords data({studyPassage(kRomans, "Romans", 8, 28, 30), studyPassage(kPsalm, "Psalms", 100, 1)}, {}, {}, {}, {});
        installRomansLibrary(env, data.store());
        const std::unique_ptr<Router> router = studyModesRouter();
        StudyDetailServices services{
            .store = &data.store(), .router = router.get(), .text = &BibleJsonService::instance()};
        // Declared after the router and the records, the window goes first and takes its child
        // tabs with it while the raw pointers in services are still valid.
        QWidget window;
        window.resize(700, 900);
        auto *tab = new ConnectionsTab(kRomans, services, installedConnectionsSources(), &window);
        tab->resize(700, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The range is looked up by its first verse.
        QCOMPARE(tab->verse().bookId, QStringLiteral("romans"));
        QCOMPARE(tab->verse().verse, 28);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->isLoading(), 30000);

        QStringList titles;
        for (ConnGroupCard *group : tab->groups())
            titles.push_back(group->title());
        // Two hymnals are installed, yet no hymn card appears: a kind without a hit is left out.
        // The comparison also fixes the order of the cards.
        QCOMPARE(titles, (QStringList{"Letters", "Fathers & commentators", "Creeds"}));

        // A letter giving chapters only covers the verse; one from verse 29 on does not.
        ConnGroupCard *letters = groupTitled(*tab, "Letters");
        QCOMPARE(letters->tiles().size(), 1);
        QCOMPARE(letters->tiles().first()->row().title, QStringLiteral("On the Eighth Chapter of Romans"));
        // The subtitle is the author of the letter, "Test Father", and not that of the collection,
        // "Test Fathers".
        QCOMPARE(letters->tiles().first()->row().subtitle, QStringLiteral("Test Father"));
        QTest::mouseClick(letters->tiles().first()->header(), Qt::LeftButton, {},
                          letters->tiles().first()->header()->rect().center());
        QTRY_COMPARE(router->location(), QStringLiteral("/letters/chapters-only"));

        ConnGroupCard *commentaries = groupTitled(*tab, "Fathers & commentators");
        QVERIFY(!commentaries->tiles().isEmpty());
        ConnRowTile *comment = commentaries->tiles().first();
        QCOMPARE(comment->row().title, QStringLiteral("Matthew Henry"));
        QVERIFY(comment->row().expandable());
        // The detail widget does not exist until the row is opened, so null is the closed state.
        QVERIFY(!comment->detail());
        QTest::mouseClick(comment->header(), Qt::LeftButton, {}, comment->header()->rect().center());
        QTRY_VERIFY(comment->detail());
        QCOMPARE(comment->detail()->text(), comment->row().detail->trimmed());
        QVERIFY(!comment->detail()->text().isEmpty());
        // The open arrow rests at half a turn. It gets there by animation, so the value is waited
        // for.
        QTRY_COMPARE(comment->arrow()->turns(), 0.5);

        ConnGroupCard *creeds = groupTitled(*tab, "Creeds");
        QCOMPARE(creeds->tiles().size(), 1);
        const ConnRow &creed = creeds->tiles().first()->row();
        QCOMPARE(creed.title, QStringLiteral("Test Confession"));
        // Sections of one confession fold into a single row: c-1, c-2 and c-3 are counted, c-4 is
        // not.
        QCOMPARE(creed.subtitle, QStringLiteral("3 section(s)"));
        // A blank line parts the sections. The untitled c-2 gives its text alone, without an empty
        // line where the title would stand.
        QCOMPARE(*creed.detail, QStringLiteral("Of Providence\nText of c-1\n\nText of c-2\n\nOf Calling\nText of c-3"));

        // A hymn in two hymnals gives two rows, each opening the player.
        auto *psalm = new ConnectionsTab(kPsalm, services, installedConnectionsSources(), &window);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        psalm->show();
        QTRY_VERIFY_WITH_TIMEOUT(!psalm->isLoading(), 30000);
        ConnGroupCard *hymns = groupTitled(*psalm, "Hymns");
        QVERIFY(hymns);
        QStringList rows;
        // Other hymns may share the group, so only rows with this title are collected. A row
        // without a route would add an empty string and fail the check on the ending below.
        for (ConnRowTile *tile : hymns->tiles())
            if (tile->row().title == QStringLiteral("All People That on Earth Do Dwell"))
                rows.push_back(tile->row().subtitle + " " + tile->row().route.value_or(QString()));
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows.first().endsWith(" /now-playing?play=old-hundredth"));
        QVERIFY(rows.first().contains("  \u00B7  No. "));

        // The hymn lookup follows the store; a study of an unknown passage says so.
        auto *missing = new ConnectionsTab(QStringLiteral("nowhere_1_1"), services, installedConnectionsSources(), &window);
        // Read without waiting: the missing passage is known as soon as the tab is constructed.
        QCOMPARE(missing->hintMessage(), QStringLiteral("Passage not found."));
    }

    // The tabs here have no router and are never shown, which proves that loading starts on
    // construction and does not wait for a show event.
    void nothingInstalledAndFailingLookups()
    {
        StudyRecords data({studyPassage(kRomans, "Romans", 8, 28, 30)}, {}, {}, {}, {});
        StudyDetailServices services{.store = &data.store(), .text = &BibleJsonService::instance()};
        ConnectionsTab empty(kRomans, services, {.confessions = &noConfessions, .letters = &emptyLetters});
        QTRY_VERIFY(!empty.isLoading());
        QVERIFY(empty.groups().isEmpty());
        QCOMPARE(empty.hintMessage(), kConnectionsNone);

        // A failing confession lookup still ends loading, and the letters show.
        ConnectionsTab failing(kRomans, services, {.confessions = &failingConfessions, .letters = &oneLetterLibrary});
        // Without the tab catching the exception of one source, loading would not end and this
        // wait would time out.
        QTRY_VERIFY(!failing.isLoading());
        QCOMPARE(failing.groups().size(), 1);
        QCOMPARE(failing.groups().first()->title(), QStringLiteral("Letters"));
        QCOMPARE(failing.groups().first()->tiles().first()->row().title, QStringLiteral("A Letter"));
    }

    // The blank section stands between two filled ones on purpose: if it were kept, the result
    // would have a second gap. " Q. 1 " and " Man's chief end. " are trimmed and joined by one
    // line break, then a blank line leads to "Only text".
    void confessionDetailText()
    {
        ConfessionSection titled;
        titled.title = QStringLiteral(" Q. 1 ");
        titled.text = QStringLiteral(" Man's chief end. ");
        ConfessionSection bare;
        bare.text = QStringLiteral("Only text");
        ConfessionSection blank;
        QCOMPARE(confessionDetail({titled, blank, bare}), QStringLiteral("Q. 1\nMan's chief end.\n\nOnly text"));
    }
};

LECTORIO_TEST(StudyDetailConnectionsTest)

#include "study_detail_connections_test.moc"
