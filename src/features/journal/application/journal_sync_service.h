#pragma once

// The journal's calls on user_journal_entries, for the signed-in user. None
// of them throws: without a session they do nothing, and a failure is logged
// with "[JournalSync] " and answered with a negative result.

#include "features/journal/application/journal_row.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct JournalTranscripts {
    std::optional<QString> timedTranscript;
    std::optional<QString> transcript;
};

enum class JournalUpsert {
    written,
    // The backend holds the row changed later, or deleted at or after this
    // change, and kept it: a pull brings that state.
    changedLater,
    // Signed out, a drawing, or the request failed.
    notSent,
};

class JournalSyncService final {
public:
    JournalSyncService() = delete;

    // The entry's row with its transcripts. With `seen` (the update time, in
    // microseconds, this device last saw the backend hold), a row the backend
    // holds changed since into another version is left as it is too.
    static QCoro::Task<JournalUpsert> upsert(JournalEntry entry, std::optional<qint64> seen = std::nullopt);
    // One request with the rows of every entry but drawings, without
    // transcripts; rows the backend holds in a later state, or changed since
    // the version `held` names, stay as they are. The ids of the rows
    // written; none when nothing was sent.
    static QCoro::Task<QStringList> pushAll(QList<JournalEntry> entries, QHash<QString, qint64> held = {});
    // Every row of the user, tombstones included; an unreadable row is skipped.
    static QCoro::Task<std::optional<QList<RemoteJournalEntry>>> fetchAll();
    // None signed out, without a row or on failure.
    static QCoro::Task<std::optional<JournalTranscripts>> fetchTranscript(QString id);
    // Marks the row deleted and empties what it held; true once the backend took it.
    static QCoro::Task<bool> softDelete(QString id);
};

} // namespace lectorio
