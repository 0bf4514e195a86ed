#pragma once

// The sermon ingest as the journal sees it: the "journal-ingest" request, its
// reply read into a summary and transcripts, refusals and errors turned into
// the texts an entry keeps, and the quiz asked of the same function.

#include "features/journal/application/journal_ingest_stream.h"
#include "features/journal/domain/journal_quiz.h"
#include "features/journal/domain/journal_summary.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>

namespace lectorio {

struct JournalIngestResult final {
    JournalSummary summary;
    // Empty when the reply has none.
    QString transcript;
    QString timedTranscript;
};

// The backend refused the content; the reason is for the user.
class JournalContentRejected final : public std::runtime_error {
public:
    explicit JournalContentRejected(const QString &reason) : std::runtime_error(reason.toStdString()), _reason(reason) {}
    [[nodiscard]] QString reason() const { return _reason; }

private:
    QString _reason;
};

struct JournalIngestRequest final {
    // "youtube" or "audio".
    QString source;
    std::optional<QString> storagePath;
    QString title;
    std::optional<QString> youtubeUrl;
};

class JournalIngestService final {
public:
    [[nodiscard]] static JournalIngestService &instance();

    // Fails with StateError signed out or for a reply without an "output"
    // object, with what _mapReply gives for a reply of status 400 and up.
    QCoro::Task<JournalIngestResult> ingest(JournalIngestRequest request, JournalIngestProgressCallback onProgress);
    // Limited to 120 s; a reply without an "output" object is a StateError.
    QCoro::Task<JournalQuiz> quiz(QString transcript);

    // JournalContentRejected for a refusal, else a StateError with the reply's text.
    [[nodiscard]] static std::exception_ptr _mapReply(int status, const Json &body);
    // A function error's details: a text is read as JSON when it parses; anything but an object counts as empty.
    [[nodiscard]] static std::exception_ptr _mapError(int status, const QByteArray &details);

    // Tests shorten the stream's limits and the quiz's.
    void setLimitsForTesting(JournalIngestStreamLimits stream, std::chrono::milliseconds quiz);

private:
    JournalIngestService() = default;

    JournalIngestStreamLimits _streamLimits;
    std::chrono::milliseconds _quizLimit{120'000};
};

} // namespace lectorio
