#pragma once

// What a running sermon ingest has reported so far: its phase, the transcript
// words and excerpt, and the summary fields complete enough to show.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace lectorio {

// `queued` is only the initial value; the stream never reports it.
enum class JournalIngestPhase { queued, transcript, cached, gate, summary };

struct JournalIngestProgress final {
    JournalIngestPhase phase = JournalIngestPhase::queued;
    // The transcript's source as the backend names it ("youtube", "audio").
    QString source;
    QString transcriptPreview;
    int transcriptWords = 0;
    QString title;
    QString overview;
    QStringList keyPoints;
    // Never decreases within one ingest.
    int referenceCount = 0;

    struct Changes {
        std::optional<JournalIngestPhase> phase;
        std::optional<QString> source;
        std::optional<QString> transcriptPreview;
        std::optional<int> transcriptWords;
        std::optional<QString> title;
        std::optional<QString> overview;
        std::optional<QStringList> keyPoints;
        std::optional<int> referenceCount;
    };
    [[nodiscard]] JournalIngestProgress copyWith(const Changes &changes) const;

    [[nodiscard]] bool hasSummary() const { return !title.isEmpty() || !overview.isEmpty() || !keyPoints.isEmpty(); }
    // "Starting…", "Fetching the transcript…" (youtube) or "Transcribing the audio…",
    // "Already summarized — loading…", "Checking the content…", "Writing the summary…".
    [[nodiscard]] QString label() const;

    friend bool operator==(const JournalIngestProgress &, const JournalIngestProgress &) = default;
};

[[nodiscard]] std::size_t qHash(const JournalIngestProgress &progress, std::size_t seed = 0);

// The progress with the summary fields read from the half-written summary
// JSON: a value shows once the key after it has arrived. The same value when
// nothing can be read; a text or list field of another JSON type throws JsonError.
[[nodiscard]] JournalIngestProgress applyPartialSummary(const JournalIngestProgress &progress, const QString &summarySoFar);

} // namespace lectorio
