/*
 * Writes an editor's content one save after another. The first caller of saveNoteThrough() becomes
 * the writer and loops until nothing is pending; callers arriving meanwhile replace the pending
 * content and sleep on their ticket until the writer reaches it.
 */
#include "features/study/presentation/widgets/note_save_queue.h"

#include "services/study/bible_study_store.h"
#include "utils/async.h"


namespace lectorio {

NoteSaveQueue::NoteSaveQueue(std::shared_ptr<InlineNoteSource> source, QPointer<BibleStudyStore> store)
    : _source(std::move(source)), _store(std::move(store))
{
}

namespace {

// Suspends until the queue has written `ticket` (at once when it has).
struct WrittenTicket {
    // References into the queue, which the suspended coroutine keeps alive through its shared
    // pointer parameter.
    QList<std::pair<quint64, std::coroutine_handle<>>> &waiting;
    const quint64 &written;
    quint64 ticket;
    [[nodiscard]] bool await_ready() const noexcept { return written >= ticket; }
    void await_suspend(std::coroutine_handle<> waiter) { waiting.append({ticket, waiter}); }
    void await_resume() const noexcept {}
};

int g_runningQueues = 0;

// Resumes every waiter whose ticket is written; taken out first, as a resumed save may queue again.
void resumeWritten(NoteSaveQueue::Waiting &waiting, quint64 written)
{
    // With 1 being written, saves 2 and 3 arrive and 3 replaces 2. Writing 1 wakes neither;
    // writing 3 wakes both.
    NoteSaveQueue::Waiting due;
    for (qsizetype i = 0; i < waiting.size();) {
        if (waiting.at(i).first <= written)
            due.append(waiting.takeAt(i));
        else
            ++i;
    }
    for (const auto &[ticket, waiter] : std::as_const(due))
        waiter.resume();
}

} // namespace

QCoro::Task<> saveNoteThrough(std::shared_ptr<NoteSaveQueue> queue, QString content, std::optional<QString> title)
{
    const quint64 ticket = ++queue->_submitted;
    queue->_pending = NoteSaveQueue::Pending{std::move(content), std::move(title), ticket};
    if (queue->_running) {
        co_await WrittenTicket{queue->_waiting, queue->_written, ticket};
        co_return;
    }
    queue->_running = true;
    ++g_runningQueues;
    while (queue->_pending) {
        NoteSaveQueue::Pending next = std::move(*queue->_pending);
        queue->_pending.reset();
        // A failed save is logged and its ticket still advances, so waiters are not left
        // suspended.
        try {
            co_await queue->_source->save(queue->_store, next.content, next.title);
        } catch (...) {
            logUncaught(std::current_exception());
        }
        queue->_written = next.ticket;
        Q_EMIT queue->wrote(next.ticket);
        resumeWritten(queue->_waiting, queue->_written);
    }
    // No suspension lies between the last pending check and this line, so no new save slips in
    // between.
    queue->_running = false;
    --g_runningQueues;
}

int NoteSaveQueue::runningQueues() { return g_runningQueues; }

} // namespace lectorio
