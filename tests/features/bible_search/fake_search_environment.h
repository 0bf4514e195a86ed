/*
 * Gives the search controller callbacks that all close over one shared FakeSearchState, so a test
 * can change an answer while a request is under way and later read what was asked. A load, search
 * or count logs its arguments first, then suspends, then adds to `answered`, and allAnswered
 * compares that count with the logs. Controller timers run on the hand-moved clock of
 * FakeSearchTimers; page delays go through sleepFor and don't follow that clock.
 */
#pragma once

// A search environment whose answers, delays and timers the test sets.

#include "features/bible_search/application/bible_search_controller.h"
#include "features/bible_search/application/bible_search_environment.h"
#include "services/bible/bible_json_service.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <map>
#include <memory>

namespace lectorio::test {

// Timers on a clock moved by hand.
class FakeSearchTimers final : public BibleSearchTimers {
public:
    // Stores the due time as a point on the fake clock, not as a remaining delay. Ids begin at 1,
    // so 0 never names a started timer.
    Id start(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        const Id id = ++_last;
        _pending[id] = {_now + delay, std::move(fire)};
        return id;
    }
    // An id that has fired or was never started is simply not found, so a late cancel does
    // nothing.
    void cancel(Id id) override { _pending.erase(id); }

    // Fires every timer due within `by`, in order of their times.
    void advance(std::chrono::milliseconds by)
    {
        const auto until = _now + by;
        // Searches the whole map again each round, since a callback may start or cancel timers.
        // With advance(100), a timer due at 30 whose callback starts one of 50 ms puts it at 80,
        // and that one fires in the same call.
        while (true) {
            auto next = _pending.end();
            // The strict comparison leaves the first match in place on a tie, so timers due
            // together fire in id order, the order they were started in.
            for (auto it = _pending.begin(); it != _pending.end(); ++it)
                if (it->second.due <= until && (next == _pending.end() || it->second.due < next->second.due))
                    next = it;
            if (next == _pending.end())
                break;
            // The clock stands at the timer's own due time while it fires, so a start() inside the
            // callback counts from there and not from `until`.
            _now = next->second.due;
            // Moved out and erased before the call: the callback may change the map, even cancel
            // its own id, without touching an entry still in use.
            auto fire = std::move(next->second.fire);
            _pending.erase(next);
            fire();
        }
        _now = until;
    }
    [[nodiscard]] std::size_t pending() const { return _pending.size(); }

private:
    struct Pending {
        std::chrono::milliseconds due;
        std::function<void()> fire;
    };
    std::map<Id, Pending> _pending;
    std::chrono::milliseconds _now{0};
    Id _last = 0;
};

struct OnlineCall {
    QString bibleId;
    QString text;
    int offset = 0;
    std::optional<QString> range;
    friend bool operator==(const OnlineCall &, const OnlineCall &) = default;
};

// Callbacks and running coroutines hold this through shared_ptr, so it outlives the test's own
// handle for as long as one of them needs it.
struct FakeSearchState {
    bool online = true;
    bool downloaded = true;
    QHash<QString, BibleSearchIndexPtr> indexes;
    // Ids whose index is ready for a peek.
    QStringList ready;
    QStringList loads;
    QList<OnlineCall> searches;
    QList<OnlineCall> counts;
    int references = 0;
    // The page for an offset; none fails the call.
    std::function<std::optional<ApiBibleSearchPage>(int offset, const QString &text)> page = [](int, const QString &) {
        return std::optional<ApiBibleSearchPage>();
    };
    // A Bible with no entry makes its count answer nullopt, which is not the same as an entry of
    // 0.
    QHash<QString, int> onlineCounts;
    // Milliseconds each next page waits before it answers (then a turn of the loop).
    QList<int> pageDelays;
    // Loads, searches and counts that have answered.
    int answered = 0;

    // Every load, search and count asked for has answered.
    [[nodiscard]] bool allAnswered() const { return answered == loads.size() + searches.size() + counts.size(); }
};

// Waits a turn even for a delay of 0, so a search doesn't answer inside the call that asked for
// it.
inline QCoro::Task<> fakeDelay(int milliseconds)
{
    if (milliseconds > 0)
        co_await sleepFor(std::chrono::milliseconds(milliseconds));
    else
        co_await nextTurn();
}

// Parameters are taken by value because the coroutine goes on after its caller's arguments are
// gone.
inline QCoro::Task<BibleSearchIndexPtr> fakeLoadIndex(std::shared_ptr<FakeSearchState> state, QString id)
{
    state->loads.append(id);
    co_await nextTurn();
    // Looked up after the wait, so an index set or removed while the load is pending decides the
    // answer. A null result still counts as answered but doesn't make the id ready for a peek.
    BibleSearchIndexPtr index = state->indexes.value(id);
    if (index && !state->ready.contains(id))
        state->ready.append(id);
    ++state->answered;
    co_return index;
}

inline QCoro::Task<std::optional<ApiBibleSearchPage>> fakeSearchOnline(std::shared_ptr<FakeSearchState> state, QString bibleId,
                                                                       QString text, int offset, std::optional<QString> range)
{
    state->searches.append({bibleId, text, offset, range});
    // Taken before the wait, so delays go to searches in the order of the calls. With {50, 0} the
    // first search waits 50 ms and the second can overtake it.
    const int delay = state->pageDelays.isEmpty() ? 0 : state->pageDelays.takeFirst();
    co_await fakeDelay(delay);
    ++state->answered;
    co_return state->page(offset, text);
}

inline QCoro::Task<std::optional<int>> fakeCountOnline(std::shared_ptr<FakeSearchState> state, QString bibleId, QString text)
{
    state->counts.append({bibleId, text, 0, std::nullopt});
    co_await nextTurn();
    ++state->answered;
    if (!state->onlineCounts.contains(bibleId))
        co_return std::nullopt;
    co_return state->onlineCounts.value(bibleId);
}

inline BibleSearchEnvironment fakeSearchEnvironment(std::shared_ptr<FakeSearchState> state,
                                                    std::shared_ptr<FakeSearchTimers> timers)
{
    return BibleSearchEnvironment{
        .isOnline = [state] { return state->online; },
        .isDownloaded = [state](const QString &) { return state->downloaded; },
        .loadIndex = [state](QString id) { return fakeLoadIndex(state, std::move(id)); },
        .peekIndex =
            [state](const QString &id) {
                // Needs both the ready mark and an index: an id listed in `ready` alone still
                // peeks as null.
                return state->ready.contains(id) ? state->indexes.value(id) : BibleSearchIndexPtr();
            },
        .searchOnline =
            [state](QString bibleId, QString text, int offset, std::optional<QString> range) {
                return fakeSearchOnline(state, bibleId, text, offset, range);
            },
        .countOnline = [state](QString bibleId, QString text) { return fakeCountOnline(state, bibleId, text); },
        .parseReference =
            [state](const QString &text, const QString &translationId) {
                // Counts the attempts, then lets the real parser answer from the real Bible
                // service.
                ++state->references;
                return parseBibleSearchReference(BibleJsonService::instance(), text, translationId);
            },
        .missingChapter =
            [](const QString &text, const QString &translationId) {
                return missingBibleSearchChapter(BibleJsonService::instance(), text, translationId);
            },
        .bookName = [](const QString &bookId, const QString &) { return QStringLiteral("Book ") + bookId; },
        .timers = timers,
    };
}

// A fake environment, its timers and the controllers made over them.
struct SearchRig {
    std::shared_ptr<FakeSearchState> state = std::make_shared<FakeSearchState>();
    std::shared_ptr<FakeSearchTimers> timers = std::make_shared<FakeSearchTimers>();

    std::unique_ptr<BibleSearchController> controller(const QString &translation)
    {
        // Controllers made by one rig share its logs, answers and clock.
        return std::make_unique<BibleSearchController>(fakeSearchEnvironment(state, timers), translation);
    }
    // An index that a peek finds without a load.
    void ready(const QString &id, BibleSearchIndexPtr index)
    {
        state->indexes.insert(id, std::move(index));
        state->ready.append(id);
    }
};

} // namespace lectorio::test
