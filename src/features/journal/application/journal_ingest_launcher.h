#pragma once

// Turns a sermon entry into a finished one: uploads its audio when it has
// some, runs the ingest with live progress, and stores the outcome on the
// entry as `ready`, `rejected` or `failed`. The work belongs to the store
// and the entry, never to the screen that started it.

#include "features/journal/domain/journal_entry.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class JournalStore;

// Errors end on the entry; only a failure to record one reaches the caller.
QCoro::Task<> runJournalIngest(JournalEntry entry, QPointer<JournalStore> store,
                               std::optional<QByteArray> audioBytes = std::nullopt,
                               std::optional<QString> youtubeUrl = std::nullopt);
// For failed and rejected entries with a source: back to `processing`, then
// the ingest again from the stored link or object (nothing is uploaded).
QCoro::Task<> retryJournalIngest(JournalEntry entry, QPointer<JournalStore> store);

// Whether this process runs an ingest for the entry now, to tell a running
// entry from one left `processing` by an earlier run.
[[nodiscard]] bool isJournalIngestRunning(const QString &entryId);

} // namespace lectorio
