// The citation record: the pure assembly of the six shelves, merging and the
// hymnal edition line, the program's loader against the local backend and
// with the backend placeholder, and the About page's "Library Editions".

#include "features/settings/presentation/screens/drawer_about_screen.h"
#include "features/settings/presentation/widgets/about/about_source_lists.h"
#include "features/library/application/library_citations.h"
#include "library_content_rig.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/installed_content_env.h"
#include "services/library/library_citations_provider.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Gives false when the window is not exposed within the Qt Test timeout. The callers wrap the call
// in QVERIFY, because a QVERIFY inside a helper would leave only the helper and let the test run
// on.
bool showAt1280x800(QWidget &screen)
{
    screen.resize(1280, 800);
    screen.show();
    return QTest::qWaitForWindowExposed(&screen);
}

// The common ending of a hymnal's source line. The tests below spell out only the part before it,
// so a new wording of the ending is changed here once.
const QString kIndexTail = QStringLiteral(" — texts and tunes transcribed from ") + QString::fromUtf8(kHymnalIndexName);

// Builds a record from one-row catalogues. The arguments are positional, and their order is not
// the shelf order: audio goes in first yet comes out on shelf 4. The padded source, the blank
// address and the empty letter source are the inputs behind the trimming, no-link and pending
// checks in the first test, so tidying them would empty those checks of meaning.
LibraryCitations fourCatalogues(QList<CommentaryManifestEntry> installedCommentaries = {})
{
    return assembleLibraryCitations(
        QList<BibleAudioCatalogEntry>{
            {.id = "kjv-read", .translation = "kjv", .name = "King James read aloud", .reader = "A. Reader"}},
        QList<CatalogEntry>{{.id = "mhcc",
                             .author = "Matthew Henry",
                             .period = "1706",
                             .source = "  Concise edition, 1840 ",
                             .sourceUrl = "   "}},
        QList<ConfessionMeta>{{.id = "wsc",
                               .title = "Westminster Shorter Catechism",
                               .period = "1647",
                               .source = "Schaff",
                               .sourceUrl = "https://example.org/wsc"}},
        QList<HymnalCatalogEntry>{{.id = "psalter",
                                   .name = "The Psalter",
                                   .tradition = "  Reformed  ",
                                   .yearPublished = 1912,
                                   .hymnCount = 734}},
        installedCommentaries, {}, {},
        QList<LetterCollectionCatalogEntry>{{.id = "ignatius", .author = "Ignatius of Antioch", .source = ""}});
}

} // namespace

// Qt Test runs each private slot as a test of its own, apart from the one ending in _data, which
// supplies rows to its namesake. Q_OBJECT in a .cpp file needs the .moc include at the end, or the
// class does not link.
class LibraryCitationsTest final : public QObject {
    Q_OBJECT
private slots:
    void fourCataloguesNothingInstalled()
    {
        const LibraryCitations record = fourCatalogues();
        QVERIFY(record.complete);
        QStringList titles;
        for (const LibraryShelf &shelf : record.shelves)
            titles.push_back(shelf.title);
        // Comparing the whole list fixes both the order and the number of shelves. The checks
        // below reach shelves by index, and a failed comparison leaves the test before an index
        // can run past the end.
        QCOMPARE(titles,
                 (QStringList{"Commentaries", "Letters, Sermons & Treatises", "Confessions, Creeds & Catechisms",
                              "Hymnals", "Bible Audio", "Reference Works"}));
        const LibraryCitation &commentary = record.shelves.at(0).citations.at(0);
        // "  Concise edition, 1840 " comes out trimmed, and an address of three spaces counts as
        // no address at all, not as an empty link.
        QCOMPARE(commentary.source, QStringLiteral("Concise edition, 1840"));
        QVERIFY(!commentary.sourceUrl);
        // The letter row has an empty source, and that is what makes its citation pending.
        QVERIFY(record.shelves.at(1).citations.at(0).isPending());
        // The year goes in as the number 1912 and comes out as text.
        QCOMPARE(record.shelves.at(3).citations.at(0).period, std::optional<QString>("1912"));
        // Only the beginning of the note is compared, so text after "index" can change without
        // failing here.
        QVERIFY(record.shelves.at(3).note->startsWith(
            QStringLiteral("Hymn texts and tunes are public domain, transcribed from ") +
            QString::fromUtf8(kHymnalIndexName) + QStringLiteral("'s index")));
        // The audio row has no period of its own, so the fixed "Public Domain" is shown, and the
        // reader's name serves as the source.
        QCOMPARE(record.shelves.at(4).citations.at(0).period, std::optional<QString>("Public Domain"));
        QCOMPARE(record.shelves.at(4).citations.at(0).source, QStringLiteral("A. Reader"));
        const QList<LibraryCitation> &reference = record.shelves.at(5).citations;
        QCOMPARE(reference.size(), 9);
        // Rows without a certain address are not tappable, and are known by their title.
        for (int row : {4, 6}) {
            QVERIFY(!reference.at(row).sourceUrl);
            QCOMPARE(reference.at(row).id, reference.at(row).title);
        }
        QCOMPARE(reference.at(6).source,
                 QStringLiteral("Computed for this app; year 1 is creation, never converted to BC · "
                                "Chronology — the patriarchs rail"));
    }

    // The installed list repeats "mhcc" and adds "gill". Merging goes by id: the three rows become
    // two, the repeated one keeps the catalogue's title, and the installed-only one follows it.
    void catalogueWinsOverTheInstalledEntry()
    {
        const LibraryCitations record =
            fourCatalogues({{.id = "mhcc", .author = "Henry (installed)", .source = "Installed copy"},
                            {.id = "gill", .author = "John Gill", .source = "Exposition, 1763"}});
        const QList<LibraryCitation> &shelf = record.shelves.at(0).citations;
        QCOMPARE(shelf.size(), 2);
        QCOMPARE(shelf.at(0).title, QStringLiteral("Matthew Henry"));
        QCOMPARE(shelf.at(1).id, QStringLiteral("gill"));
        // The same rule on bare lists: a, then a and b, leaves two rows. Only the count is checked
        // here; which "a" survives is covered by the title check above.
        QCOMPARE(mergeLibraryCitations({{.id = "a", .title = "1"}}, {{.id = "a", .title = "2"}, {.id = "b"}}).size(),
                 2);
    }

    // Each row holds a tradition, a hymn count and the expected line without the common ending.
    // The column names and types must match the QFETCH calls in hymnalEditionLines.
    void hymnalEditionLines_data()
    {
        QTest::addColumn<QString>("tradition");
        QTest::addColumn<int>("hymns");
        QTest::addColumn<QString>("line");
        QTest::newRow("trimmed tradition")
            << "  Reformed  " << 734 << QStringLiteral("Reformed hymnal · 734 public-domain hymns");
        // With no tradition the word stands alone and takes a capital, and a count of 0 drops the
        // whole "· … hymns" part.
        QTest::newRow("nothing known") << "" << 0 << QStringLiteral("Hymnal");
        // A count of -1 is treated like 0, so no negative number reaches the page.
        QTest::newRow("negative count") << "Methodist" << -1 << QStringLiteral("Methodist hymnal");
    }
    void hymnalEditionLines()
    {
        QFETCH(QString, tradition);
        QFETCH(int, hymns);
        QFETCH(QString, line);
        QCOMPARE(hymnalEditionLine(tradition, hymns), line + kIndexTail);
    }

    // A catalogue passed as nullopt makes the record incomplete, and installed entries then fill
    // the shelf. The audio shelf has neither, yet it stays in place as an empty shelf, so the
    // indexes of the others do not shift.
    void missingCataloguesFallBackToInstalled()
    {
        const LibraryCitations record = assembleLibraryCitations(
            std::nullopt, std::nullopt, {}, std::nullopt, {{.id = "gill", .author = "John Gill"}},
            {{.id = "psalter", .name = "The Psalter"}}, {}, QList<LetterCollectionCatalogEntry>{});
        QVERIFY(!record.complete);
        QCOMPARE(record.shelves.at(0).citations.size(), 1);
        // The installed hymnal gives no tradition, count or year, so the line shrinks to "Hymnal"
        // plus the ending and the period stays unset.
        QCOMPARE(record.shelves.at(3).citations.at(0).source, QStringLiteral("Hymnal") + kIndexTail);
        QVERIFY(!record.shelves.at(3).citations.at(0).period);
        QVERIFY(record.shelves.at(4).citations.isEmpty());
    }

    void backendPlaceholderAsksNoCatalogue()
    {
        int calls = 0;
        // A capturing lambda coroutine reads its captures through the closure, so the closure has
        // to live until the task ends. The counter is captured by reference and outlives both
        // runs. The confession loader does not count its calls, so the totals below say nothing
        // about it.
        LibraryCatalogLoaders loaders{
            .commentaries = [&]() -> QCoro::Task<QList<CatalogEntry>> {
                ++calls;
                co_return QList<CatalogEntry>{};
            },
            .confessions = []() -> QCoro::Task<QList<ConfessionDocument>> { co_return QList<ConfessionDocument>{}; },
            .letterCollections = [&]() -> QCoro::Task<QList<LetterCollectionCatalogEntry>> {
                ++calls;
                co_return QList<LetterCollectionCatalogEntry>{};
            },
            .hymnals = [&]() -> QCoro::Task<QList<HymnalCatalogEntry>> {
                ++calls;
                co_return QList<HymnalCatalogEntry>{};
            },
            .bibleAudio = [&]() -> QCoro::Task<QList<BibleAudioCatalogEntry>> {
                ++calls;
                co_return QList<BibleAudioCatalogEntry>{};
            },
            .backendConfigured = [] { return false; },
        };
        const LibraryCitations offline = runToEnd(loadLibraryCitations(loaders));
        QCOMPARE(calls, 0);
        QVERIFY(!offline.complete);
        QCOMPARE(offline.shelves.size(), 6);
        // The same loaders run again with the backend switched on. The counter is not reset; it
        // can go on from the first run because that run left it at 0.
        loaders.backendConfigured = [] { return true; };
        loaders.hymnals = []() -> QCoro::Task<QList<HymnalCatalogEntry>> {
            throw std::runtime_error("hymnal catalogue down");
            // Never reached, but the co_return makes this lambda a coroutine. The exception is
            // therefore kept in the task and surfaces when the task is awaited, not at the call.
            co_return QList<HymnalCatalogEntry>{};
        };
        const LibraryCitations partly = runToEnd(loadLibraryCitations(loaders));
        // Commentaries, letters and audio are asked once each: 0 + 3 = 3. The failing hymnal
        // loader neither stops the others nor escapes from the load; it only leaves the record
        // incomplete.
        QCOMPARE(calls, 3);
        QVERIFY(!partly.complete);

        UnconfiguredBackend placeholder;
        // No loaders are passed, so this run uses the default ones instead of the lambdas above.
        const LibraryCitations program = runToEnd(loadLibraryCitations());
        QVERIFY(!program.complete);
    }

    void aboutPageListsEveryShelf()
    {
        // Declared first and so destroyed last, after the provider and the screen that use its
        // content.
        InstalledContentEnv env;
        installLibraryContent(env);
        // Loading once without the page tells a loader failure apart from a display failure.
        const LibraryCitations record = runToEnd(loadLibraryCitations());
        QVERIFY(record.complete);
        QVERIFY(!record.shelves.at(0).citations.isEmpty());
        LibraryCitationsProvider provider;
        provider.setLoader([] { return loadLibraryCitations(); });
        DrawerAboutScreen screen(nullptr, provider);
        QVERIFY(showAt1280x800(screen));
        AboutLibrarySources *editions = screen.findChild<AboutLibrarySources *>();
        QVERIFY(editions);
        // The page loads asynchronously. This keeps the event loop turning until the provider
        // reports loaded; reading the shelves earlier could find none.
        QTRY_COMPARE(provider.state(), LibraryCitationsProvider::State::loaded);
        const QStringList shelves = editions->shownShelves();
        QVERIFY2(shelves.size() == 6, qPrintable(shelves.join(", ")));
        if (auto *scroll = screen.findChild<QScrollArea *>())
            scroll->ensureWidgetVisible(editions, 0, 0);
        // Lets the pending scroll and layout events run before the picture is taken.
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(screen, "about-library-editions-1280x800.png"));
    }

    // The page says which release this is, as --version does.
    void aboutPageShowsTheVersion()
    {
        LibraryCitationsProvider provider;
        provider.setLoader([] { return loadLibraryCitations(); });
        DrawerAboutScreen screen(nullptr, provider);
        QVERIFY(showAt1280x800(screen));
        QStringList texts;
        for (const KitText *text : screen.findChildren<KitText *>())
            texts.append(text->text());
        // findChildren lists the texts in object-tree order, so the version must be the next
        // KitText after its label in that tree, wherever it appears on screen. A text created
        // between the two would break the check. If the label is the last text, value() gives an
        // empty string instead of asserting.
        const qsizetype label = texts.indexOf(QStringLiteral("Version"));
        QVERIFY2(label >= 0, qPrintable(texts.join(" | ")));
        QCOMPARE(texts.value(label + 1), QStringLiteral(LECTORIO_VERSION));
    }
};

LECTORIO_TEST(LibraryCitationsTest)

#include "library_citations_test.moc"
