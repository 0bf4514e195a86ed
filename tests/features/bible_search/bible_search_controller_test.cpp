/*
 * Drives BibleSearchController against fakes, checking its status, hits, counts and paging for
 * translations searched in a local index and for those searched online. Each test builds a
 * SearchRig, whose shared state holds the indexes and scripted pages going in and records the
 * loads and searches coming out, then acts on a controller made from it. Debounce time passes when
 * a test advances the rig's timers, while answers come through the real event loop, so the tests
 * wait for them with the QTRY macros. Indexes, page scripts and delays have to be set before the
 * call that is to use them.
 */
#include "features/bible_search/application/bible_search_controller.h"
#include "features/bible_search/fake_search_environment.h"
#include "features/bible_search/search_hostile_queries.h"
#include "features/bible_search/search_index_fixtures.h"
#include "services/bible/bible_json_service.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// 25 Old and 15 New Testament verses with "grace" and "peace"; every fifth
// holds them as the phrase "grace peace".
BibleSearchIndexPtr graceIndex(const QString &id)
{
    // Genesis gets phrase verses at 5, 10, 15, 20 and 25 and John at 5, 10 and 15, so 8 of the 40
    // matching verses hold the phrase. The other wordings hold both words, but never "grace"
    // directly before "peace".
    QList<FixtureVerse> genesis;
    QList<FixtureVerse> john;
    for (int i = 1; i <= 25; ++i)
        genesis.append({1, i, i % 5 == 0 ? "grace peace be multiplied" : "peace and grace found"});
    // A 41st verse without either word, so that the number of verses searched (41) differs from
    // the number found (40).
    genesis.append({2, 1, "no such word here"});
    for (int i = 1; i <= 15; ++i)
        john.append({1, i, i % 5 == 0 ? "grace peace from God" : "full of grace and peace"});
    return std::make_shared<BibleSearchIndex>(buildBibleSearchIndex(
        fixtureInput(id, {{"genesis", "OT", fixtureBookJson(genesis)}, {"john", "NT", fixtureBookJson(john)}})));
}

// `total` is what the service claims to have and need not agree with the verses handed over. Text
// and verse number follow the offset: offset 15 starts with "grace 15" as verse 16, so a repeated
// or skipped page shows in the hits.
ApiBibleSearchPage onlinePage(int total, int offset, int verses)
{
    ApiBibleSearchPage page{.total = total};
    for (int i = 0; i < verses; ++i)
        page.verses.append({"romans", 1, QStringLiteral("grace %1").arg(offset + i), offset + i + 1});
    return page;
}

// A controller over the grace fixture that has searched `text` locally.
std::unique_ptr<BibleSearchController> searched(SearchRig &rig, const QString &text)
{
    // Without this index the search would end in an error, as missingIndexIsAnError shows.
    rig.state->indexes.insert("fx", graceIndex("fx"));
    auto search = rig.controller("fx");
    search->submit(text);
    // A timeout only warns and the controller is still returned, so callers check for `ready`
    // before they dereference any optional result. QCOMPARE cannot do this here: its bare return
    // on failure does not compile in a function that returns a value.
    if (!QTest::qWaitFor([&] { return search->status() == BibleSearchStatus::ready; }, 5000))
        qWarning() << "the search of" << text << "did not end";
    return search;
}

// True once neither a first nor a further page is on its way. Idle, a shown reference and failures
// count as settled too.
bool settled(const BibleSearchController &controller)
{
    return controller.status() != BibleSearchStatus::loading && !controller.loadingMore();
}

} // namespace

class BibleSearchControllerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, and runToEnd waits until the load is over.
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData("kjv")); }

    // The wait depends on where the search runs: 150 ms for a local index, 450 ms for an online
    // translation. The test checks both to the millisecond.
    void typingRunsOnceAfterTheDebounce_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("debounce");
        QTest::newRow("local") << "fx" << 150;
        QTest::newRow("online") << "nkjv" << 450;
    }

    void typingRunsOnceAfterTheDebounce()
    {
        QFETCH(QString, translation);
        QFETCH(int, debounce);
        SearchRig rig;
        rig.state->indexes.insert("fx", graceIndex("fx"));
        auto search = rig.controller(translation);
        // The keys come 50 ms apart, less than either debounce, so each one has to restart the
        // wait. If it did not, the local row would already run in the middle of the typing.
        for (const char *typed : {"g", "gr", "gra", "grac", "grace"}) {
            search->setQuery(typed);
            rig.timers->advance(50ms);
        }
        // The loop has already let 50 ms pass since the last key. For the local row 50 + 99 makes
        // 149 ms, one short of the limit, and the next single millisecond reaches 150.
        rig.timers->advance(std::chrono::milliseconds(debounce - 51));
        QCOMPARE(rig.state->references, 0);
        rig.timers->advance(1ms);
        QCOMPARE(rig.state->references, 1);
        QCOMPARE(search->query().key(), QStringLiteral("grace"));
        // Another second shows that none of the earlier keys left a run of its own behind.
        rig.timers->advance(1000ms);
        QCOMPARE(rig.state->references, 1);
    }

    void submitAndClearingRunAtOnce()
    {
        SearchRig rig;
        rig.state->indexes.insert("fx", graceIndex("fx"));
        auto search = rig.controller("fx");
        // Leaves a debounced run waiting. The submit after it has to run its own text at once,
        // without the timers moving.
        search->setQuery("gra");
        search->submit("grace");
        QCOMPARE(rig.state->references, 1);
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        // 25 + 1 + 15 verses: the one that matches nothing is counted as searched as well.
        QCOMPARE(search->versesSearched(), 41);
        QTRY_VERIFY(search->counts().first().second.state != BibleSearchCountState::loading);
        rig.timers->advance(10ms);
        QCOMPARE(rig.state->references, 1);

        // Blanks alone count as an empty query and take effect without the debounce, so the status
        // is checked with no time advanced.
        search->setQuery("  ");
        QCOMPARE(search->status(), BibleSearchStatus::idle);
        QCOMPARE(search->hits(), QList<BibleSearchHit>{});
        QCOMPARE(search->versesSearched(), std::nullopt);
        // No translation may go on showing a number that belongs to the cleared query.
        for (const auto &[id, count] : search->counts())
            QVERIFY2(count.state != BibleSearchCountState::known, qPrintable(id));
    }

    void referenceIsOnlyShown()
    {
        SearchRig rig;
        rig.state->indexes.insert("fx", graceIndex("fx"));
        auto search = rig.controller("fx");
        // Opening the controller already starts loads. They have to be over before the list is
        // copied, or a late one would look as if the reference had caused it.
        QTRY_VERIFY(rig.state->allAnswered());
        const QStringList loadedAtOpen = rig.state->loads;
        QCOMPARE(loadedAtOpen.value(0), QStringLiteral("fx"));
        const auto before = search->counts();
        search->submit("John 3:16");
        QCOMPARE(search->status(), BibleSearchStatus::referenceOnly);
        QCOMPARE(search->reference()->label(), QStringLiteral("John 3:16"));
        // Gives a load that was merely queued the chance to show up before the lists are compared.
        drainQueuedWork();
        QCOMPARE(rig.state->loads, loadedAtOpen);
        QCOMPARE(search->counts(), before);
        // The total is absent, not zero: no word search took place.
        QCOMPARE(search->total(), std::nullopt);

        // A whole book is both searched and kept.
        search->submit("Genesis");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        QVERIFY(search->reference()->wholeBook);

        // A chapter its book lacks is named, not searched as words.
        search->submit("Gen 99:99");
        QCOMPARE(search->status(), BibleSearchStatus::referenceOnly);
        // The reference stays empty and only missingChapter is set, so the two outcomes that share
        // `referenceOnly` can be told apart.
        QCOMPARE(search->reference(), std::nullopt);
        QVERIFY(search->missingChapter());
        QCOMPARE(search->missingChapter()->title(), QStringLiteral("Genesis has no chapter 99"));
        QCOMPARE(search->total(), std::nullopt);
        search->submit("grace");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        QCOMPARE(search->missingChapter(), std::nullopt);
    }

    void localResultsComeFifteenAtATime()
    {
        SearchRig rig;
        auto search = searched(rig, "grace peace");
        QCOMPARE(search->status(), BibleSearchStatus::ready);
        QCOMPARE(search->total(), 40);
        // Further local pages are there as soon as loadMore returns, so the sizes are read without
        // waiting. 40 hits give 15, 30 and then a last step of 10.
        QList<qsizetype> sizes{search->hits().size()};
        while (search->hasMore()) {
            search->loadMore();
            sizes.append(search->hits().size());
        }
        QCOMPARE(sizes, (QList<qsizetype>{15, 30, 40}));
        // Hits keep the order of the index, so John's verses come after those of Genesis.
        QCOMPARE(search->hits().last().bookId, QStringLiteral("john"));
        QCOMPARE(search->phraseCount(), 8);
        // The fifth hit is Genesis 1:5, the first verse of the fixture with the phrase.
        QVERIFY(search->hits().at(4).isPhrase);
    }

    void filtersRestartTheList()
    {
        SearchRig rig;
        auto search = searched(rig, "grace peace");
        QCOMPARE(search->status(), BibleSearchStatus::ready);
        QCOMPARE(search->total(), 40);
        QCOMPARE(search->scopeCounts()->at(BibleSearchScope::newTestament), 15);

        search->toggleBook("john");
        QCOMPARE(search->total(), 15);
        // The list per book ignores the chosen book: Genesis still shows its 25 while the hits are
        // narrowed to John.
        QCOMPARE(search->perBook()->at(0), (BibleSearchController::BookCount{"genesis", "Genesis", 25}));
        // John holds the phrase in verses 5, 10 and 15, so 15 hits become 3.
        search->togglePhraseOnly();
        QCOMPARE(search->total(), 3);
        QCOMPARE(search->book(), QStringLiteral("john"));

        // John lies outside the new scope, so the choice of book is dropped. The phrase filter
        // stays on, which leaves the 5 phrase verses of Genesis.
        search->setScope(BibleSearchScope::oldTestament);
        QCOMPARE(search->book(), std::nullopt);
        QCOMPARE(search->total(), 5);
        // Scope counts follow the phrase filter but not the chosen scope: 5 + 3 for the whole
        // Bible.
        QCOMPARE(search->scopeCounts()->at(BibleSearchScope::all), 8);

        // A book the filters leave empty is dropped.
        search->toggleBook("john");
        QCOMPARE(search->book(), std::nullopt);
        QCOMPARE(search->total(), 5);
        QCOMPARE(search->status(), BibleSearchStatus::ready);
        // All of these filters worked on the hits already found; the query itself ran once.
        QCOMPARE(rig.state->references, 1);
    }

    void quotedQueryIgnoresThePhraseFilter()
    {
        SearchRig rig;
        auto search = searched(rig, "\"grace peace\"");
        QCOMPARE(search->status(), BibleSearchStatus::ready);
        QCOMPARE(search->total(), 8);
        // The quoted query already finds only the 8 phrase verses, so the filter has nothing left
        // to remove.
        search->togglePhraseOnly();
        QCOMPARE(search->total(), 8);
    }

    void onlinePagesByFifteen()
    {
        SearchRig rig;
        // The service has 40 verses, so offsets 0, 15 and 30 give pages of 15, 15 and 10.
        rig.state->page = [](int offset, const QString &) {
            return std::optional<ApiBibleSearchPage>(onlinePage(40, offset, std::min(15, 40 - offset)));
        };
        auto search = rig.controller("nkjv");
        search->submit("Grace");
        QCOMPARE(search->status(), BibleSearchStatus::loading);
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        while (search->hasMore()) {
            search->loadMore();
            // An online page arrives later, so it has to be in before hasMore is asked again.
            QTRY_VERIFY(!search->loadingMore());
        }
        QCOMPARE(search->hits().size(), 40);
        // The offset moves on by a full page each time, not by the verses received: three pages
        // make 45 although the last held 10.
        QCOMPARE(search->onlineOffset(), 45);
        QCOMPARE(search->hits().first(), (BibleSearchHit{"romans", "Book romans", 1, 1, "grace 0", false}));
        QList<int> offsets;
        for (const OnlineCall &call : rig.state->searches) {
            offsets.append(call.offset);
            // A single word goes out in lower case with a star after it. The two words of the next
            // test are sent without one.
            QCOMPARE(call.text, QStringLiteral("grace*"));
            QCOMPARE(call.bibleId, QStringLiteral("63097d2a0a2f7db3-01"));
        }
        QCOMPARE(offsets, (QList<int>{0, 15, 30}));
    }

    void onlineRangeFollowsScopeAndBook()
    {
        SearchRig rig;
        rig.state->page = [](int offset, const QString &) { return std::optional<ApiBibleSearchPage>(onlinePage(3, offset, 3)); };
        auto search = rig.controller("csb");
        search->submit("grace peace");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        // Online, a new scope or book is a new request with a range, not a filter over the hits at
        // hand. The waits on the number of searches keep the recorded calls in step with the
        // changes.
        search->setScope(BibleSearchScope::newTestament);
        QTRY_COMPARE(rig.state->searches.size(), 2);
        search->toggleBook("1-john");
        QTRY_COMPARE(rig.state->searches.size(), 3);
        QCOMPARE(rig.state->searches[0].range, std::nullopt);
        QCOMPARE(rig.state->searches[1].range, QStringLiteral("MAT-REV"));
        // A chosen book takes the place of the scope's range and is not added to it.
        QCOMPARE(rig.state->searches[2].range, QStringLiteral("1JN"));
        QCOMPARE(rig.state->searches[2].text, QStringLiteral("grace peace"));
    }

    void emptyPageEndsPaging()
    {
        SearchRig rig;
        rig.state->page = [](int offset, const QString &) {
            // The service claims 100 verses but has nothing after the first 15.
            return std::optional<ApiBibleSearchPage>(onlinePage(100, offset, offset == 0 ? 15 : 0));
        };
        auto search = rig.controller("nkjv");
        search->submit("grace");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        QVERIFY(search->hasMore());
        search->loadMore();
        QTRY_VERIFY(!search->loadingMore());
        // The total stays at the claimed 100, so comparing it with the 15 hits would offer more
        // forever. The empty page itself has to end the paging.
        QVERIFY(search->onlineExhausted());
        QVERIFY(!search->hasMore());
        QCOMPARE(search->total(), 100);
    }

    void failedLaterPageKeepsResultsAndAsksAgain()
    {
        SearchRig rig;
        // Shared with the page script, so that the test can switch the failure on and off after
        // the script is installed.
        auto fail = std::make_shared<bool>(false);
        rig.state->page = [fail](int offset, const QString &) {
            return *fail ? std::nullopt : std::optional<ApiBibleSearchPage>(onlinePage(40, offset, 15));
        };
        auto search = rig.controller("nkjv");
        search->submit("grace");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        *fail = true;
        search->loadMore();
        QVERIFY(search->loadingMore());
        // A failed further page is reported by this flag alone: the status stays `ready` and the
        // first 15 hits remain.
        QTRY_VERIFY(search->loadMoreFailed());
        QCOMPARE(search->hits().size(), 15);
        QCOMPARE(search->status(), BibleSearchStatus::ready);
        *fail = false;
        search->loadMore();
        QTRY_COMPARE(search->hits().size(), 30);
        QVERIFY(!search->loadMoreFailed());
        // Both the failed and the repeated call ask from 15. Had the failure moved the offset,
        // verses 16 to 30 would be missing.
        QCOMPARE(rig.state->searches[1].offset, 15);
        QCOMPARE(rig.state->searches[2].offset, 15);
    }

    void firstPageFailureTellsOfflineFromError()
    {
        SearchRig rig;
        auto search = rig.controller("nkjv");
        search->submit("grace");
        // No page script is set, so the request fails while the rig is online, which counts as an
        // error.
        QTRY_COMPARE(search->status(), BibleSearchStatus::error);
        // The delay keeps the answer out long enough to go offline after the request has left.
        // Whether the failure means offline is thus decided when it arrives.
        rig.state->pageDelays = {30};
        search->retry();
        rig.state->online = false;
        QTRY_COMPARE(search->status(), BibleSearchStatus::offline);
        const auto asked = rig.state->searches.size();
        // Already offline, the retry ends at once and sends no request.
        search->retry();
        QCOMPARE(search->status(), BibleSearchStatus::offline);
        QCOMPARE(rig.state->searches.size(), asked);
        rig.state->online = true;
        // A single letter is too short to search, so it leads back to idle without a request even
        // though the rig is online again.
        search->submit("g");
        QCOMPARE(search->status(), BibleSearchStatus::idle);
        QCOMPARE(rig.state->searches.size(), asked);
    }

    void staleAnswerIsDropped()
    {
        SearchRig rig;
        // The page returns the query as its verse text, so a hit shows which request it answers.
        rig.state->page = [](int, const QString &text) {
            ApiBibleSearchPage page{.total = 1};
            page.verses.append({"john", 1, text, 1});
            return std::optional<ApiBibleSearchPage>(page);
        };
        // The first request takes 80 ms and the second none, so the answers come back in the
        // opposite order.
        rig.state->pageDelays = {80, 0};
        auto search = rig.controller("nkjv");
        search->submit("grace truth");
        search->submit("mercy truth");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        // The stale page has come back too, and was dropped.
        QTRY_VERIFY_WITH_TIMEOUT(rig.state->allAnswered(), 30000);
        drainQueuedWork();
        QCOMPARE(search->hits().size(), 1);
        QCOMPARE(search->hits().first().text, QStringLiteral("mercy truth"));
    }

    void switchingTranslationKeepsOnlyTheScope()
    {
        SearchRig rig;
        rig.state->indexes.insert("fx", graceIndex("fx"));
        // Both translations hold the same verses, so a different total after the switch can only
        // come from the filters.
        rig.state->indexes.insert("fy", graceIndex("fy"));
        auto search = rig.controller("fx");
        search->submit("grace peace");
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        search->setScope(BibleSearchScope::newTestament);
        search->toggleBook("john");
        search->togglePhraseOnly();
        // Ids are accepted in any case and kept in lower case.
        search->setTranslation("FY");
        QCOMPARE(search->translationId(), QStringLiteral("fy"));
        QCOMPARE(search->book(), std::nullopt);
        QVERIFY(!search->phraseOnly());
        QCOMPARE(search->scope(), BibleSearchScope::newTestament);
        // The query survives the switch and runs again by itself, with no new submit.
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
        // All 15 verses of John: the scope still applies, while the phrase filter, which would
        // leave 3, is gone.
        QCOMPARE(search->total(), 15);
        QCOMPARE(search->index()->translationId(), QStringLiteral("fy"));
    }

    void missingIndexIsAnError()
    {
        SearchRig rig;
        auto search = rig.controller("fx");
        search->submit("grace");
        QTRY_COMPARE(search->status(), BibleSearchStatus::error);
        rig.state->indexes.insert("fx", graceIndex("fx"));
        // The failed load must not be remembered, or the index added in the meantime would never
        // be found.
        search->retry();
        QTRY_COMPARE(search->status(), BibleSearchStatus::ready);
    }

    void nothingIsSaidAfterDispose()
    {
        SearchRig rig;
        rig.state->page = [](int offset, const QString &) { return std::optional<ApiBibleSearchPage>(onlinePage(40, offset, 15)); };
        rig.state->pageDelays = {30};
        auto search = rig.controller("nkjv");
        QSignalSpy changes(search.get(), &BibleSearchController::changed);
        search->submit("grace");
        // The submit may already have signalled, so the count is taken here. The setQuery that
        // follows only starts the debounce and has to stay silent too.
        const auto said = changes.size();
        search->setQuery("grace abounding");
        search->dispose();
        QTRY_VERIFY_WITH_TIMEOUT(rig.state->allAnswered(), 30000);
        drainQueuedWork();
        // Longer than the online debounce of 450 ms, so a timer that outlived dispose would fire
        // here.
        rig.timers->advance(1000ms);
        QCOMPARE(changes.size(), said);
        QCOMPARE(rig.timers->pending(), std::size_t(0));
    }

    void lateAnswerAfterDestructionTouchesNothing()
    {
        SearchRig rig;
        rig.state->indexes.insert("fx", graceIndex("fx"));
        rig.state->page = [](int offset, const QString &) { return std::optional<ApiBibleSearchPage>(onlinePage(40, offset, 15)); };
        // Keeps the page on its way until the block below has destroyed its controller.
        rig.state->pageDelays = {30};
        {
            auto online = rig.controller("nkjv");
            online->submit("grace");
            auto local = rig.controller("fx");
            local->submit("grace");
        }
        // The page, the index and the counts arrive after both are gone.
        QTRY_VERIFY_WITH_TIMEOUT(rig.state->allAnswered(), 30000);
        drainQueuedWork();
        rig.timers->advance(2000ms);
        // Only the first submit reached the service; no timer or late answer started another
        // search.
        QCOMPARE(rig.state->searches.size(), 1);
    }

    void hostileQueriesEndInAState()
    {
        SearchRig rig;
        rig.state->indexes.insert("fx", graceIndex("fx"));
        rig.state->page = [](int offset, const QString &) { return std::optional<ApiBibleSearchPage>(onlinePage(2, offset, 2)); };
        for (const char *translation : {"fx", "nkjv"}) {
            auto search = rig.controller(translation);
            for (const HostileQuery &hostile : hostileSearchQueries()) {
                search->setQuery(hostile.text);
                // 500 ms is past both debounces, 150 and 450, so the query has run for either
                // translation.
                rig.timers->advance(500ms);
                QTRY_VERIFY2(settled(*search), hostile.name);
                // Odd input may end as idle, as a reference or as a search with or without hits,
                // but not as a failure.
                QVERIFY2(search->status() != BibleSearchStatus::error, hostile.name);
                QVERIFY(search->hits().size() <= BibleSearchController::kPageSize);
                rig.timers->advance(1000ms);
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.state->allAnswered(), 30000);
    }
};

// The class is defined in a .cpp file, so its moc output has to be included below; without it the
// meta-object that Q_OBJECT declares would be missing at link time.
LECTORIO_TEST(BibleSearchControllerTest)
#include "bible_search_controller_test.moc"
