#pragma once

// Ties one claim of the comparison to one commentator's own words: the
// quoted line found in their text, else the sentence that shares most
// content words with the claim, cut at sentence bounds.

#include "services/commentators/commentary_voice.h"

#include <QString>

#include <optional>
#include <utility>

namespace lectorio {

struct ConsensusEvidence {
    QString text;
    // UTF-16 offsets into text; both 0 unless exact.
    int highlightStart = 0;
    int highlightEnd = 0;
    bool exact = false;
    friend bool operator==(const ConsensusEvidence &, const ConsensusEvidence &) = default;
};

[[nodiscard]] std::optional<ConsensusEvidence> consensusEvidenceFor(const CommentaryVoice &voice, const QString &claim,
                                                                    const std::optional<QString> &quote);

namespace consensus_evidence {

using Span = std::pair<int, int>;

[[nodiscard]] std::optional<Span> _locate(const QString &text, const QString &quote);
[[nodiscard]] QList<Span> _sentences(const QString &text);
[[nodiscard]] QString _stem(const QString &word);
[[nodiscard]] std::optional<Span> _closestSentence(const QString &text, const QString &claim);
[[nodiscard]] ConsensusEvidence _around(const QString &text, int start, int end, bool exact);

} // namespace consensus_evidence
} // namespace lectorio
