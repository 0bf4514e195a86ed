/*
 * Checks how a search in one Bible text is compared with the others: the count chips for each
 * translation and the verses that only another wording finds. A rig supplies indexes, online
 * answers and a clock that moves only when told, so delays are stepped through exactly. Most tests
 * put in small indexes, build a controller, submit a query and read the chips as one line of text.
 * Index loads finish through the event loop and are therefore polled, while online counts also
 * need the clock to be advanced. The last test repeats the comparison on the real KJV and WEB
 * texts.
 */
#include "features/bible_search/application/bible_search_controller.h"
#include "features/bible_search/fake_search_environment.h"
#include "features/bible_search/search_index_fixtures.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/translation_availability.h"
#include "support/run_task.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Every index built here also has John 3:16 with "loved", which a search for "love" finds.
// Expected counts are therefore one higher than the Genesis verses suggest: four matching verses
// give 5.
BibleSearchIndexPtr genesisIndex(const QString &id, const QList<FixtureVerse> &verses)
{
    return std::make_shared<BibleSearchIndex>(
        buildBibleSearchIndex(fixtureInput(id, {{"genesis", "OT", fixtureBookJson(verses)}, {"john", "NT", fixtureBookJson({{3, 16, "God so loved the world"}})}})));
}

// Verses 1..n; those up to `matching` hold the word "love", the rest "charity".
QList<FixtureVerse> loveVerses(int n, int matching)
{
    QList<FixtureVerse> verses;
    // A chapter holds 900 verses: number 900 is 1:900 and number 901 is 2:1. The number is also
    // part of the text, so each verse can be recognised by its wording.
    for (int i = 1; i <= n; ++i)
        verses.append({1 + (i - 1) / 900, 1 + (i - 1) % 900, QStringLiteral("%1 %2").arg(i <= matching ? "love" : "charity").arg(i)});
    return verses;
}

// Puts the chips in their own order into one line, such as "kjv=5 nasb=… web=-": a number when
// known, an ellipsis while loading, and a dash for every other state.
QString countsText(const BibleSearchController::Counts &counts)
{
    QStringList out;
    for (const auto &[id, count] : counts)
        out.append(id + QLatin1Char('=')
                   + (count.state == BibleSearchCountState::known   ? QString::number(count.count)
                      : count.state == BibleSearchCountState::loading ? QStringLiteral("…")
                                                                     : QStringLiteral("-")));
    return out.join(QLatin1Char(' '));
}

// Ends only when the controller reports no further results, so each loadMore has to make progress
// before it returns.
void loadAll(BibleSearchController &search)
{
    while (search.hasMore())
        search.loadMore();
}

} // namespace

class BibleSearchCompareTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData("kjv")); }

    void initialChips_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<QString>("chips");
        // The chips are a fixed six, and a current text outside them goes in front, as "asv" does
        // to make seven. Being not downloaded turns only that current text to a dash, being
        // offline only the two counted online. An id that is not known adds no chip.
        QTest::newRow("one of the six") << "kjv" << true << true << "kjv=… nasb=… bsb=… web=… nkjv=… csb=…";
        QTest::newRow("another leads") << "asv" << true << true << "asv=… kjv=… nasb=… bsb=… web=… nkjv=… csb=…";
        QTest::newRow("not downloaded") << "asv" << true << false << "asv=- kjv=… nasb=… bsb=… web=… nkjv=… csb=…";
        QTest::newRow("offline") << "nkjv" << false << true << "kjv=… nasb=… bsb=… web=… nkjv=- csb=-";
        QTest::newRow("unknown id left out") << "zzz" << true << true << "kjv=… nasb=… bsb=… web=… nkjv=… csb=…";
    }

    void initialChips()
    {
        QFETCH(QString, current);
        QFETCH(bool, online);
        QFETCH(bool, downloaded);
        QFETCH(QString, chips);
        SearchRig rig;
        rig.state->online = online;
        rig.state->downloaded = downloaded;
        // Read straight after construction: the chips exist before anything is searched.
        QCOMPARE(countsText(rig.controller(current)->counts()), chips);
    }

    // The program's chips offer only what can be read here, by the choosers'
    // rule: no streamed text without an account server or from one without it.
    void theProgramsChipsOfferOnlyWhatCanBeRead_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<bool>("streams");
        QTest::addColumn<QString>("chips");
        // The first row's template address counts as no server, while the second has a server that
        // does not stream the two texts. Both must lead to the same chips by different ways.
        QTest::newRow("no server") << QByteArray("https://YOUR_PROJECT.supabase.co") << false << "kjv=… web=…";
        QTest::newRow("a server without them") << QByteArray("http://127.0.0.1:9") << false << "kjv=… web=…";
        QTest::newRow("a server that streams them")
            << QByteArray("http://127.0.0.1:9") << true << "kjv=… web=… nkjv=… csb=…";
    }
    void theProgramsChipsOfferOnlyWhatCanBeRead()
    {
        QFETCH(QByteArray, url);
        QFETCH(bool, streams);
        QFETCH(QString, chips);
        // Stays in scope until the end, so the address holds while the environment is built and
        // the counts are read.
        ScopedEnv server("SUPABASE_URL", url);
        HostedTranslations::instance().setForTesting(
            {{QStringLiteral("nkjv"), streams}, {QStringLiteral("csb"), streams}});
        // Online, but with no text reported as downloaded, which is why the chips for the NASB and
        // BSB are missing too.
        BibleSearchEnvironment environment = makeBibleSearchEnvironment(
            BibleJsonService::instance(), [] { return true; }, [](const QString &) { return false; });
        // The timers are replaced before the environment is moved into the controller; afterwards
        // it can no longer be changed from here.
        environment.timers = std::make_shared<FakeSearchTimers>();
        BibleSearchController search(std::move(environment), QStringLiteral("kjv"));
        QCOMPARE(countsText(search.counts()), chips);
        // The instance is shared by the whole process, so the test values are taken out for
        // whatever runs next.
        HostedTranslations::instance().setForTesting({});
    }

    void localCountsAndOnlineCounts()
    {
        SearchRig rig;
        // The numbers follow from the fixtures: 4 + 1 = 5 for the KJV and 7 + 1 = 8 for the WEB,
        // the one being John 3:16. The NASB and BSB have no index and end as a dash.
        rig.state->indexes.insert("kjv", genesisIndex("kjv", loveVerses(10, 4)));
        rig.state->indexes.insert("web", genesisIndex("web", loveVerses(10, 7)));
        rig.state->onlineCounts.insert("63097d2a0a2f7db3-01", 12);
        auto search = rig.controller("kjv");
        search->submit("love");
        QTRY_COMPARE(countsText(search->counts()), QStringLiteral("kjv=5 nasb=- bsb=- web=8 nkjv=… csb=…"));
        // One millisecond short of the 800 ms pause nothing has been asked; the next one sends
        // both requests.
        rig.timers->advance(799ms);
        QCOMPARE(rig.state->counts.size(), 0);
        rig.timers->advance(1ms);
        // Both asked before either answered.
        QCOMPARE(rig.state->counts.size(), 2);
        QCOMPARE(rig.state->counts[0].text, QStringLiteral("love*"));
        // Only one of the two requests has an answer prepared, so the CSB falls back to a dash.
        QTRY_COMPARE(countsText(search->counts()), QStringLiteral("kjv=5 nasb=- bsb=- web=8 nkjv=12 csb=-"));
    }

    // Every index already in memory counts in one pass: the list is rebuilt once for them, not once each.
    void countsOfIndexesInMemoryComeTogether()
    {
        SearchRig rig;
        rig.state->online = false;
        // ready() puts an index in memory from the start, unlike the indexes map, from which it
        // must first be loaded. That leaves the NASB as the only device text that still has to be
        // asked for.
        rig.ready("kjv", genesisIndex("kjv", loveVerses(10, 4)));
        rig.ready("bsb", genesisIndex("bsb", loveVerses(10, 6)));
        rig.ready("web", genesisIndex("web", loveVerses(10, 7)));
        auto search = rig.controller("kjv");
        QStringList notified;
        // Notes the chips at each change once results are ready, so the list shows how many times
        // they were updated and in what steps.
        connect(search.get(), &BibleSearchController::changed, this, [&] {
            if (search->status() == BibleSearchStatus::ready)
                notified.append(countsText(search->counts()));
        });
        search->submit("love");
        // The check for an empty list comes before last(), which must not be called on one.
        QTRY_VERIFY(rig.state->allAnswered() && !notified.isEmpty() && !notified.last().contains(QStringLiteral("…")));
        // First the results appear with the device texts still loading, then the three in memory
        // arrive in a single step, and last the NASB's load ends without an index.
        QCOMPARE(notified, (QStringList{"kjv=… nasb=… bsb=… web=… nkjv=- csb=-", "kjv=5 nasb=… bsb=7 web=8 nkjv=- csb=-",
                                        "kjv=5 nasb=- bsb=7 web=8 nkjv=- csb=-"}));
        // Those in memory were not loaded again; the one that is not was asked for again.
        QCOMPARE(rig.state->loads.count(QStringLiteral("bsb")), 0);
        QCOMPARE(rig.state->loads.count(QStringLiteral("web")), 0);
        // Asked for once when the search opened and once more when the query was submitted.
        QCOMPARE(rig.state->loads.count(QStringLiteral("nasb")), 2);
    }

    // The counts of the other texts on the device follow the first results
    // at once: their indexes load as the search opens, before a word is typed.
    void otherTextsOnTheDeviceLoadAsTheSearchOpens()
    {
        SearchRig rig;
        rig.state->online = false;
        rig.state->indexes.insert("kjv", genesisIndex("kjv", loveVerses(10, 4)));
        rig.state->indexes.insert("web", genesisIndex("web", loveVerses(10, 7)));
        auto search = rig.controller("kjv");
        // Checked without waiting and before any query: the loads have been started by creating
        // the controller.
        QCOMPARE(rig.state->loads.count(QStringLiteral("kjv")), 1);
        QCOMPARE(rig.state->loads.count(QStringLiteral("web")), 1);
        // Lets the loads finish first, so that the query meets indexes that are already there.
        QTRY_VERIFY(rig.state->allAnswered());
        search->submit("love");
        QTRY_COMPARE(countsText(search->counts()).section(QLatin1Char(' '), 0, 0), QStringLiteral("kjv=5"));
        // Not polled: once the KJV's count is there, the WEB's must be there too.
        QVERIFY(countsText(search->counts()).contains(QStringLiteral("web=8")));
        // Ready when the words came: counted from memory, not loaded again.
        QCOMPARE(rig.state->loads.count(QStringLiteral("web")), 1);
    }

    // A query of two characters is counted on the device only. Its online chips go to a dash at
    // once, and 2000 ms, well past the 800 ms pause, still bring no request.
    void twoCharactersAskNothingOnline()
    {
        SearchRig rig;
        rig.state->indexes.insert("kjv", genesisIndex("kjv", {{1, 1, "go up"}}));
        auto search = rig.controller("kjv");
        search->submit("go");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        QTRY_VERIFY(countsText(search->counts()).endsWith(QStringLiteral("nkjv=- csb=-")));
        rig.timers->advance(2000ms);
        QCOMPARE(rig.state->counts.size(), 0);
    }

    void typingOnCancelsPendingCounts()
    {
        SearchRig rig;
        rig.state->indexes.insert("kjv", genesisIndex("kjv", loveVerses(3, 3)));
        auto search = rig.controller("kjv");
        search->submit("love");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        // 500 of the 800 ms are used up when the query changes. Had the first countdown gone on,
        // it would have fired 300 ms later.
        rig.timers->advance(500ms);
        search->setQuery("loved");
        // Lets the typed query run; the key below confirms that the ready status belongs to
        // "loved" and not to the earlier search.
        rig.timers->advance(150ms);
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        QCOMPARE(search->query().key(), QStringLiteral("loved"));
        // The pause starts anew with the new results: after 700 ms there is still nothing, and 100
        // more make up the 800.
        rig.timers->advance(700ms);
        QCOMPARE(rig.state->counts.size(), 0);
        rig.timers->advance(100ms);
        QCOMPARE(rig.state->counts.size(), 2);
        // The online text is not the word as typed: "loved" asks for "love*", just as "love" does.
        QCOMPARE(rig.state->counts[1].text, QStringLiteral("love*"));
    }

    void ownCountIgnoresFilters()
    {
        SearchRig rig;
        rig.state->indexes.insert("kjv", genesisIndex("kjv", {{1, 1, "grace peace"}, {1, 2, "peace and grace"}}));
        auto search = rig.controller("kjv");
        search->submit("grace peace");
        // Both verses hold both words, in either order, so two match until the filters come.
        QTRY_VERIFY(countsText(search->counts()).startsWith(QStringLiteral("kjv=2 ")));
        search->setScope(BibleSearchScope::newTestament);
        search->togglePhraseOnly();
        // Genesis is outside the New Testament, so the filtered total falls to 0 while the chip
        // keeps the unfiltered 2.
        QCOMPARE(search->total(), 0);
        QVERIFY(countsText(search->counts()).startsWith(QStringLiteral("kjv=2 ")));
    }

    void alsoMatchesInTheCurrentWording()
    {
        SearchRig rig;
        rig.state->indexes.insert("kjv", genesisIndex("kjv", {{1, 1, "love one another"}, {1, 2, "charity suffereth long"}}));
        // Of the verses found here, 1:1 is also found in the KJV and 1:3 does not exist there,
        // which leaves 1:2 as the only one to offer.
        rig.ready("web", genesisIndex("web", {{1, 1, "love one another"}, {1, 2, "love is patient"}, {1, 3, "love only here"}}));
        rig.ready("bsb", genesisIndex("bsb", {{1, 2, "love is patient and kind"}}));
        auto search = rig.controller("kjv");
        search->submit("love");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        QTRY_COMPARE(search->alsoMatches().size(), 1);
        const BibleSearchAlsoMatch match = search->alsoMatches().first();
        // The verse is shown in the KJV's wording, although it was found through the other texts.
        QCOMPARE(match.hit, (BibleSearchHit{"genesis", "Genesis", 1, 2, "charity suffereth long", false}));
        // The labels follow the order of the chips, BSB before WEB, and not the order in which the
        // indexes were made ready.
        QCOMPARE(match.labels, (QStringList{"BSB", "WEB"}));
        // Empty because the wording comes from the current text itself; a value would name the
        // text it was borrowed from.
        QCOMPARE(match.own, std::nullopt);

        // Judged by the filters of the current results.
        search->setScope(BibleSearchScope::newTestament);
        QCOMPARE(search->alsoMatches().size(), 0);
    }

    void alsoMatchesOnlyForFewLoadedResults_data()
    {
        QTest::addColumn<int>("ownHits");
        QTest::addColumn<int>("otherHits");
        QTest::addColumn<int>("whileLoading");
        QTest::addColumn<int>("whenLoaded");
        // John 3:16 adds one to the KJV's own results in each row. 31 - 1 = 30 verses differ at
        // once; 20 - 16 = 4 appear only when all 17 results are loaded. 501 + 1 = 502 is over the
        // limit, whereas 499 + 1 = 500 is still within it and gives 510 - 499 = 11.
        QTest::newRow("every one, past twenty") << 1 << 31 << 30 << 30;
        QTest::newRow("only once all are loaded") << 16 << 20 << 0 << 4;
        QTest::newRow("not over five hundred") << 501 << 510 << 0 << 0;
        QTest::newRow("five hundred") << 499 << 510 << 0 << 11;
    }

    void alsoMatchesOnlyForFewLoadedResults()
    {
        QFETCH(int, ownHits);
        QFETCH(int, otherHits);
        QFETCH(int, whileLoading);
        QFETCH(int, whenLoaded);
        SearchRig rig;
        rig.state->indexes.insert("kjv", genesisIndex("kjv", loveVerses(520, ownHits)));
        rig.ready("web", genesisIndex("web", loveVerses(520, otherHits)));
        auto search = rig.controller("kjv");
        search->submit("love");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        // An empty list would prove nothing while the WEB's count is still loading, so this waits
        // for it first.
        QTRY_VERIFY(!countsText(search->counts()).contains(QStringLiteral("web=…")));
        QCOMPARE(search->alsoMatches().size(), whileLoading);
        loadAll(*search);
        const QList<BibleSearchAlsoMatch> matches = search->alsoMatches();
        QCOMPARE(matches.size(), whenLoaded);
        for (qsizetype i = 0; i < matches.size(); ++i) {
            // The verses come in Bible order, starting after the KJV's own matches: with 16 of
            // those, the first is "charity 17".
            QCOMPARE(matches[i].hit.text, QStringLiteral("charity %1").arg(ownHits + 1 + i));
            QCOMPARE(matches[i].labels, QStringList{"WEB"});
        }
    }

    void onlineResultsGetLocalWording()
    {
        SearchRig rig;
        rig.ready("kjv", genesisIndex("kjv", {{1, 1, "love one another"}, {1, 2, "love is patient"}}));
        // The arguments are ignored, so every request gets this one page, whose total of 1 also
        // becomes the NKJV's count.
        rig.state->page = [](int, const QString &) {
            ApiBibleSearchPage page{.total = 1};
            page.verses.append({"genesis", 1, "Love one another online", 1});
            return std::optional<ApiBibleSearchPage>(page);
        };
        auto search = rig.controller("nkjv");
        search->submit("love");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        QVERIFY(!search->hasMore());
        // The KJV finds Genesis 1:1, 1:2 and John 3:16. The online page already has 1:1, so two
        // remain.
        QCOMPARE(search->alsoMatches().size(), 2);
        QCOMPARE(search->alsoMatches().at(0).hit.verse, 2);
        // An online text offers no wording of its own for these verses, so the KJV's is shown and
        // named here.
        QCOMPARE(search->alsoMatches().at(0).own, QStringLiteral("KJV"));
        QCOMPARE(search->alsoMatches().at(0).hit.text, QStringLiteral("love is patient"));
        QCOMPARE(search->alsoMatches().at(1).hit.bookId, QStringLiteral("john"));
        QVERIFY(countsText(search->counts()).contains(QStringLiteral("nkjv=1")));
    }

    // The King James results beside the imported World English Bible.
    void kjvWithTheWebIndex()
    {
        auto &cache = BibleSearchIndexCache::instance();
        // Both indexes are loaded to the end before the rig exists; the rig then hands them out
        // like its fixtures.
        const BibleSearchIndexPtr kjv = runToEnd(cache.load("kjv"));
        const BibleSearchIndexPtr web = runToEnd(cache.load("web"));
        QVERIFY(kjv && web);
        SearchRig rig;
        rig.state->indexes.insert("kjv", kjv);
        rig.ready("web", web);
        auto search = rig.controller("kjv");
        search->submit("love");
        QTRY_COMPARE_WITH_TIMEOUT(search->status(), BibleSearchStatus::ready, 20000);
        loadAll(*search);
        const QList<BibleSearchAlsoMatch> matches = search->alsoMatches();
        const BibleSearchQuery love = BibleSearchQuery::parse("love");
        const QList<int> kjvHits = kjv->scan(love).indices;
        const QList<int> webHits = web->scan(love).indices;
        // Every verse the WEB words so and the KJV otherwise, not the first twenty.
        QSet<QString> inKjv;
        for (const int position : kjvHits) {
            const BibleSearchHit hit = kjv->hitAt(position);
            inKjv.insert(QStringLiteral("%1 %2:%3").arg(hit.bookId).arg(hit.chapter).arg(hit.verse));
        }
        int wordedDifferently = 0;
        for (const int position : webHits) {
            const BibleSearchHit hit = web->hitAt(position);
            // A verse the KJV does not have is left out, since there would be no wording to show
            // for it.
            if (!inKjv.contains(QStringLiteral("%1 %2:%3").arg(hit.bookId).arg(hit.chapter).arg(hit.verse))
                && kjv->indexOf(hit.bookId, hit.chapter, hit.verse))
                ++wordedDifferently;
        }
        // Makes sure the texts differ often enough for a list cut off at twenty to be noticed.
        QVERIFY(wordedDifferently > 20);
        QCOMPARE(matches.size(), wordedDifferently);
        for (const BibleSearchAlsoMatch &match : matches) {
            QCOMPARE(match.labels, QStringList{"WEB"});
            QCOMPARE(match.own, std::nullopt);
            // Inside this loop the name stands for a position in the KJV's index and hides the set
            // of the same name above.
            const auto inKjv = kjv->indexOf(match.hit.bookId, match.hit.chapter, match.hit.verse);
            const auto inWeb = web->indexOf(match.hit.bookId, match.hit.chapter, match.hit.verse);
            QVERIFY(inKjv && inWeb);
            QCOMPARE(match.hit.text, kjv->hitAt(*inKjv).text);
            // Each offered verse must be missed by the KJV's own scan and found by the WEB's.
            QVERIFY(!kjvHits.contains(*inKjv));
            QVERIFY(webHits.contains(*inWeb));
        }
    }
};

LECTORIO_TEST(BibleSearchCompareTest)
#include "bible_search_compare_test.moc"
