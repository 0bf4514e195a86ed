/*
 * Checks how a reader address becomes a place to open, how that place is fitted to a translation's
 * books, and when reading progress is saved. readRoute decodes a query and reads it against a
 * context that holds the store's translation, the loaded and stored chapters and the keys of the
 * previous reading. The caller carries the route and drawer keys from one reading to the next; the
 * tests do so by hand. The second class loads the "kjv" data once, places chapters in its index
 * and drives a ReadingProgressRecorder with a save function that can be made to fail.
 */
#include "features/reader_core/application/bible_chapter_content.h"
#include "features/reader_core/application/bible_route_query.h"
#include "services/bible/bible_json_service.h"
#include "platform/preference_store.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

// Needed for the optional columns of the data tests. ChapterRefOption below is an alias of this
// type, so it is covered as well.
Q_DECLARE_METATYPE(std::optional<lectorio::BibleChapterRef>)

using namespace lectorio;

namespace {

using ChapterRefOption = std::optional<BibleChapterRef>;

// Leaves the previous keys and the translation-switch callback unset, as for a first reading.
BibleRouteContext kjvContext(ChapterRefOption loaded = std::nullopt, ChapterRefOption stored = std::nullopt)
{
    return {.storeTranslationId = "kjv", .loaded = std::move(loaded), .stored = std::move(stored)};
}

BibleRouteReading readRoute(const QString &query, const BibleRouteContext &context = kjvContext())
{
    return readBibleRoute(decodeQuery(query), context);
}

const BibleChapterRef kJohn3{"john", 3};

} // namespace

class BibleRouteQueryTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A route key is book|chapter|verse; without a verse it still ends in the bar, as in
    // "genesis|1|".
    void theRouteNamesTheChapter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<ChapterRefOption>("loaded");
        QTest::addColumn<ChapterRefOption>("stored");
        QTest::addColumn<QString>("routeKey");
        QTest::addColumn<QString>("translation");
        const ChapterRefOption none;
        QTest::newRow("nothing anywhere") << "" << none << none << "genesis|1|" << "kjv";
        QTest::newRow("store remembers") << "" << none << ChapterRefOption(kJohn3) << "john|3|" << "kjv";
        // The order is the query, then the loaded chapter, then the stored one, then Genesis 1.
        QTest::newRow("loaded wins over store") << "" << ChapterRefOption(kJohn3) << ChapterRefOption({"ruth", 2}) << "john|3|" << "kjv";
        // Naming a book drops the loaded place altogether: Ruth 2 is loaded, yet John opens at
        // chapter 1, not 2.
        QTest::newRow("book alone") << "book=john" << ChapterRefOption({"ruth", 2}) << none << "john|1|" << "kjv";
        QTest::newRow("chapter not a number") << "book=exodus&chapter=x" << none << none << "exodus|1|" << "kjv";
        // "%20" decodes to a blank, and " 2" is not taken as 2, so the chapter falls back to 1.
        QTest::newRow("chapter with a blank") << "book=exodus&chapter=%202" << none << none << "exodus|1|" << "kjv";
        QTest::newRow("verse") << "book=john&chapter=3&verse=16" << none << none << "john|3|16" << "kjv";
        QTest::newRow("verse not a number") << "book=john&chapter=3&verse=x" << none << none << "john|3|" << "kjv";
        // A verse on its own applies to the chapter already loaded.
        QTest::newRow("verse without book") << "verse=5" << ChapterRefOption(kJohn3) << none << "john|3|5" << "kjv";
        QTest::newRow("translation as given") << "translation=web&book=john&chapter=3" << none << none << "john|3|"
                                              << "web";
    }
    void theRouteNamesTheChapter()
    {
        QFETCH(QString, query);
        QFETCH(ChapterRefOption, loaded);
        QFETCH(ChapterRefOption, stored);
        QFETCH(QString, routeKey);
        QFETCH(QString, translation);
        const BibleRouteReading reading = readRoute(query, kjvContext(loaded, stored));
        QCOMPARE(reading.routeKey, routeKey);
        // Builds the key again from the separate fields, so the key and the fields cannot drift
        // apart.
        QCOMPARE(reading.bookId + QLatin1Char('|') + QString::number(reading.chapter) + QLatin1Char('|')
                     + (reading.verse ? QString::number(*reading.verse) : QString()),
                 routeKey);
        QCOMPARE(reading.translationId, translation);
        QCOMPARE(reading.translationFromQuery, query.contains("translation="));
    }

    // A place another text names (a cross-reference, a commentary, a library text's
    // citation) comes without a translation, in the common numbering; each
    // translation that numbers otherwise opens it at the verse holding it there.
    // The reader's own locations name their translation and are read as they are.
    void aPlaceAnotherTextNamesOpensWhereTheTranslationHoldsIt_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("routeKey");
        const auto row = [](const char *translation, const char *place, const char *query, const char *routeKey) {
            QTest::addRow("%s %s", translation, place) << translation << query << routeKey;
        };
        for (const char *hebrew : {"wlc", "aleppo", "miqra"}) {
            // In the Hebrew numbering the title of Psalm 51 takes verses 1 and 2, so the common
            // verse 1 is verse 3 there.
            row(hebrew, "Psalm 51:1", "book=psalms&chapter=51&verse=1", "psalms|51|3");
            row(hebrew, "Psalm 3:8", "book=psalms&chapter=3&verse=8", "psalms|3|9");
            // The Hebrew Malachi has three chapters. The third goes on where the common one ends
            // at verse 18, so 4:1 becomes 3:19.
            row(hebrew, "Malachi 4:1", "book=malachi&chapter=4&verse=1", "malachi|3|19");
            // A whole chapter gains a verse when it begins partway through another one; opening
            // Malachi 3 at its top would show the wrong text.
            row(hebrew, "Malachi 4", "book=malachi&chapter=4", "malachi|3|19");
            // Psalm 51 is the same chapter in both numberings, so no verse is added.
            row(hebrew, "Psalm 51", "book=psalms&chapter=51", "psalms|51|");
            // The test puts the row's translation in place of X. A route that names its
            // translation is already in that numbering, so verse 1 stays verse 1.
            row(hebrew, "its own Psalm 51:1", "book=psalms&chapter=51&verse=1&translation=X", "psalms|51|1");
        }
        // Genesis 31 has 54 verses in this numbering, so the common verse 55 opens the next
        // chapter.
        row("onkelos", "Genesis 31:55", "book=genesis&chapter=31&verse=55", "genesis|32|1");
        row("targum-jonathan", "Joel 2:28", "book=joel&chapter=2&verse=28", "joel|3|1");
        // The shift can go backwards as well: the first verse of chapter 13 closes chapter 12
        // here.
        row("sblgnt", "Revelation 13:1", "book=revelation&chapter=13&verse=1", "revelation|12|18");
        row("sblgnt", "2 Corinthians 13:14", "book=2-corinthians&chapter=13&verse=14", "2-corinthians|13|13");
        row("sblgnt", "John 3:16", "book=john&chapter=3&verse=16", "john|3|16");
        row("rv1909", "Jonah 1:17", "book=jonah&chapter=1&verse=17", "jonah|2|1");
        // Chapter 40 starts later in this translation, so the common verse 6 is its verse 1.
        row("rv1909", "Job 40:6", "book=job&chapter=40&verse=6", "job|40|1");
        for (const char *latin : {"vulgate", "vulgj", "vulgs", "vulgch", "vulgcc", "drc", "brenton", "swete"}) {
            row(latin, "Psalm 23:1", "book=psalms&chapter=23&verse=1", "psalms|22|1");
            // Two shifts at once: the psalm number drops by one, from 51 to 50, and the title
            // moves verse 1 to 3.
            row(latin, "Psalm 51:1", "book=psalms&chapter=51&verse=1", "psalms|50|3");
            row(latin, "its own Psalm 22:1", "book=psalms&chapter=22&verse=1&translation=X", "psalms|22|1");
        }
        // The common numbering is that of "kjv" and "web", so these places come back unchanged,
        // and a whole chapter gains no verse.
        row("kjv", "Psalm 51:1", "book=psalms&chapter=51&verse=1", "psalms|51|1");
        row("web", "Malachi 4", "book=malachi&chapter=4", "malachi|4|");
    }

    void aPlaceAnotherTextNamesOpensWhereTheTranslationHoldsIt()
    {
        QFETCH(QString, translation);
        QFETCH(QString, query);
        QFETCH(QString, routeKey);
        QString route = query;
        route.replace(QStringLiteral("translation=X"), QStringLiteral("translation=") + translation);
        // In rows without X the translation comes from the store through the context, not from the
        // query.
        QCOMPARE(readRoute(route, {.storeTranslationId = translation}).routeKey, routeKey);
    }

    void aNewLocationClosesWordStudyOnlyWhenItMoves()
    {
        BibleRouteContext context = kjvContext();
        const BibleRouteReading first = readRoute("book=john&chapter=3&verse=16&flash=1", context);
        // With no previous key there is nothing to have moved from, so a first reading is not a
        // change.
        QVERIFY(!first.routeChanged);
        QCOMPARE(first.flashToken, std::optional<QString>("1"));
        context.previousRouteKey = first.routeKey;
        // The flash value is not part of the route key: a new one repeats the flash without
        // counting as a move.
        QVERIFY(!readRoute("book=john&chapter=3&verse=16&flash=2", context).routeChanged);
        // The context still holds the key of verse 16, so verse 17 is a move.
        QVERIFY(readRoute("book=john&chapter=3&verse=17", context).routeChanged);
        QVERIFY(!readRoute("book=john&chapter=3&verse=17", context).flashToken);
    }

    // The drawer key joins the route key and the tab, so a new verse or a new tab is a new
    // request, while the same pair repeated is not.
    void aDrawerRequestIsHonouredOncePerVerseAndTab()
    {
        BibleRouteContext context = kjvContext();
        struct Step {
            QString query;
            bool opens;
        };
        // The order matters: each step is read against the keys left by the one before it.
        const QList<Step> steps{
            {"book=john&chapter=3&drawer=open", false}, // never without a verse
            {"book=john&chapter=3&verse=16&drawer=open&tab=commentaries", true},
            {"book=john&chapter=3&verse=16&drawer=open&tab=commentaries&flash=4", false}, // a rebuild
            {"book=john&chapter=3&verse=16&drawer=open&tab=notes", true},
            {"book=john&chapter=3&verse=16&drawer=closed&tab=hymns", false},
            {"book=john&chapter=3&verse=17&drawer=open", true},
            {"book=john&chapter=3&verse=17&drawer=open", false},
        };
        for (const Step &step : steps) {
            const BibleRouteReading reading = readRoute(step.query, context);
            QVERIFY2(reading.openDrawer == step.opens, qPrintable(step.query));
            // In the steps that open the drawer, a tab is the last item of the query when there is
            // one. Verse 17 gives none, so the reading's tab must be empty.
            if (reading.openDrawer)
                QCOMPARE(reading.drawerTab, decodeQuery(step.query).last().first == "tab"
                                                ? std::optional(decodeQuery(step.query).last().second)
                                                : std::nullopt);
            context.previousRouteKey = reading.routeKey;
            context.previousDrawerKey = reading.drawerKey;
        }
        // The last bar is followed by nothing because the request for verse 17 names no tab.
        QCOMPARE(context.previousDrawerKey, std::optional<QString>("john|3|17|"));
    }

    void theTranslationSwitchMayMoveTheChapter()
    {
        BibleRouteContext context = kjvContext();
        QString seenTranslation;
        // Stands for a switch from the store's "kjv" to the "web" of the query. The chapter it
        // returns is one higher, so that its answer can be told from the query's.
        context.anchorAcrossTranslationSwitch = [&seenTranslation](const QString &, int chapter, const QueryItems &,
                                                                   std::optional<int>, const QString &translation) {
            seenTranslation = translation;
            return BibleRouteAnchor{.chapter = chapter + 1, .verse = std::nullopt};
        };
        const BibleRouteReading reading = readRoute("translation=web&book=psalms&chapter=9&verse=3", context);
        // The callback is given the translation being opened, not the one in the store.
        QCOMPARE(seenTranslation, QStringLiteral("web"));
        // The callback's answer replaces the query's place: chapter 9 becomes 10, and verse 3 is
        // dropped because the anchor has none.
        QCOMPARE(reading.routeKey, QStringLiteral("psalms|10|"));
        QVERIFY(!reading.verse);
    }
};

class BibleChapterContentTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this once before the tests, as the placement rows read the "kjv" index.
    void initTestCase() { test::runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"))); }

    void theChapterIsPlacedInTheTranslation_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("placedBook");
        QTest::addColumn<int>("placedChapter");
        QTest::addColumn<bool>("missing");
        QTest::newRow("in range") << "john" << 3 << "john" << 3 << false;
        // Chapters are held to the book's range: 0 becomes 1, 51 in Genesis becomes 50, and 7 in
        // Jude, which has one chapter, becomes 1.
        QTest::newRow("chapter 0") << "genesis" << 0 << "genesis" << 1 << false;
        QTest::newRow("past the last") << "genesis" << 51 << "genesis" << 50 << false;
        QTest::newRow("last chapter") << "genesis" << 50 << "genesis" << 50 << false;
        QTest::newRow("single chapter book") << "jude" << 7 << "jude" << 1 << false;
        QTest::newRow("not in this canon") << "tobit" << 1 << "genesis" << 1 << true;
        // A book outside the canon gives way to the first book, but the requested chapter is kept:
        // Tobit 3 opens Genesis 3.
        QTest::newRow("the first book takes the chapter") << "tobit" << 3 << "genesis" << 3 << true;
        QTest::newRow("empty id") << "" << 2 << "genesis" << 2 << true;
    }
    void theChapterIsPlacedInTheTranslation()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(QString, placedBook);
        QFETCH(int, placedChapter);
        QFETCH(bool, missing);
        const auto placed = placeChapter(BibleJsonService::instance().getBibleIndex("kjv"), book, chapter);
        QVERIFY(placed);
        QCOMPARE(placed->book.id, placedBook);
        QCOMPARE(placed->chapter, placedChapter);
        QCOMPARE(placed->bookMissing, missing);
        // The flag has to agree with the service's own answer about the same book.
        QCOMPARE(placed->bookMissing, !BibleJsonService::instance().translationHasBook(book, "kjv"));
    }

    // With no books there is no first book to fall back on, so the result is empty.
    void anEmptyIndexPlacesNothing() { QVERIFY(!placeChapter(BibleIndex{.id = "none", .books = {}}, "john", 1)); }

    void progressIsSavedOnlyWhenItsKeyChanges()
    {
        QStringList saves;
        bool failing = false;
        ReadingProgressRecorder recorder([&](const QString &book, int chapter, const QString &translation,
                                             std::optional<int> verse) {
            // Throws before the key is added, so a failed save leaves no trace in the list.
            if (failing)
                throw PreferenceError("disk full");
            saves << readingProgressKey(translation, book, chapter, verse);
        });
        QVERIFY(recorder.record("kjv", "john", 3, std::nullopt, 16));
        // The key equals the last one saved, so the save function is not called again.
        QVERIFY(!recorder.record("kjv", "john", 3, std::nullopt, 16));
        // Losing the verse changes the key from kjv:john:3:16 to kjv:john:3:0, and that counts as
        // new.
        QVERIFY(recorder.record("kjv", "john", 3, std::nullopt, std::nullopt));
        // Continuous reading shows chapter 4 at the top: no target verse counts.
        QVERIFY(recorder.record("kjv", "john", 3, 4, 16));
        // Verse 17 is ignored as 16 was, so the key is still kjv:john:4:0 and nothing is saved.
        QVERIFY(!recorder.record("kjv", "john", 3, 4, 17));
        failing = true;
        // The error does not reach the caller; record answers false. The key is not remembered as
        // saved, so the same call goes through once saving works again.
        QVERIFY(!recorder.record("web", "john", 3, 4, std::nullopt));
        failing = false;
        QVERIFY(recorder.record("web", "john", 3, 4, std::nullopt));
        QCOMPARE(saves, (QStringList{"kjv:john:3:16", "kjv:john:3:0", "kjv:john:4:0", "web:john:4:0"}));
        // The last key is the one that was saved on the second try.
        QCOMPARE(recorder.lastKey(), std::optional<QString>("web:john:4:0"));
    }
};

LECTORIO_TEST(BibleRouteQueryTest)
LECTORIO_TEST(BibleChapterContentTest)
#include "bible_route_query_test.moc"
