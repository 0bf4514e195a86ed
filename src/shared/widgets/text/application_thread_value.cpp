#include "shared/widgets/text/application_thread_value.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace lectorio::detail {
namespace {

// Counts the applications that ended; a value is of the one it was made under.
std::atomic<unsigned long long> g_threadValueEpoch{1};
std::atomic<unsigned long long> g_threadValueEndWatched{0};

struct ThreadValueRegistry {
    std::mutex mutex;
    std::vector<std::pair<ApplicationThreadSlot *, std::thread::id>> places;
    // What outlived its application: reachable, never destroyed.
    std::vector<std::unique_ptr<ApplicationThreadHeld>> kept;
};

// Never destroyed: threads end after static destructors have run.
ThreadValueRegistry &threadValueRegistry()
{
    static auto *registry = new ThreadValueRegistry;
    return *registry;
}

void endOfThreadValuesApplication() { setAsideGuiThreadValues(); }

} // namespace

// Runs on the thread that ends the application, as it starts ending. Its
// values are kept, not destroyed: by then Qt may already have let go of what
// a font or a shaped line refers to.
void setAsideGuiThreadValues()
{
    ThreadValueRegistry &r = threadValueRegistry();
    const std::scoped_lock lock(r.mutex);
    for (const auto &[slot, thread] : r.places)
        if (thread == std::this_thread::get_id() && slot->_held)
            r.kept.push_back(std::move(slot->_held));
    g_threadValueEpoch.fetch_add(1);
}

ApplicationThreadSlot::ApplicationThreadSlot()
{
    ThreadValueRegistry &r = threadValueRegistry();
    const std::scoped_lock lock(r.mutex);
    r.places.emplace_back(this, std::this_thread::get_id());
}

ApplicationThreadSlot::~ApplicationThreadSlot()
{
    {
        ThreadValueRegistry &r = threadValueRegistry();
        const std::scoped_lock lock(r.mutex);
        std::erase_if(r.places, [this](const auto &entry) { return entry.first == this; });
    }
    if (_held && (_epoch != g_threadValueEpoch.load() || !QCoreApplication::instance()))
        keepUndestroyed();
    _held.reset();
}

ApplicationThreadHeld *ApplicationThreadSlot::get()
{
    if (_held && _epoch != g_threadValueEpoch.load())
        keepUndestroyed();
    return _held.get();
}

void ApplicationThreadSlot::set(std::unique_ptr<ApplicationThreadHeld> held)
{
    unsigned long long epoch = g_threadValueEpoch.load();
    _held = std::move(held);
    _epoch = epoch;
    // The first value under an application asks to hear of its end.
    unsigned long long watched = g_threadValueEndWatched.load();
    if (watched != epoch && QCoreApplication::instance() && g_threadValueEndWatched.compare_exchange_strong(watched, epoch))
        qAddPostRoutine(endOfThreadValuesApplication);
}

void ApplicationThreadSlot::keepUndestroyed()
{
    ThreadValueRegistry &r = threadValueRegistry();
    const std::scoped_lock lock(r.mutex);
    r.kept.push_back(std::move(_held));
}

} // namespace lectorio::detail
