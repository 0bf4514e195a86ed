#pragma once

// The journal's rows on a local backend, signed in (or not) through the
// process's backend client, with every request on user_journal_entries seen.

#include "features/journal/domain/journal_entry.h"
#include "support/row_sync_backend.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio::test {

struct JournalRequest {
    QByteArray method;
    Json body;
};

class JournalTestBackend {
public:
    JournalTestBackend();

    [[nodiscard]] local::LocalBackend &server() { return _rows.server(); }
    QString signIn(const QString &email) { return _userId = _rows.signIn(email); }
    [[nodiscard]] const QString &userId() const { return _userId; }

    // The signed-in user's rows with every column, tombstones included.
    [[nodiscard]] QList<Json> rows();
    [[nodiscard]] std::optional<Json> row(const QString &id);
    // Puts rows of the signed-in user straight into the table.
    void seed(Json rows);

    QList<JournalRequest> requests;
    [[nodiscard]] int countOf(const QByteArray &method) const;
    // Upserts of one row (a bulk push sends a list).
    [[nodiscard]] int singleUpserts() const;

private:
    RowSyncBackend _rows;
    QString _userId;
};

// The ingest function's summary of a sermon, and a streamed reply: one
// phase, one transcript report, then the result.
[[nodiscard]] Json journalSummaryOutput(const QString &title);
[[nodiscard]] Json journalStreamedIngestReply(int status, const Json &body);

// A ready entry of the kind, made and changed at `at` (UTC ISO 8601).
[[nodiscard]] JournalEntry journalEntryAt(const QString &id, JournalEntryKind kind, const QString &at);
[[nodiscard]] MicroDateTime journalMoment(const QString &text);

} // namespace lectorio::test
