#pragma once

// One save at a time per editor, keeping only the newest pending content, so
// an older save (a range note waiting for its passage) never lands after a
// newer one. The queue holds its source and store itself: a save started as
// the editor closes finishes without it.

#include "features/study/presentation/widgets/note_inline_source.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <utility>

namespace lectorio {

class NoteSaveQueue final : public QObject {
    Q_OBJECT
public:
    NoteSaveQueue(std::shared_ptr<InlineNoteSource> source, QPointer<BibleStudyStore> store);

    using Waiting = QList<std::pair<quint64, std::coroutine_handle<>>>;

    [[nodiscard]] bool busy() const { return _running; }
    // Queues writing now anywhere in the program, editors gone or not; tests
    // wait for none before the store goes.
    [[nodiscard]] static int runningQueues();
    [[nodiscard]] const std::shared_ptr<InlineNoteSource> &source() const { return _source; }

Q_SIGNALS:
    // After each write (the written ticket).
    void wrote(quint64 ticket);

private:
    friend QCoro::Task<> saveNoteThrough(std::shared_ptr<NoteSaveQueue> queue, QString content,
                                         std::optional<QString> title);
    struct Pending {
        QString content;
        std::optional<QString> title;
        quint64 ticket = 0;
    };

    std::shared_ptr<InlineNoteSource> _source;
    QPointer<BibleStudyStore> _store;
    std::optional<Pending> _pending;
    // Saves waiting for their ticket to be written, resumed by the running save right after its
    // write (a queued signal could reach a waiter that an earlier write already let go).
    Waiting _waiting;
    bool _running = false;
    quint64 _submitted = 0;
    quint64 _written = 0;
};

// Completes when this content, or a newer one that replaced it, was written.
QCoro::Task<> saveNoteThrough(std::shared_ptr<NoteSaveQueue> queue, QString content, std::optional<QString> title);

} // namespace lectorio
