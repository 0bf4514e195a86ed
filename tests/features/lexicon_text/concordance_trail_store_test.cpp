/*
 * Checks a store that holds a trail of concordance verses, a current position in it and a pager
 * that can fetch more. Starting a trail replaces everything at once, and stepping, prefetching or
 * an explicit load then asks the pager for the page after the loaded stops. The tests feed it
 * through a counting source, a page held back by a promise and a pager that throws. They follow
 * the position, the loading and exhausted states, the change signal and the texts made from them.
 */
#include "features/lexicon_text/application/concordance_trail_store.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFuture>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorofuture.h>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Only the verse number differs between stops, so it tells which stop a test has reached.
QList<ConcordanceTrailVerse> stops(int count, int firstVerse = 1)
{
    QList<ConcordanceTrailVerse> verses;
    for (int i = 0; i < count; ++i)
        verses.append({QStringLiteral("romans"), QStringLiteral("Romans"), 8, firstVerse + i, QStringLiteral("text")});
    return verses;
}

ConcordanceTrail header(std::optional<int> total = std::nullopt)
{
    return {.headword = QStringLiteral("love"), .strong = QStringLiteral("G26"), .total = total};
}

// Answers every page with `size` stops that follow the offset, and counts the calls.
struct PageSource {
    // A full page by default, so a page from this source does not end the trail by being short.
    int size = ConcordanceTrailStore::kPageSize;
    int calls = 0;
    ConcordanceTrailStore::Pager pager()
    {
        // The lambda keeps a pointer to this object, so the source must stay alive and in place
        // for as long as the store may ask for a page.
        return [this](int offset, int) -> QCoro::Task<QList<ConcordanceTrailVerse>> {
            ++calls;
            // Verses count from 1 and offsets from 0: after 40 loaded stops the page starts at
            // verse 41.
            co_return stops(size, offset + 1);
        };
    }
};

// Takes the future by value so that the coroutine owns its copy. A capture would live in the pager
// lambda, which may be gone by the time the page arrives.
QCoro::Task<QList<ConcordanceTrailVerse>> heldPage(QFuture<QList<ConcordanceTrailVerse>> held)
{
    co_await held;
    co_return held.result();
}

} // namespace

class ConcordanceTrailStoreTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startingClampsTheIndexAndDecidesWhetherMoreCanCome()
    {
        ConcordanceTrailStore store;
        QSignalSpy changes(&store, &ConcordanceTrailStore::changed);
        // Index 7 is beyond three stops and is pulled back to the last one, 2. With an empty list
        // it becomes 0 and there is no current verse.
        store.start(7, {}, header(), stops(3));
        QCOMPARE(store.index(), 2);
        QCOMPARE(store.current()->verse, 3);
        QVERIFY(store.isActive());
        // No pager: nothing more can come, so "Next verse" stops at the last stop.
        QVERIFY(store.exhausted());
        QVERIFY(!concordanceTrailCanStepForward(store));
        QCOMPARE(changes.size(), 1);

        store.start(4, {}, header(), {});
        QCOMPARE(store.index(), 0);
        QVERIFY(!store.isActive());
        QVERIFY(!store.current());

        PageSource source;
        store.start(0, source.pager(), header(), stops(40));
        QVERIFY(!store.exhausted()); // a pager and no total
        store.start(0, source.pager(), header(40), stops(40));
        QVERIFY(store.exhausted()); // the total is loaded
        // 40 of 120 stops are loaded, so there is more to fetch. With a total of 40 the same start
        // is already complete.
        store.start(0, source.pager(), header(120), stops(40));
        QVERIFY(!store.exhausted());
    }

    void theCounterReadsTheTotalOrTheLoadedStops()
    {
        ConcordanceTrailStore store;
        PageSource source;
        store.start(0, source.pager(), header(120), stops(40));
        QCOMPARE(concordance_trail_text::barSubtitle(store), QStringLiteral("Romans 8:1 · 1 of 120"));
        store.start(0, source.pager(), header(), stops(40));
        // The plus sign says that more may come: there is a pager and no known total.
        QCOMPARE(concordance_trail_text::barSubtitle(store), QStringLiteral("Romans 8:1 · 1 of 40+"));
        QCOMPARE(concordance_trail_text::listSubtitle(store, true), QStringLiteral("1 of 40+ verses"));
        // The flag decides whether the position in the trail is part of the text.
        QCOMPARE(concordance_trail_text::listSubtitle(store, false), QStringLiteral("40+ verses"));
        // A total below the loaded stops gives way to them.
        ConcordanceTrail scoped = header(2);
        // The total of 2 is below the three loaded stops, so the texts count 3. The scope label is
        // added to the list subtitle.
        scoped.scopeLabel = QStringLiteral("Romans");
        store.start(0, {}, scoped, stops(3));
        QCOMPARE(concordance_trail_text::counter(store), QStringLiteral("3"));
        QCOMPARE(concordance_trail_text::listSubtitle(store, false), QStringLiteral("3 verses in Romans"));
        store.start(0, {}, header(), stops(1));
        QCOMPARE(concordance_trail_text::listSubtitle(store, true), QStringLiteral("1 of 1 verse"));
        QCOMPARE(concordance_trail_text::title(header()), QStringLiteral("love · G26"));
        QCOMPARE(concordance_trail_text::title({.headword = QStringLiteral("agape")}), QStringLiteral("agape"));
    }

    void pagesEndWithAShortPageOrTheTotal_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<bool>("exhausted");
        QTest::newRow("a full page keeps paging") << 50 << std::optional<int>() << false;
        QTest::newRow("a short page ends it") << 49 << std::optional<int>() << true;
        // 40 loaded stops and a page of 50 make 90, so the total ends the paging although the page
        // is full.
        QTest::newRow("a full page that reaches the total ends it") << 50 << std::optional<int>(90) << true;
    }
    void pagesEndWithAShortPageOrTheTotal()
    {
        QFETCH(int, pageSize);
        QFETCH(std::optional<int>, total);
        QFETCH(bool, exhausted);
        ConcordanceTrailStore store;
        PageSource source{.size = pageSize};
        store.start(0, source.pager(), header(total), stops(40));
        // The spy is attached after start(), which sends a signal of its own that would otherwise
        // be counted here.
        QSignalSpy changes(&store, &ConcordanceTrailStore::changed);
        runWithin(store.loadMore(), std::chrono::seconds(5));
        QCOMPARE(store.verses().size(), 40 + pageSize);
        QCOMPARE(store.verses().at(40).verse, 41);
        QCOMPARE(store.exhausted(), exhausted);
        QVERIFY(!store.loading());
        QCOMPARE(changes.size(), 2); // loading, then the page
    }

    void nextOnTheLastLoadedStopLoadsAPageAndMovesOntoIt()
    {
        ConcordanceTrailStore store;
        PageSource source;
        store.start(2, source.pager(), header(), stops(3));
        QVERIFY(concordanceTrailCanStepForward(store));
        // The trail stands on its last loaded stop, index 2. The step has to wait for one page and
        // then move to index 3, which is verse 4.
        const std::optional<ConcordanceTrailVerse> next = runWithin(store.step(1), std::chrono::seconds(5));
        QCOMPARE(source.calls, 1);
        QVERIFY(next);
        QCOMPARE(next->verse, 4);
        QCOMPARE(store.index(), 3);
        // Before the first stop, and past the end of an exhausted trail, nothing moves.
        store.start(0, {}, header(), stops(2));
        QVERIFY(!runWithin(store.step(-1), std::chrono::seconds(5)));
        // Moves to the last of the two stops. Without a pager a further step has nowhere to go,
        // and the index must stay where it is.
        store.select(1);
        QVERIFY(!runWithin(store.step(1), std::chrono::seconds(5)));
        QCOMPARE(store.index(), 1);
    }

    void prefetchLoadsOnlyNearTheEnd()
    {
        ConcordanceTrailStore store;
        PageSource source;
        store.start(0, source.pager(), header(), stops(40));
        // Of 40 stops, index 29 still has ten after it and loads nothing. Index 30 has nine left
        // and starts a page.
        store.prefetchAround(29);
        QCOMPARE(source.calls, 0);
        store.prefetchAround(30);
        // Prefetching is not awaited here, so the test polls until 40 and 50 stops are there.
        QTRY_COMPARE(store.verses().size(), 90);
        QCOMPARE(source.calls, 1);
    }

    void aPageForAClosedOrReplacedTrailIsDropped()
    {
        ConcordanceTrailStore store;
        auto promise = std::make_shared<QPromise<QList<ConcordanceTrailVerse>>>();
        promise->start();
        // This lambda is no coroutine itself. It hands its future on to heldPage, so clearing the
        // store cannot take the future away from a waiting page.
        store.start(0, [held = promise->future()](int, int) { return heldPage(held); }, header(), stops(3));
        QCoro::Task<> loading = store.loadMore();
        // The task runs at once up to the held page, so loading is already set before anyone
        // awaits it.
        QVERIFY(store.loading());
        store.clear();
        QVERIFY(!store.trail());
        QVERIFY(!store.loading());
        // The page arrives only after the trail is closed. The load must still finish normally,
        // without putting verses into the empty store.
        promise->addResult(stops(50, 4));
        promise->finish();
        runWithin(std::move(loading), std::chrono::seconds(5));
        QVERIFY(!store.trail());
        QVERIFY(store.verses().isEmpty());
        // Clearing a closed store tells no one.
        QSignalSpy changes(&store, &ConcordanceTrailStore::changed);
        store.clear();
        QCOMPARE(changes.size(), 0);
    }

    void aFailedPageEndsThePaging()
    {
        ConcordanceTrailStore store;
        store.start(0,
                    [](int, int) -> QCoro::Task<QList<ConcordanceTrailVerse>> {
                        throw std::runtime_error("offline");
                        // Never reached, but it makes the lambda a coroutine. The exception is
                        // then stored in the task and appears when the store awaits it, not at the
                        // call.
                        co_return {};
                    },
                    header(), stops(3));
        // The failure does not leave loadMore(). The loaded stops remain and the trail counts as
        // exhausted, so stepping on does not ask the failing pager again.
        runWithin(store.loadMore(), std::chrono::seconds(5));
        QCOMPARE(store.verses().size(), 3);
        QVERIFY(store.exhausted());
        QVERIFY(!store.loading());
    }
};

LECTORIO_TEST(ConcordanceTrailStoreTest)
#include "concordance_trail_store_test.moc"
