#pragma once

// What a reference-weight analysis is asked about (two passages and the kind
// of link between them) and the values its view derives from that request:
// the passages' texts, the saved and recorded forms, the commentators' passages.

#include "features/analysis/application/analysis_orbit_spec.h"
#include "features/consensus/application/commentary_consensus_passage.h"
#include "models/analysis/analysis_activity_entry.h"
#include "models/analysis/reference_weight.h"
#include "models/study/bible_passage.h"
#include "models/study/reference_link.h"
#include "services/analysis/passage_ref.h"

#include <QDateTime>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleJsonService;

struct ReferenceWeightRequest final {
    ReferenceType referenceType = ReferenceType::parallel;
    QString sourceBookId;
    int sourceChapter = 0;
    QString sourceLabel;
    int sourceVerseStart = 0;
    // Only a value past sourceVerseStart makes the source a range.
    int sourceVerseEnd = 0;
    // A book id or a book name; may be empty.
    QString targetBookId;
    int targetChapter = 0;
    QString targetLabel;
    // The target as the caller has it, in the reader's translation.
    QString targetText;
    int targetVerseStart = 0;
    int targetVerseEnd = 0;
    QString translationId;
};

// One passage of a pair analysis: where it stands and how it is named.
struct PairPassage final {
    // A book id or a book name.
    QString bookId;
    int chapter = 0;
    int firstVerse = 0;
    // The first verse again, or none, for one verse.
    int lastVerse = 0;
    QString label;
};

// The whole passage: a study of a range is weighed, and saved, as its range.
[[nodiscard]] PairPassage pairPassageOf(const BiblePassage &passage);
[[nodiscard]] PairPassage pairPassageOf(const PassageRef &passage);

// The pair analysis every way into it asks for: the source as the caller is in
// it (a range study gives its range) against the target, books as ids.
[[nodiscard]] ReferenceWeightRequest pairAnalysisRequest(ReferenceType type, const PairPassage &source,
                                                         const PairPassage &target, QString targetText,
                                                         QString translationId);

// The type's label, or its name when the labels have none.
[[nodiscard]] QString rwTypeLabel(ReferenceType type);
[[nodiscard]] QStringList rwStages(const QString &typeLabel);
// Whether the analysis ran on another translation than the one read.
[[nodiscard]] bool rwShowAnalyzedOn(const QString &analysisTranslation, const QString &translationId);
// The target's book id as an id: resolved from a name, else as given; none when empty.
[[nodiscard]] std::optional<QString> rwTargetBookId(const ReferenceWeightRequest &request);

[[nodiscard]] AnalysisPassageInput rwSourceInput(const ReferenceWeightRequest &request, const QString &text);
[[nodiscard]] AnalysisPassageInput rwTargetInput(const ReferenceWeightRequest &request, const QString &text);
[[nodiscard]] QList<ConsensusPassage> rwConsensusPassages(const ReferenceWeightRequest &request);
// The run as the recent analyses keep it: both passages and the first three shares.
[[nodiscard]] AnalysisActivityEntry rwActivity(const ReferenceWeightRequest &request, const ReferenceWeight &result,
                                               QDateTime at);

// The source in the analysis translation, cleaned; fails as the Bible loader does.
QCoro::Task<QString> rwLoadSourceText(BibleJsonService &text, ReferenceWeightRequest request,
                                      QString analysisTranslation);
// The target in the analysis translation, cleaned; the caller's text (only
// when it is in a translation the analyses use) when it cannot be loaded.
// Never fails.
QCoro::Task<QString> rwLoadTargetText(BibleJsonService &text, ReferenceWeightRequest request,
                                      QString analysisTranslation);

// The header's two nodes and the edge between them in a box of W × H.
struct RwTwoNodeLayout final {
    double nodeWidth = 0;
    double sourceX = 0;
    double targetX = 0;
    double top = 0;
    double from = 0; // x of the edge's start (the source's right edge)
    double to = 0;   // x of the edge's end (the target's left edge)
};
inline constexpr double kRwNodeHeight = 34;
[[nodiscard]] RwTwoNodeLayout rwTwoNodeLayout(double width, double height);

} // namespace lectorio
