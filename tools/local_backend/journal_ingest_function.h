#pragma once

// "journal-ingest" as the local backend answers it: a sermon's summary made
// deterministically from its timed transcript, streamed as the real function
// streams it, and the quiz mode. Transcripts are found by the audio object's
// SHA-256 or by the video id.

#include "http_message.h"

#include <QHash>
#include <QString>

namespace lectorio::local {

class LocalBackend;

// "[m:ss] text" lines.
struct JournalTranscriptLine {
    int seconds = 0;
    QString text;
};

// The summary output of a timed transcript, transcripts included.
[[nodiscard]] Json journalIngestOutput(const QString &timedTranscript);
// Three questions made from the transcript's text.
[[nodiscard]] Json journalQuizOutput(const QString &transcript);

void registerJournalIngestFunction(LocalBackend &backend);

} // namespace lectorio::local
