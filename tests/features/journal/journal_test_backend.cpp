/*
 * Records the requests that reach the local server's user_journal_entries table and offers ways to
 * count them, to seed rows and to read them back, next to builders for entries and ingest replies.
 * The constructor's observer fills the requests list, which countOf and singleUpserts only read.
 * Reading rows goes through the program's own client, so it adds a request too; take counts before
 * it if reads matter.
 */
#include "journal_test_backend.h"

#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "support/run_task.h"

namespace lectorio::test {

JournalTestBackend::JournalTestBackend()
{
    server().setRequestObserver([this](const local::HttpRequest &request) {
        if (!request.path.startsWith(QLatin1String("/rest/v1/user_journal_entries")))
            return;
        // A request without a body keeps a null Json, which is not an object and so never counts
        // as a single upsert.
        JournalRequest seen{request.method, Json()};
        if (!request.body.isEmpty())
            seen.body = json::parse(request.body);
        requests.append(seen);
    });
}

int JournalTestBackend::countOf(const QByteArray &method) const
{
    int count = 0;
    for (const JournalRequest &request : requests)
        count += request.method == method;
    return count;
}

// Counts the POSTs whose body is one object; a batch sends an array and is left out.
int JournalTestBackend::singleUpserts() const
{
    int count = 0;
    for (const JournalRequest &request : requests)
        count += request.method == "POST" && request.body.is_object();
    return count;
}

QList<Json> JournalTestBackend::rows()
{
    BackendClient &client = SupabaseService::instance().client();
    const Json answered = runWithin(client.from(QStringLiteral("user_journal_entries")).select().execute(),
                                    std::chrono::milliseconds(10000));
    QList<Json> out;
    for (const Json &row : answered)
        out.append(row);
    return out;
}

// Fetches the whole table at each call and stops at the first match. A row without an id compares
// as null and can't match.
std::optional<Json> JournalTestBackend::row(const QString &id)
{
    std::optional<Json> found;
    for (const Json &candidate : rows()) {
        if (candidate.value("id", Json()) == Json(id)) {
            found.emplace(candidate);
            break;
        }
    }
    return found;
}

// The rows are taken by value, so the caller's copy stays as it was. Any user_id already in them
// is replaced by this backend's user.
void JournalTestBackend::seed(Json rows)
{
    for (Json &row : rows)
        row["user_id"] = _userId;
    server().seedRows(QStringLiteral("user_journal_entries"), rows);
}

MicroDateTime journalMoment(const QString &text) { return MicroDateTime::parse(text).value().toLocal(); }

namespace {

// One server-sent event: a data line closed by a blank line. dump() without an indent keeps the
// JSON on a single line, which this form needs.
QByteArray journalIngestEvent(const Json &event) { return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n"; }

} // namespace

Json journalSummaryOutput(const QString &title)
{
    return Json{{"title", title.toStdString()},
                {"summary", "God so loved the world."},
                {"key_points", Json::array({"Love gives"})},
                {"scripture_references", Json::array({"John 3:16"})},
                {"transcript", "  For God so loved the world.  "},
                {"transcript_timed", ""}};
}

// The HTTP status is 200 whatever is passed in; the status given travels inside the last event.
// With 500, the stream opens normally and only its result reports the failure.
Json journalStreamedIngestReply(int status, const Json &body)
{
    return Json{
        {"status", 200},
        {"contentType", "text/event-stream"},
        {"chunkDelayMs", 0},
        {"chunks",
         Json::array({journalIngestEvent({{"type", "phase"}, {"phase", "transcript"}, {"source", "youtube"}}).toStdString(),
                      journalIngestEvent({{"type", "transcript"}, {"preview", "For God"}, {"words", 6}}).toStdString(),
                      journalIngestEvent({{"type", "result"}, {"status", status}, {"body", body}}).toStdString()})}};
}

JournalEntry journalEntryAt(const QString &id, JournalEntryKind kind, const QString &at)
{
    JournalEntry entry;
    entry.id = id;
    entry.kind = kind;
    entry.title = QStringLiteral("Entry ") + id;
    entry.subtitle = JournalEntryKindMeta::label(kind);
    entry.createdAt = journalMoment(at);
    entry.updatedAt = entry.createdAt;
    return entry;
}

} // namespace lectorio::test
