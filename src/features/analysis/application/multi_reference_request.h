#pragma once

// What a synthesis is asked about (one source passage and two to six
// references) and the values its view derives from that: the hub graph's
// geometry, the loaded texts, the saved and recorded forms, the
// commentators' passages.

#include "features/analysis/application/analysis_orbit_spec.h"
#include "features/analysis/application/reference_weight_request.h"
#include "features/analysis/application/stored_analysis.h"
#include "features/consensus/application/commentary_consensus_passage.h"
#include "models/analysis/analysis_activity_entry.h"
#include "models/analysis/multi_reference_weight.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleJsonService;

struct MultiReferenceRequest final {
    QString sourceLabel;
    QString sourceBookId;
    int sourceChapter = 0;
    int sourceVerseStart = 0;
    // Only a value past sourceVerseStart makes the source a range.
    int sourceVerseEnd = 0;
    QString translationId;
    QList<MultiRefInput> refs;
    // "deep" or "quick".
    QString mode = QStringLiteral("deep");
};

[[nodiscard]] QStringList mrStages(int referenceCount);
// Each reference's label to its loaded text (a later equal label wins).
[[nodiscard]] QMap<QString, QString> mrRefTextByRef(const QList<MultiRefInput> &refs, const QStringList &refTexts);
// The hub's satellites: the result's references when it has some, else the ones asked about.
[[nodiscard]] QStringList mrSpokeLabels(const QList<MultiRefInput> &refs, const MultiReferenceWeight *result);
// The source highlights a focus keeps: all without one, else those borne out by that reference.
[[nodiscard]] QList<ReferenceHighlight> mrFocusedHighlights(const MultiReferenceWeight &result, std::optional<int> focused);
// The entry shown for a selection: clamped to the last; none without entries.
[[nodiscard]] const PerReference *mrShownReference(const MultiReferenceWeight &result, int selected);

[[nodiscard]] AnalysisPassageInput mrSourceInput(const MultiReferenceRequest &request, const QString &sourceText);
[[nodiscard]] QList<AnalysisPassageInput> mrReferenceInputs(const MultiReferenceRequest &request,
                                                            const QMap<QString, QString> &refTextByRef);
[[nodiscard]] QList<ConsensusPassage> mrConsensusPassages(const MultiReferenceRequest &request);
[[nodiscard]] QList<AnalysisSavedReference> mrSavedReferences(const MultiReferenceRequest &request,
                                                              const MultiReferenceWeight &result);
// The run as the recent analyses keep it: the source, each reference and the first three shares.
[[nodiscard]] AnalysisActivityEntry mrActivity(const MultiReferenceRequest &request, const MultiReferenceWeight &result,
                                               QDateTime at);

// The source in the analysis translation, cleaned; fails as the Bible loader does.
QCoro::Task<QString> mrLoadSourceText(BibleJsonService &text, MultiReferenceRequest request,
                                      QString analysisTranslation);
// One reference in the analysis translation; its caller's text (only in a
// translation the analyses use) when it cannot be loaded. Never fails.
QCoro::Task<QString> mrLoadRefText(BibleJsonService &text, MultiRefInput ref, QString translationId,
                                   QString analysisTranslation);

// The hub graph: its box height for a number of spokes, and where hub and satellites stand.
inline constexpr double kMrHubCardWidth = 104;
inline constexpr double kMrHubCardHeight = 38;
inline constexpr double kMrSatCardWidth = 104;
inline constexpr double kMrSatCardHeight = 30;
[[nodiscard]] double mrHubBoxHeight(int spokes);
struct MrHubLayout final {
    QPointF hub;
    QList<QPointF> satellites;
};
[[nodiscard]] MrHubLayout mrHubLayout(double width, double height, int spokes);
// The arrow's tip on the satellite card's border facing the hub; none when they stand together.
[[nodiscard]] std::optional<QPointF> mrArrowTip(QPointF satellite, QPointF hub);

} // namespace lectorio
