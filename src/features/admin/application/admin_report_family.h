#pragma once

// A family of fetched reports, one member per key: made and fetched when a
// view first watches its key, shared by every watcher of that key, kept while
// watched and dropped when the last watcher goes. Invalidating refetches while
// the last value or failure stays shown; an answer for a dropped member is lost.

#include "utils/async.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace lectorio {

// What a watcher sees of its member.
template <typename Value> struct ReportState {
    std::optional<Value> value;
    // The fetch's failure, as it was thrown.
    std::exception_ptr failure;
    bool loading = false;
};

template <typename Key, typename Value> class ReportFamily {
public:
    using Fetch = std::function<QCoro::Task<Value>(Key)>;

private:
    struct Member {
        ReportState<Value> state;
        // Bumped by every fetch: only the latest one's answer is kept.
        int generation = 0;
        std::map<int, std::function<void()>> listeners;
        int nextListener = 0;
    };

public:
    // Holds its member alive; dropping it stops listening.
    class Watch {
    public:
        Watch(ReportFamily *family, Key key, std::shared_ptr<Member> member, int listener)
            : _family(family), _key(std::move(key)), _member(std::move(member)), _listener(listener)
        {
        }
        ~Watch()
        {
            _member->listeners.erase(_listener);
            if (_member->listeners.empty())
                _family->_members.erase(_key);
        }
        Watch(const Watch &) = delete;
        Watch &operator=(const Watch &) = delete;

        [[nodiscard]] const ReportState<Value> &state() const { return _member->state; }

    private:
        ReportFamily *_family;
        Key _key;
        std::shared_ptr<Member> _member;
        int _listener;
    };

    explicit ReportFamily(Fetch fetch) : _fetch(std::move(fetch)) {}

    // The family must outlive its watches.
    [[nodiscard]] std::unique_ptr<Watch> watch(const Key &key, std::function<void()> changed)
    {
        std::shared_ptr<Member> &slot = _members[key];
        const bool fresh = !slot;
        if (fresh)
            slot = std::make_shared<Member>();
        std::shared_ptr<Member> member = slot;
        const int listener = member->nextListener++;
        member->listeners.emplace(listener, std::move(changed));
        if (fresh)
            startFetch(member, key);
        return std::make_unique<Watch>(this, key, member, listener);
    }

    // Fetches the key's member again, if anyone watches it.
    void invalidate(const Key &key)
    {
        const auto found = _members.find(key);
        if (found != _members.end())
            startFetch(found->second, key);
    }

    [[nodiscard]] bool isWatched(const Key &key) const { return _members.count(key) > 0; }

private:
    void startFetch(const std::shared_ptr<Member> &member, const Key &key)
    {
        member->state.loading = true;
        const int generation = ++member->generation;
        startDetached(fetchInto(member, generation, _fetch(key)));
    }

    static QCoro::Task<> fetchInto(std::weak_ptr<Member> weak, int generation, QCoro::Task<Value> fetching)
    {
        std::optional<Value> value;
        std::exception_ptr failure;
        try {
            value = co_await std::move(fetching);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::shared_ptr<Member> member = weak.lock();
        if (!member || member->generation != generation)
            co_return;
        member->state.loading = false;
        if (value) {
            member->state.value = std::move(value);
            member->state.failure = nullptr;
        } else {
            member->state.failure = failure;
        }
        // A listener may drop its own watch: call a copy.
        const auto listeners = member->listeners;
        for (const auto &[id, listener] : listeners)
            if (listener)
                listener();
    }

    Fetch _fetch;
    std::map<Key, std::shared_ptr<Member>> _members;
};

} // namespace lectorio
