// The theologian page's parts: the canon coverage strip, the busiest books,
// the commentators alongside, the portrait's address rule, the page's route,
// the names it shows or its note on an unknown id, and the cards a
// commentator with or without books gets.

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/theologian/presentation/screens/theologian_screen.h"
#include "features/theologian/presentation/widgets/canon_coverage_strip.h"
#include "features/theologian/presentation/widgets/theologian_contemporaries.h"
#include "features/theologian/presentation/widgets/theologian_depth_list.h"
#include "features/theologian/presentation/widgets/theologian_portrait.h"
#include "services/bible/bible_book_table.h"
#include "services/bible/bible_json_service.h"
#include "services/commentators/commentator_directory.h"
#include "services/commentators/commentator_lookup.h"
#include "services/library/installed_content_env.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QAccessible>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Stands in for the real canon with kBibleBookCount books. Only two ids carry meaning: "matthew"
// at index 39, where the strip starts its second half, and "romans" at index 44, which makes it
// cell 44 − 39 = 5 of that half.
QList<CanonBook> canon66()
{
    QList<CanonBook> books;
    for (int i = 0; i < kBibleBookCount; ++i)
        books.push_back({.id = i == 39 ? QStringLiteral("matthew") : i == 44 ? QStringLiteral("romans")
                                                                              : QStringLiteral("book-%1").arg(i),
                         .name = i == 44 ? QStringLiteral("Romans") : QStringLiteral("Book %1").arg(i)});
    return books;
}

// The name is the id in capitals, so a check on a name cannot pass by reading the id. Century 0
// stands for a commentator without a date.
Commentator dated(const QString &id, int century, int entries = 0, const QString &category = {})
{
    return {.id = id, .name = id.toUpper(), .category = category, .century = century, .entries = entries};
}

// Keeps the order of the list, so comparing the result with expected ids checks the sorting as
// well as the choice.
QStringList idsOf(const QList<Commentator> &commentators)
{
    QStringList ids;
    for (const Commentator &commentator : commentators)
        ids.push_back(commentator.id);
    return ids;
}

// The commentator directory the page reads, written where LECTORIO_ASSETS will point.
void writeCommentatorDirectory(const QTemporaryDir &assets, const QByteArray &json)
{
    // QFile::open creates a file but not its folder, so the "insights" folder has to exist first.
    QDir().mkpath(assets.filePath("insights"));
    // The file is a local object: its destructor closes and flushes it, so the JSON is complete on
    // disk before the caller builds a page that reads it.
    QFile file(assets.filePath("insights/commentators.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
}

} // namespace

// Qt Test runs each private slot as a case, and a slot ending in _data supplies the rows for the
// slot of the same name. LECTORIO_ASSETS, the loaded CommentatorDirectory and the
// CommentatorLookup directory belong to the whole process, so a case that replaces them has to put
// them back for the cases that run after it.
class TheologianPageTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stripSplitsTheCanonAndFillsByCount()
    {
        const QList<CanonBook> books = canon66();
        QList<CanonBook> tapped;
        // Two covered books lie before Matthew and one after, which gives the 2 and the 1 in the
        // headers. The current book, "book-2", is left out of the counts on purpose, so that being
        // current and being covered can be told apart.
        CanonCoverageStrip strip(books, {{"book-0", 100}, {"book-1", 25}, {"romans", 1}}, QStringLiteral("book-2"),
                                 [&tapped](const CanonBook &book) { tapped.push_back(book); });
        // The halves are cut at the id "matthew", index 39: indexes 0 to 38 make 39 cells, and 39
        // to 65 make 27.
        QCOMPARE(strip.cells(0).size(), 39);
        QCOMPARE(strip.cells(1).size(), 27);
        QCOMPARE(strip.headers(), (QStringList{"Old Testament · 2 of 39", "New Testament · 1 of 27"}));
        const QList<CanonCell *> old = strip.cells(0);
        QCOMPARE(old[0]->fillOpacity(), 0.9);
        // The fill is not proportional to the count. A quarter of the largest count, 25 of 100,
        // gives 0.59, where a plain share of 0.9 would be 0.225, so books with few entries stay
        // visible.
        QCOMPARE(old[1]->fillOpacity(), 0.59);
        QCOMPARE(old[2]->fillOpacity(), 0.35);
        // The current book is outlined though not covered, and takes no tap.
        QVERIFY(old[2]->isCurrent());
        QVERIFY(!old[0]->isCurrent());
        QVERIFY(!old[2]->isTappable());
        tap(old[2]);
        QVERIFY(tapped.isEmpty());
        tap(old[1]);
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(tapped.front().id, QStringLiteral("book-1"));
        // Romans has a single entry, which checks the singular "entry" in the tooltip; the book
        // with 100 entries checks the plural.
        const CanonCell *romans = strip.cells(1)[5];
        QCOMPARE(romans->toolTip(), QStringLiteral("Romans · 1 entry"));
        QCOMPARE(old[0]->toolTip(), QStringLiteral("Book 0 · 100 entries"));
        QCOMPARE(old[2]->toolTip(), QStringLiteral("Book 2 · not covered"));
        QCOMPARE(old[2]->accessibleName(), QStringLiteral("Book 2, not covered"));
        // Only a covered book is announced as a button.
        QCOMPARE(QAccessible::queryAccessibleInterface(old[1])->role(), QAccessible::Button);
        QVERIFY(QAccessible::queryAccessibleInterface(old[2])->role() != QAccessible::Button);
    }

    void stripWithoutMatthewIsOneHalf()
    {
        // The split depends on finding "matthew". Without it both books stay in the first half,
        // the second half has no cells and its header is left out.
        const QList<CanonBook> books{{.id = "genesis", .name = "Genesis"}, {.id = "exodus", .name = "Exodus"}};
        CanonCoverageStrip strip(books, {}, std::nullopt, {});
        QCOMPARE(strip.headers(), (QStringList{"Old Testament · 0 of 2"}));
        QCOMPARE(strip.cells(0).size(), 2);
        QVERIFY(strip.cells(1).isEmpty());
        // An empty canon gives no header at all, rather than one that reads "0 of 0".
        CanonCoverageStrip none({}, {}, std::nullopt, {});
        QVERIFY(none.headers().isEmpty());
    }

    void depthListShowsTheBusiestSixAgainstTheFirst()
    {
        // The counts go in ascending, b1 with 10 up to b9 with 90, so the list has to sort them
        // itself. The six largest are b9 down to b4, which is why the last row shows 40.
        QList<QPair<QString, int>> books;
        for (int i = 1; i <= 9; ++i)
            books.push_back({QStringLiteral("b%1").arg(i), i * 10});
        QStringList opened;
        // The name lookup knows only b9 and answers an empty string for the others, which makes
        // the remaining rows fall back to their ids.
        TheologianDepthList list(books, 6, [](const QString &id) { return id == "b9" ? QStringLiteral("Ninth") : QString(); },
                                 [&opened](const QString &id) { opened.push_back(id); });
        QCOMPARE(list.rows().size(), 6);
        const QList<TheologianDepthList::Row> &rows = list.shownRows();
        // A fraction is the row's count over the largest count shown: 90 / 90 = 1.0 for the first
        // row and 40 / 90, about 0.44, for the last.
        QCOMPARE(rows.front(), (TheologianDepthList::Row{"b9", "Ninth", 90, 1.0}));
        // A book the canon does not name shows its id.
        QCOMPARE(rows[1].name, QStringLiteral("b8"));
        QCOMPARE(rows.back().count, 40);
        QCOMPARE(rows.back().fraction, 40.0 / 90);
        QCOMPARE(list.rows().front()->accessibleName(), QStringLiteral("Ninth, 90 entries. Open the book."));
        QVERIFY(TheologianDepthList::rowsOf({}, 6, {}).isEmpty());
        // When the largest count is 0 the share would be 0 / 0, which is not a number; the row has
        // to report 0.0 instead.
        QCOMPARE(TheologianDepthList::rowsOf({{"x", 0}}, 6, {}).front().fraction, 0.0);
    }

    void contemporariesWithinACenturyOrAcrossTheGap_data()
    {
        QTest::addColumn<int>("century");
        QTest::addColumn<bool>("compilation");
        QTest::addColumn<QList<int>>("others");
        // The order is part of what is expected. In the first row the subject's own century leads,
        // with c4b (50 entries) before c4 (10 entries); c3 and c5 are equally far and have equal
        // counts, and the earlier one comes first.
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("within");
        QTest::addColumn<QString>("caption");
        // Others are named c<century>; c4b has more entries than c4.
        QTest::newRow("4th among 3rd, 4th, 5th")
            << 4 << false << QList<int>{3, 4, 5, 4} << QStringList{"c4b", "c4", "c3", "c5"} << true
            << "Commentators in the library writing within a century of them.";
        // Nobody wrote in centuries 11 to 13, so the nearest voices on both sides are taken and
        // listed by century. Of the four earlier ones c2 is dropped, being ten centuries away
        // while c4 is eight.
        QTest::newRow("12th across a gap")
            << 12 << false << QList<int>{2, 4, 5, 6, 16} << QStringList{"c4", "c5", "c6", "c16"} << false
            << "The library has no other voice from the 12th century — these are the nearest on either side of that gap.";
        // The only other voice is seven centuries earlier, so nothing is within a century. The
        // caption differs from the plain gap caption because the subject is a compilation.
        QTest::newRow("9th-century compilation alone")
            << 9 << true << QList<int>{2} << QStringList{"c2"} << false
            << "A 9th century chain of the Fathers — the earlier voices here are quoted inside it rather than writing "
               "alongside it. The library has no other commentary from that century.";
    }

    void contemporariesWithinACenturyOrAcrossTheGap()
    {
        QFETCH(int, century);
        QFETCH(bool, compilation);
        QFETCH(QList<int>, others);
        QFETCH(QStringList, chosen);
        QFETCH(bool, within);
        QFETCH(QString, caption);
        // The category "Early Fathers" is the only thing that marks the subject as a compilation
        // here; the other rows leave it empty.
        const Commentator subject = dated("subject", century, 0, compilation ? "Early Fathers" : "");
        // The subject is in the directory itself, next to an undated commentator with 999 entries.
        // Neither is in an expected list, so the selection has to leave out the subject, and an
        // undated voice however many entries it has.
        QList<Commentator> all{subject, dated("undated", 0, 999)};
        // Tells the second 4 in the row from the first. std::exchange returns the old value while
        // setting the flag, and the && keeps other centuries from touching it: 3, 4, 5, 4 becomes
        // c3, c4, c5, c4b, the last with 50 entries.
        bool secondFourth = false;
        for (int other : others) {
            const bool repeat = other == 4 && std::exchange(secondFourth, true);
            all.push_back(dated(QStringLiteral("c%1").arg(other) + (repeat ? "b" : ""), other, repeat ? 50 : 10));
        }
        const CommentatorDirectory directory(all);
        const TheologianContemporaries::Selection selection = TheologianContemporaries::select(subject, directory);
        QCOMPARE(idsOf(selection.commentators), chosen);
        QCOMPARE(selection.withinACentury, within);
        QCOMPARE(TheologianContemporaries::caption(subject, selection.withinACentury), caption);
        QList<Commentator> tapped;
        // The widget gets the same subject and directory as the static select() and caption()
        // above, so its note and chips have to agree with their results.
        TheologianContemporaries view(subject, directory, [&tapped](const Commentator &c) { tapped.push_back(c); });
        QCOMPARE(view.note(), caption);
        QCOMPARE(view.chips().size(), chosen.size());
        // A chip of another century names it.
        QCOMPARE(view.chipTexts().front(),
                 selection.commentators.front().century == century
                     ? selection.commentators.front().name
                     : selection.commentators.front().name + " · " + selection.commentators.front().centuryShort());
        tap(view.chips().front());
        QCOMPARE(idsOf(tapped), QStringList{chosen.front()});
    }

    void contemporariesNotes()
    {
        // Only "a" has a date, so the two widgets below reach the two different notes: one whose
        // subject has no century to compare with, and one whose subject is dated but finds nobody
        // else who is.
        const CommentatorDirectory directory({dated("a", 4), dated("b", 0)});
        TheologianContemporaries undated(dated("b", 0), directory, {});
        QCOMPARE(undated.note(), QStringLiteral("The catalog has no date for this commentator."));
        QVERIFY(undated.chips().isEmpty());
        TheologianContemporaries alone(dated("a", 4), directory, {});
        QCOMPARE(alone.note(), QStringLiteral("No other dated commentator is in the library."));
    }

    void portraitsAreFetchedOnlyFromWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("https") << "https://example.org/henry.jpg" << true;
        QTest::newRow("http") << "http://example.org/henry.jpg" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "https:///henry.jpg" << false;
        QTest::newRow("relative") << "portraits/henry.jpg" << false;
        QTest::newRow("absolute path") << "/home/user/henry.jpg" << false;
        QTest::newRow("data") << "data:image/png;base64,AAAA" << false;
        QTest::newRow("ftp") << "ftp://example.org/henry.jpg" << false;
        QTest::newRow("empty") << "" << false;
    }

    void portraitsAreFetchedOnlyFromWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, fetched);
        QCOMPARE(TheologianPortrait::fetchableAddress(address).has_value(), fetched);
        // Accepted addresses stop here. Building a portrait from one would start a real request to
        // the network from the test.
        if (fetched)
            return;
        // The initials are checked straight after construction, without running the event loop, so
        // a refused address must leave them showing from the start.
        TheologianPortrait portrait("MH", address);
        QVERIFY(portrait.showsInitials());
    }

    void portraitShowsAPictureOnlyWhenOneDecodes()
    {
        // With no address there is nothing to fetch, so only the showImage calls below can change
        // what the portrait shows. The null QImage is what Qt gives when decoding fails, and it
        // must not replace the initials.
        TheologianPortrait portrait("MH", std::nullopt);
        portrait.showImage(QImage());
        QVERIFY(portrait.showsInitials());
        QImage picture(80, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        portrait.showImage(picture);
        QVERIFY(!portrait.showsInitials());
    }

    void portraitIsFetchedWithinItsCap()
    {
        // Declared before the portraits, so it is destroyed after them and the content it
        // publishes stays available while they fetch.
        InstalledContentEnv env;
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        // QImage::save needs a device that is already open for writing; the buffer collects the
        // encoded PNG in memory.
        QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
        TheologianPortrait shown("MH", env.publish("commentaries", "portraits/henry.png", png));
        // The picture arrives through the event loop, so the check is repeated for up to ten
        // seconds while events are processed.
        QTRY_VERIFY_WITH_TIMEOUT(!shown.showsInitials(), 10000);
        // Too large, or no picture at all: the initials stay.
        const QString large = env.publish("commentaries", "portraits/large.png", QByteArray(TheologianPortrait::kMaxBytes + 1, 'x'));
        const QString broken = env.publish("commentaries", "portraits/broken.png", QByteArray("not a picture"));
        TheologianPortrait tooLarge("MH", large);
        TheologianPortrait undecodable("MH", broken);
        // Both fetches have to be seen running first. Otherwise the wait below would end at once
        // for a portrait that never began, and its initials would prove nothing about how the
        // fetch ended.
        QVERIFY(tooLarge.isFetching() && undecodable.isFetching());
        QTRY_VERIFY_WITH_TIMEOUT(!tooLarge.isFetching() && !undecodable.isFetching(), 10000);
        QVERIFY(tooLarge.showsInitials());
        QVERIFY(undecodable.showsInitials());
    }

    void pathForLeavesAnEmptyBookOut()
    {
        // An empty book drops the whole query, the question mark included, instead of leaving
        // "?book=" behind. In the last case the space in the id becomes %20, while the hyphen in
        // the book is kept.
        QCOMPARE(TheologianScreen::pathFor("mhcc", ""), QStringLiteral("/theologian/mhcc"));
        QCOMPARE(TheologianScreen::pathFor("mhcc", "romans"), QStringLiteral("/theologian/mhcc?book=romans"));
        QCOMPARE(TheologianScreen::pathFor("a b", "1-john"), QStringLiteral("/theologian/a%20b?book=1-john"));
    }

    void pageCardsFollowTheirBooks()
    {
        QTemporaryDir assets;
        // The two authors cover both shapes of the page: one without a "books" object, and one
        // with nine books, more than the six the depth list shows. Their centuries, 4 and 3, are
        // one apart, so each has the other as a contemporary.
        writeCommentatorDirectory(assets, R"({"authors": {
            "nobooks": {"name": "No Books", "century": 4},
            "nine": {"name": "Nine Books", "century": 3, "books": {"genesis": 9, "exodus": 8, "leviticus": 7,
                "numbers": 6, "deuteronomy": 5, "joshua": 4, "judges": 3, "ruth": 2, "1-samuel": 1}}}})");
        // The canon from the built assets, kept for the run, before the directory's folder stands in.
        const QList<CanonBook> canon = test::runToEnd(BibleCanon::instance().books());
        // The "0 of 66" label below depends on the full canon. The temporary folder holds nothing
        // but commentators.json, so the canon has to be loaded before LECTORIO_ASSETS points
        // there.
        QCOMPARE(canon.size(), kBibleBookCount);
        const QByteArray previous = qgetenv("LECTORIO_ASSETS");
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        // The reset makes the pages below load the JSON just written instead of a directory loaded
        // earlier from another folder.
        CommentatorDirectory::resetLoadForTesting();
        {
            // The inner block ends the screens before the directory and the environment are
            // restored. Inside it the providers come first, so they outlive the screens built on
            // them.
            InsightsProviders providers({.text = &BibleJsonService::instance()});
            TheologianScreen none(providers, nullptr, "nobooks");
            // The page builds its cards only once its data has loaded, so the test waits for one
            // to appear before reading any of them.
            QTRY_VERIFY_WITH_TIMEOUT(none.findChild<InsightsCard *>("TheologianWhere"), 10000);
            const InsightsCard *where = none.findChild<InsightsCard *>("TheologianWhere");
            QCOMPARE(where->scopeLabel(), QStringLiteral("0 of 66"));
            QCOMPARE(where->caption(), QStringLiteral("Coverage not indexed for this author"));
            // Without covered books there is nothing to tap, so the hint is empty; the card of the
            // largest books is left out altogether, not shown empty.
            QCOMPARE(where->hint(), QString());
            QVERIFY(!none.findChild<InsightsCard *>("TheologianLargest"));
            QCOMPARE(none.findChild<InsightsCard *>("TheologianAlongside")->scopeLabel(), QStringLiteral("4th century"));

            TheologianScreen nine(providers, nullptr, "nine");
            // The depth list exists only for an author with books, so finding it shows that the
            // page has loaded and chosen the fuller layout.
            QTRY_VERIFY_WITH_TIMEOUT(nine.findChild<TheologianDepthList *>(), 10000);
            QCOMPARE(nine.findChild<InsightsCard *>("TheologianWhere")->hint(), QStringLiteral("Tap a book"));
            const TheologianDepthList *depth = nine.findChild<TheologianDepthList *>();
            QCOMPARE(depth->rows().size(), 6);
            QCOMPARE(depth->shownRows().front().fraction, 1.0);
            QCOMPARE(nine.findChild<TheologianContemporaries *>()->note(),
                     QStringLiteral("Commentators in the library writing within a century of them."));
            // The whole page, the lower cards included.
            nine.resize(900, 1700);
            nine.show();
            QVERIFY(saveSettledShot(nine, QStringLiteral("theologian-nine-books-900x1700.png")));
        }
        // The loaded directory and the lookup are both cleared, so nothing from the temporary
        // folder carries over to the cases that follow.
        CommentatorDirectory::resetLoadForTesting();
        CommentatorLookup::setDirectory({});
        qputenv("LECTORIO_ASSETS", previous);
    }

    void theTheologianPageNamesTheCommentatorOrSaysItIsMissing()
    {
        // Together the four names fix the rule: take the first letter of words that start with a
        // capital, at most two of them. The "&" and "of" are passed over, "Third" comes too late,
        // and a name without capitals gives "?".
        QCOMPARE(TheologianScreen::initials("Matthew Henry"), QStringLiteral("MH"));
        QCOMPARE(TheologianScreen::initials("A & B"), QStringLiteral("AB"));
        QCOMPARE(TheologianScreen::initials("lower case name"), QStringLiteral("?"));
        QCOMPARE(TheologianScreen::initials("John of Damascus Third"), QStringLiteral("JD"));
        Commentator none;
        QCOMPARE(TheologianScreen::extentLine(none), QString());

        QTemporaryDir assets;
        // A portrait that is no address and a fractional entry count are read tolerantly.
        writeCommentatorDirectory(assets, R"({"authors": {
            "fathers-7": {"name": "Catena", "category": "Early Fathers", "century": 7, "books": {"romans": 40}},
            "ab": {"name": "A & B", "century": 21, "portrait": 5, "entries": 9.7}}})");
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        CommentatorDirectory::resetLoadForTesting();
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        TheologianScreen known(providers, nullptr, "fathers-7");
        // shownTexts() is compared as a whole right after this, so the wait is for the loaded name
        // rather than for the screen to exist.
        QTRY_VERIFY_WITH_TIMEOUT(known.shownTexts().contains("Catena"), 10000);
        // No entries: no extent line.
        QCOMPARE(known.shownTexts(), (QStringList{"Catena", "Early Fathers · 7th century"}));
        TheologianScreen ab(providers, nullptr, "ab");
        // The count 9.7 is cut to 9, not rounded to 10, and the numeric portrait does not stop the
        // author from loading. Having no books still gives an extent line, "0 of 66 books",
        // because there are entries to report.
        QTRY_COMPARE_WITH_TIMEOUT(ab.shownTexts(), (QStringList{"A & B", "21st century", "0 of 66 books · 9 commentary entries"}),
                                  10000);
        // The id is not in the JSON, so the page has to end in a note that quotes it, instead of
        // staying empty.
        TheologianScreen missing(providers, nullptr, "x");
        QTRY_VERIFY_WITH_TIMEOUT(missing.findChild<InsightsCardNote *>(), 10000);
        QCOMPARE(missing.findChild<InsightsCardNote *>()->text(),
                 QStringLiteral("No commentator with the id \"x\" is in the library."));

        CommentatorDirectory::resetLoadForTesting();
        CommentatorLookup::setDirectory({});
        qunsetenv("LECTORIO_ASSETS");
    }
};

// The class has Q_OBJECT in a .cpp file, so the generated .moc has to be included after it;
// without that its meta-object is undefined and the slots cannot be found or run.
LECTORIO_TEST(TheologianPageTest)
#include "theologian_page_test.moc"
