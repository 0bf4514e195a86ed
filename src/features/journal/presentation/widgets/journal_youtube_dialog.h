#pragma once

// The way into a video entry: the paste-a-link dialog, and the start of an
// entry from a link (stored, opened, and its ingest begun).

#include "features/journal/domain/journal_entry.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class JournalStore;
class Router;

// The accepted link, trimmed; none when cancelled or dismissed.
QCoro::Task<std::optional<QString>> showJournalYoutubeDialog(QPointer<QWidget> context);

struct JournalYoutubeStart {
    std::optional<QString> title;
    bool openDetail = true;
};

// Completes once the entry is stored; its ingest runs on without waiting.
QCoro::Task<JournalEntry> startJournalYoutubeEntry(QPointer<QWidget> context, QPointer<JournalStore> store,
                                                   QPointer<Router> router, QString link, JournalYoutubeStart start = {});

} // namespace lectorio
