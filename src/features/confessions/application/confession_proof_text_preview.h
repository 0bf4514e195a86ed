#pragma once

// What the proof-text sheet shows and where it opens the Bible: the verse
// text in the reading translation when it fits a one-chapter preview.

#include "models/confessions/confession_proof_text.h"
#include "services/bible/psalm_versification.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleJsonService;

inline const QString kProofTextMissingBook =
    QStringLiteral("This translation does not include that book. Open the proof text in the Bible to switch context.");
inline const QString kProofTextSpansChapters = QStringLiteral(
    "This proof text spans more than a single in-card verse preview. Open it in the Bible for the full passage.");
inline const QString kProofTextLoadFailed = QStringLiteral("Open this proof text in the Bible.");

// The span in the translation's psalm numbering when it differs; none without a first verse.
[[nodiscard]] std::optional<PsalmSpan> proofTextMappedSpan(const ConfessionProofText &proof, const QString &translationId);
// The renumbering line: the translation's name, " numbers this " and the mapped citation.
[[nodiscard]] QString proofTextRenumberingLine(const ConfessionProofText &proof, const QString &translationId,
                                               const PsalmSpan &span);
// The verse or verses joined by single spaces, or one of the fixed texts; throws when the text cannot be read.
QCoro::Task<QString> loadProofTextPreview(BibleJsonService &text, ConfessionProofText proof, QString translationId);

// A proof card's text, cleaned of markup, and when the translation numbers
// the psalm otherwise, its note: the translation's abbreviation and the
// renumbered citation. Empty when the proof has no one-chapter text.
struct ProofTextPreview {
    std::optional<QString> text;
    std::optional<QString> note;
    friend bool operator==(const ProofTextPreview &, const ProofTextPreview &) = default;
};
// Never throws: a failure gives the empty preview.
QCoro::Task<ProofTextPreview> loadProofTextCardPreview(BibleJsonService &text, ConfessionProofText proof,
                                                       QString translationId);
// "/bible?book=…&chapter=…&translation=…[&verse=…&flash=N]".
[[nodiscard]] QString proofTextBibleLocation(const ConfessionProofText &proof, const QString &translationId);

} // namespace lectorio
