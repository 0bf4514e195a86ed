#pragma once

// Mirrors the signed-in user's study data to the backend's eight study tables
// and reads it back. Rows are never removed: a deletion sets deleted_at.

#include "data/bible_study_snapshot.h"
#include "data/remote_bible_study_repository_sync_helpers.h"
#include "data/study_row_ids.h"
#include "services/sync/unsent_study_edits.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace lectorio {

class BackendClient;

class SupabaseBibleStudyRepository final {
public:
    // The client, or null while it is not initialised.
    using ClientSource = std::function<BackendClient *()>;
    using DeviceIdSource = std::function<QCoro::Task<QString>()>;

    // The process's backend client and device id.
    SupabaseBibleStudyRepository();
    SupabaseBibleStudyRepository(ClientSource client, DeviceIdSource deviceId, RetryDelay retryDelay = studySyncRetryDelay);

    // The user's live rows. Throws "User not authenticated" without a user.
    [[nodiscard]] QCoro::Task<BibleStudySnapshot> load() const;
    // The user's tombstoned rows.
    [[nodiscard]] QCoro::Task<RemoteDeletedIds> loadDeletedIds() const;

    // Upserts every record of the snapshot, chunked, each row live again. The
    // keys of each upserted chunk are added to `known`. With propagateDeletes,
    // also tombstones the live rows that `known` holds and the snapshot no
    // longer has, and takes them out of `known`: a row this device never saw
    // (made by another device since) is never tombstoned. A note, verse note
    // or mark the server holds changed since the version `held` names is not
    // replaced by another version of this device's (the next pull keeps
    // both). Returns the keys of the rows left unwritten because the server
    // holds them changed later or since.
    [[nodiscard]] QCoro::Task<StudyRowIds> save(BibleStudySnapshot snapshot, bool propagateDeletes,
                                     std::shared_ptr<StudyRowIds> known, ServerVersions held = {}) const;

    struct Context {
        ClientSource client;
        DeviceIdSource deviceId;
        RetryDelay retryDelay;
    };

private:
    Context _context;
};

} // namespace lectorio
