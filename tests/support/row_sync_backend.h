#pragma once

// The process's backend client against a local backend on loopback, signed
// in as one user, with a count of the writes that reach the synced rows.

#include "local_backend.h"
#include "services/sync/user_row_sync.h"

#include <QString>

#include <memory>
#include <optional>

namespace lectorio::test {

class RowSyncBackend {
public:
    RowSyncBackend();
    ~RowSyncBackend();

    [[nodiscard]] local::LocalBackend &server() { return *_server; }
    // Signs up (first time) or in and enters the user's namespace; the user id.
    QString signIn(const QString &email);
    // The collection's rows as the signed-in user sees them, tombstones included.
    [[nodiscard]] QList<SyncedRow> rows(const QString &collection);
    [[nodiscard]] std::optional<SyncedRow> row(const QString &collection, const QString &id);

    // POST requests to user_synced_rows since the start or the last reset.
    int rowWrites = 0;

private:
    std::unique_ptr<local::LocalBackend> _server;
};

} // namespace lectorio::test
