#pragma once

// The journal's one streamed exchange: a sermon ingest sent to the edge
// function "journal-ingest", its events turned into live progress, and the
// backend's final reply.

#include "features/journal/domain/journal_ingest_progress.h"
#include "utils/json.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace lectorio {

struct JournalIngestReply final {
    int status = 0;
    // Always an object.
    Json body = Json::object();

    // 502 {"error": "The connection dropped before the summary finished"}: a stream without a "result".
    [[nodiscard]] static JournalIngestReply fallback();

    friend bool operator==(const JournalIngestReply &, const JournalIngestReply &) = default;
};

struct JournalIngestStreamLimits {
    // Up to the response's headers.
    std::chrono::milliseconds head{480'000};
    // Between two chunks of a streamed body.
    std::chrono::milliseconds idle{75'000};
    // The whole exchange: a long sermon is transcribed and summarised within it.
    std::chrono::milliseconds total{1'800'000};
};

using JournalIngestProgressCallback = std::function<void(const JournalIngestProgress &)>;

// Sends `body` with "stream": true and completes with the "result" event's
// reply (or the fallback), or a whole reply's status and object. Each change
// of progress is reported once, synchronously between two lines. Signed out,
// time limits, a lost connection, a wrongly typed event field or a throwing
// callback fail the call.
QCoro::Task<JournalIngestReply> streamJournalIngest(Json body, JournalIngestProgressCallback onProgress,
                                                    JournalIngestStreamLimits limits = {});

} // namespace lectorio
