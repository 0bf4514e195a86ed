// The commentator directory (tolerant records, ordinals, readable ids, one
// shared load that a failure forgets) and the Commentary Coverage card over
// a book's insight file: its notes, bars by century and roster.

#include "features/insights/application/commentary_centuries.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/book_commentator_roster.h"
#include "features/insights/presentation/widgets/commentary_century_bars.h"
#include "features/insights/presentation/widgets/commentary_coverage_card.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "services/bible/bible_json_service.h"
#include "services/commentators/commentator_directory.h"
#include "services/commentators/commentator_lookup.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "support/kit_fixtures.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Follows commentators from their asset file to the coverage card. One hand-made directory, full
// of odd records, feeds most of the slots: it is parsed directly for the record, bar and roster
// checks, and written to a temporary asset folder for the load and card checks. Counts from a
// book's commentary are joined to it by author id, which gives each note its century and each row
// its name. The slots that load use an environment variable and remembered loads shared by the
// whole process, so they reset these before the first load and again at the end.
const QByteArray kHandMadeDirectory = R"({"authors": {
    "undated-one": {"name": "Undated One", "books": {"romans": 3}},
    "fathers-7": {"name": "Catena", "category": "Early Fathers", "century": 7, "books": {"romans": 40}},
    "fathers-6": {"name": "Sixth", "category": "Early Fathers", "century": 6},
    "fathers-9": {"name": "Ninth", "category": "Early Fathers", "century": 9.2},
    "lower": {"name": "lower case name", "century": 4.9, "books": {"genesis": 12, "exodus": "3"}},
    "ab": {"name": "A & B", "century": 21, "portrait": 5, "entries": 9.7},
    "no-name-here": {"century": 11, "category": 3},
    "skipped": "not an object",
    "c23": {"name": "Twenty Three", "century": 23}}})";

// Creates the parent folder first, because opening a QFile for writing makes no directories.
// Writing to an existing path replaces its content, and the file is closed on return, so a load
// started afterwards reads the full text.
void writeAsset(const QTemporaryDir &assets, const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(assets.filePath(path)).path());
    QFile file(assets.filePath(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

BookCommentary commentaryOf(QList<CommentatorNotes> authors)
{
    BookCommentary commentary;
    // The size has to be taken before the next line moves the list away.
    commentary.total = int(authors.size());
    commentary.byAuthor = std::move(authors);
    return commentary;
}

// Reads the name a screen reader would be given. The widget must exist, as its accessible
// interface is used without a null check.
QString spoken(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }

// The second route gives a tapped row a place to go; its parameter takes the author's id.
Router::Config rosterRoutes()
{
    Router::Config config;
    config.routes = {kitRoute(QStringLiteral("/"), QStringLiteral("home")),
                     kitRoute(QStringLiteral("/theologian/:authorId"), QStringLiteral("theologian"))};
    return config;
}

} // namespace

class CommentaryCoverageTest final : public QObject {
    Q_OBJECT
private slots:
    void directoryRecordsReadTolerantly()
    {
        const CommentatorDirectory directory(CommentatorDirectory::parse(kHandMadeDirectory));
        QStringList ids;
        for (const Commentator &commentator : directory.all())
            ids.push_back(commentator.id);
        // The asset's order; a record that is no object is skipped.
        QCOMPARE(ids, (QStringList{"undated-one", "fathers-7", "fathers-6", "fathers-9", "lower", "ab", "no-name-here",
                                   "c23"}));
        // Without a name the id stands in for it, and numbers given for a category or portrait
        // become text. A portrait that is missing stays unset instead of turning into an empty
        // string.
        QCOMPARE(directory["no-name-here"]->name, QStringLiteral("no-name-here"));
        QCOMPARE(directory["no-name-here"]->category, QStringLiteral("3"));
        QCOMPARE(directory["ab"]->portrait, std::optional<QString>("5"));
        QCOMPARE(directory["ab"]->entries, 9);
        QCOMPARE(directory["undated-one"]->portrait, std::nullopt);
        const Commentator lower = *directory["lower"];
        // Fractions are cut here as well, so 4.9 is the 4th century. Exodus has its count as a
        // string and is dropped, which leaves genesis as the one book covered.
        QCOMPARE(lower.century, 4);
        QCOMPARE(lower.bookCount(), 1);
        QVERIFY(lower.covers("genesis"));
        QVERIFY(!lower.covers("exodus"));
        // These three share a category and differ by century: 6 is an author, 7 and 9 are
        // compilations. The bound therefore lies between 6 and 7.
        QVERIFY(!directory["fathers-6"]->isCompilation());
        QVERIFY(directory["fathers-7"]->isCompilation());
        QVERIFY(directory["fathers-9"]->isCompilation());
        const Commentator undated = *directory["undated-one"];
        QVERIFY(undated.centuryLabel().isEmpty() && undated.centuryShort().isEmpty() && !undated.isCompilation());
        // An id the directory lacks is made readable by turning hyphens into spaces and
        // capitalising each word. A recorded name keeps its own case, even when it is all lower
        // case.
        QCOMPARE(directory.nameOf("some-author-id"), QStringLiteral("Some Author Id"));
        QCOMPARE(directory.nameOf("lower"), QStringLiteral("lower case name"));
        QCOMPARE(CommentatorDirectory().nameOf("mhcc"), QStringLiteral("Mhcc"));
        // Valid JSON of the wrong shape gives an empty directory, while text that is not JSON
        // throws, so a caller can tell the two apart.
        QVERIFY(CommentatorDirectory::parse("[1]").isEmpty());
        QVERIFY(CommentatorDirectory::parse(R"({"authors": [1]})").isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::exception, (void)CommentatorDirectory::parse("{not json"));
    }

    // The rows 11 to 13 take th although they end in 1, 2 and 3; 21 and 23 return to st and rd. A
    // rule that looked at the last digit alone would fail on the first group.
    void centuriesReadAsOrdinals_data()
    {
        QTest::addColumn<int>("century");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shortLabel");
        QTest::newRow("1") << 1 << "1st century" << "1st c.";
        QTest::newRow("2") << 2 << "2nd century" << "2nd c.";
        QTest::newRow("3") << 3 << "3rd century" << "3rd c.";
        QTest::newRow("4") << 4 << "4th century" << "4th c.";
        QTest::newRow("11") << 11 << "11th century" << "11th c.";
        QTest::newRow("12") << 12 << "12th century" << "12th c.";
        QTest::newRow("13") << 13 << "13th century" << "13th c.";
        QTest::newRow("21") << 21 << "21st century" << "21st c.";
        QTest::newRow("23") << 23 << "23rd century" << "23rd c.";
    }

    void centuriesReadAsOrdinals()
    {
        QFETCH(int, century);
        Commentator commentator;
        commentator.century = century;
        QTEST(commentator.centuryLabel(), "label");
        QTEST(commentator.centuryShort(), "shortLabel");
    }

    // Starts with no asset, then adds one, then changes it, so each step shows whether a result
    // was kept or read anew.
    void loadsAreSharedAndAFailedReadIsRetried()
    {
        QTemporaryDir assets;
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        CommentatorDirectory::resetLoadForTesting();
        // A successful load also fills this lookup, so it is emptied separately from the
        // remembered load.
        CommentatorLookup::setDirectory({});

        // No asset: empty, and forgotten.
        QVERIFY(runWithin(CommentatorDirectory::load(), 10s).isEmpty());
        writeAsset(assets, "insights/commentators.json", kHandMadeDirectory);
        // The second load is requested before the first is waited for, so both are outstanding
        // together and must give equal directories.
        QCoro::Task<CommentatorDirectory> first = CommentatorDirectory::load();
        QCoro::Task<CommentatorDirectory> second = CommentatorDirectory::load();
        const CommentatorDirectory read = runWithin(std::move(first), 10s);
        // Nine records are in the text, and the one that is no object is skipped.
        QCOMPARE(read.all().size(), 8);
        QCOMPARE(runWithin(std::move(second), 10s), read);
        // The directory is read once per run: a changed file is not read again.
        writeAsset(assets, "insights/commentators.json", R"({"authors": {}})");
        QCOMPARE(runWithin(CommentatorDirectory::load(), 10s), read);
        // The lookups of the other screens now know the commentators.
        QCOMPARE(CommentatorLookup::byName("Catena"), std::optional<CommentatorRef>({"fathers-7", "Catena"}));

        CommentatorDirectory::resetLoadForTesting();
        CommentatorLookup::setDirectory({});
        qunsetenv("LECTORIO_ASSETS");
    }

    void centuryBarsCountDatedAuthorsAndStandThreeToFortySixHigh()
    {
        const CommentatorDirectory directory(CommentatorDirectory::parse(kHandMadeDirectory));
        const BookCommentary commentary = commentaryOf(
            {{"lower", 1}, {"fathers-7", 920}, {"fathers-9", 80}, {"fathers-6", 300}, {"unknown", 5}, {"undated-one", 7}});
        const CommentaryCenturies centuries = commentaryCenturies(commentary, directory);
        // Columns come in century order, not in the order of the notes, and centuries 5 and 8 get
        // none. Each holds the century, its entries and its number of commentators.
        QCOMPARE(centuries.columns,
                 (QList<CenturyColumn>{{4, 1, 1}, {6, 300, 1}, {7, 920, 1}, {9, 80, 1}}));
        // Counts people, not entries: one author is absent from the directory and one has no
        // century, which makes 2, although they have 12 entries between them.
        QCOMPARE(centuries.undated, 2);
        // Heights scale with the largest column, which stands at 46. Half of 920 gives 23, while 1
        // of 920 would be about 0.05 and is raised to 3, so that a small column stays visible.
        QCOMPARE(centuryBarHeight(920, 920), 46.0);
        QCOMPARE(centuryBarHeight(1, 920), 3.0);
        QCOMPARE(centuryBarHeight(460, 920), 23.0);

        CommentaryCenturyBars bars(commentary, directory);
        bars.resize(400, 120);
        QVERIFY(bars.chart());
        QCOMPARE(bars.text(), QStringLiteral("Bar height is commentary entries on this book; the number above it is "
                                             "how many commentators. 2 undated."));
        QCOMPARE(CommentaryCenturyChart::label(centuries.columns.first()), QStringLiteral("4c"));
        // The bars are not shown in this test, so the chart is given its size by hand before its
        // rectangles are measured.
        bars.chart()->resize(400, bars.chart()->sizeHint().height());
        // Index 0 is the 4th century with a single entry and index 2 the 7th with 920, the lowest
        // and the highest bar.
        QCOMPARE(bars.chart()->barRect(0).height(), 3.0);
        QCOMPARE(bars.chart()->barRect(2).height(), 46.0);
        // One base line under every bar.
        QCOMPARE(bars.chart()->barRect(0).bottom(), bars.chart()->barRect(2).bottom());
        // With nobody undated the closing sentence is left out altogether.
        QCOMPARE(CommentaryCenturyBars::caption(0),
                 QStringLiteral("Bar height is commentary entries on this book; the number above it is how many "
                                "commentators."));

        // While the directory loads (or after it failed), nobody is dated.
        CommentaryCenturyBars loading(commentary, CommentatorDirectory());
        // An empty directory dates none of the six authors, so no chart is made and the text says
        // so in its place.
        QVERIFY(!loading.chart());
        QCOMPARE(loading.text(), QStringLiteral("No dated commentators on this book."));
    }

    void rosterShowsFiveThenTheRestAndOpensTheirPages()
    {
        const CommentatorDirectory directory(CommentatorDirectory::parse(kHandMadeDirectory));
        // Declared before the rosters, which hold a pointer to it, so that it is destroyed after
        // them.
        Router router(rosterRoutes());
        BookCommentatorRoster five(commentaryOf({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}), directory,
                                   "romans", &router);
        // Five authors fit exactly, so there is nothing to unfold and no toggle is made.
        QCOMPARE(five.rows().size(), 5);
        QVERIFY(!five.toggle());

        BookCommentatorRoster seven(commentaryOf({{"lower", 1}, {"some-author", 1234}, {"c", 3}, {"d", 4}, {"e", 5},
                                                  {"fathers-7", 6}, {"g", 7}}),
                                    directory, "song-of-solomon", &router);
        seven.resize(400, 600);
        seven.show();
        QCOMPARE(seven.rows().size(), 5);
        QCOMPARE(seven.toggleText(), QStringLiteral("Show 2 more"));
        QTest::mouseClick(seven.toggle(), Qt::LeftButton);
        // Waits with the event loop running, so the check holds whether the rows change at once or
        // a little later.
        QTRY_COMPARE(seven.rows().size(), 7);
        QCOMPARE(seven.toggleText(), QStringLiteral("Show fewer"));
        // This author is sixth in the list, past the first five, so its row comes with the
        // unfolding.
        QVERIFY(seven.rowOf("fathers-7"));
        QTest::mouseClick(seven.toggle(), Qt::LeftButton);
        QTRY_COMPARE(seven.rows().size(), 5);

        // A known author reads out its name; one the directory lacks, its readable id and no second line.
        QCOMPARE(spoken(seven.rowOf("lower")), QStringLiteral("lower case name. Open their page."));
        QCOMPARE(spoken(seven.rowOf("some-author")), QStringLiteral("Some Author. Open their page."));
        // The directory has no such author and the lookup yields null, which gives an empty
        // detail.
        QCOMPARE(BookCommentatorRoster::detailOf(directory["some-author"]), QString());
        QCOMPARE(BookCommentatorRoster::detailOf(directory["lower"]), QStringLiteral("4th c. · 1 of 66 books"));
        // Without a century the line begins with the book count. The reverse does not hold: the
        // next author has a century but no books, and gets no detail at all.
        QCOMPARE(BookCommentatorRoster::detailOf(directory["undated-one"]), QStringLiteral("1 of 66 books"));
        QCOMPARE(BookCommentatorRoster::detailOf(directory["fathers-6"]), QString());

        PressableRow *row = seven.rowOf("some-author");
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        // The path carries the raw id, not the readable name, and the book follows as a query so
        // the page knows where the reader came from. An empty book leaves the query off.
        QTRY_COMPARE(router.location(), QStringLiteral("/theologian/some-author?book=song-of-solomon"));
        QCOMPARE(BookCommentatorRoster::theologianLocation("x", ""), QStringLiteral("/theologian/x"));
    }

    void theCardSaysWhatTheBookIndexHolds()
    {
        QTemporaryDir assets;
        writeAsset(assets, "insights/commentators.json", kHandMadeDirectory);
        writeAsset(assets, "insights/romans.json",
                   R"({"commentary": {"total": 2, "byAuthor": [["lower", 10], ["fathers-7", 40]]}})");
        // Has topics but no commentary, so the index itself loads and the card still has nothing
        // to show for this book.
        writeAsset(assets, "insights/ruth.json", R"({"topics": {}})");
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        // Earlier tests may have loaded the same books or the directory from other folders;
        // without these resets the files written above could go unread.
        BookInsightsIndex::resetLoadsForTesting();
        CommentatorDirectory::resetLoadForTesting();
        InsightsProviders providers({.text = &BibleJsonService::instance()});

        CommentaryCoverageCard empty(providers, nullptr, "ruth", "Ruth", InsightsScope("ruth"), "4 chapters");
        // The body is filled once the index has loaded, so the cast is retried until the note is
        // there.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<InsightsCardNote *>(empty.card()->body()), 10000);
        QCOMPARE(qobject_cast<InsightsCardNote *>(empty.card()->body())->text(),
                 QStringLiteral("No hosted commentary covers Ruth yet."));

        CommentaryCoverageCard card(providers, nullptr, "romans", "Romans", InsightsScope("romans"), "16 chapters");
        QCOMPARE(card.card()->title(), QStringLiteral("Commentary Coverage"));
        QCOMPARE(card.card()->caption(), QStringLiteral("Hosted commentaries only"));
        QCOMPARE(card.card()->hint(), QStringLiteral("Tap a commentator"));
        // The chart is part of the condition because bars can exist without one while the
        // directory is still loading. Waiting for the bars alone could let the next line use a
        // null chart.
        QTRY_VERIFY_WITH_TIMEOUT(card.bars() && card.bars()->chart() && card.roster(), 10000);
        QCOMPARE(card.bars()->chart()->columns(), (QList<CenturyColumn>{{4, 10, 1}, {7, 40, 1}}));
        QCOMPARE(card.roster()->rows().size(), 2);
        // Narrowing to a chapter changes the label on the card, but the bars stay, since their
        // counts are for the whole book.
        card.setScope(InsightsScope("romans", 8), "Romans 8", "Romans");
        QCOMPARE(card.card()->scopeLabel(), QStringLiteral("Romans 8"));
        QVERIFY(card.bars());

        BookInsightsIndex::resetLoadsForTesting();
        CommentatorDirectory::resetLoadForTesting();
        CommentatorLookup::setDirectory({});
        qunsetenv("LECTORIO_ASSETS");
    }
};

LECTORIO_TEST(CommentaryCoverageTest)
#include "commentary_coverage_test.moc"
