#include "features/study/presentation/widgets/note_save_queue.h"

#include "features/study/application/bible_study_store.h"
#include "utils/async.h"

#include <qcoro/qcorosignal.h>

namespace lectorio {

NoteSaveQueue::NoteSaveQueue(std::shared_ptr<InlineNoteSource> source, QPointer<BibleStudyStore> store)
    : _source(std::move(source)), _store(std::move(store))
{
}

QCoro::Task<> saveNoteThrough(std::shared_ptr<NoteSaveQueue> queue, QString content, std::optional<QString> title)
{
    const quint64 ticket = ++queue->_submitted;
    queue->_pending = NoteSaveQueue::Pending{std::move(content), std::move(title), ticket};
    if (queue->_running) {
        while (queue->_written < ticket)
            co_await qCoro(queue.get(), &NoteSaveQueue::wrote);
        co_return;
    }
    queue->_running = true;
    while (queue->_pending) {
        NoteSaveQueue::Pending next = std::move(*queue->_pending);
        queue->_pending.reset();
        try {
            co_await queue->_source->save(queue->_store, next.content, next.title);
        } catch (...) {
            logUncaught(std::current_exception());
        }
        queue->_written = next.ticket;
        Q_EMIT queue->wrote(next.ticket);
    }
    queue->_running = false;
}

} // namespace lectorio
