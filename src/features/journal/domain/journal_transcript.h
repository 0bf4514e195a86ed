#pragma once

// A sermon's two transcripts as the paragraphs of the transcript tab: about
// 420 UTF-16 units each, with the second each piece is spoken at when the
// timed transcript can be used.

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct JournalTranscriptSegment {
    qint64 sec = 0;
    // The piece's range in its block's text.
    qsizetype start = 0;
    qsizetype end = 0;

    friend bool operator==(const JournalTranscriptSegment &, const JournalTranscriptSegment &) = default;
};

struct JournalTranscriptBlock {
    // None for blocks of the plain text.
    std::optional<qint64> startSec;
    QString text;
    QList<JournalTranscriptSegment> segments;

    // The last segment begun by the position; none before the first.
    [[nodiscard]] std::optional<JournalTranscriptSegment> segmentAt(qint64 positionSec) const;
    // The first words: the text itself under 45 units, else cut near 44 with "…".
    [[nodiscard]] QString incipit() const;
    // "0:59", "12:05", "1:02:05"; empty without a start.
    [[nodiscard]] QString timestampLabel() const;

    friend bool operator==(const JournalTranscriptBlock &, const JournalTranscriptBlock &) = default;
};

// The timed blocks when the timed text has marked lines at least as many as
// its unmarked ones, else the plain text's sentences packed into blocks.
[[nodiscard]] QList<JournalTranscriptBlock> buildJournalTranscriptBlocks(const std::optional<QString> &transcript,
                                                                         const std::optional<QString> &timedTranscript);

} // namespace lectorio
