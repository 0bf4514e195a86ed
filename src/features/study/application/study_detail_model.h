#pragma once

// What the study detail screen reads of a study: its modes, the far end of
// each link, the labels and colours of link types, and the requests that
// launch the analyses of linked passages.

#include "features/analysis/application/multi_reference_request.h"
#include "features/analysis/application/reference_weight_request.h"
#include "models/study/bible_passage.h"
#include "models/study/reference_link.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

class BibleStudyStore;

// In toolbar order; the index picks the view ("concept" is a keyword).
enum class DiagramMode { reference, notes, conceptMap, interpretive, topicWeight, synthesis, connections };

inline constexpr int kStudyRefSelectionLimit = 6;
inline const QString kNoReasonSaved =
    QStringLiteral("No reason saved yet \u2014 edit this reference\u2019s card below to add why it connects.");

// The route's "mode" key, compared exactly; anything else is the reference mode.
[[nodiscard]] DiagramMode diagramModeFromQuery(const std::optional<QString> &mode);
// The toolbar's label; empty for connections, which the toolbar does not offer.
[[nodiscard]] QString diagramModeLabel(DiagramMode mode);
[[nodiscard]] QList<DiagramMode> toolbarDiagramModes();

// The end of a link that is not the studied passage.
[[nodiscard]] const QString &farPassageId(const QString &passageId, const ReferenceLink &link);
[[nodiscard]] const std::optional<QString> &farVerseNoteId(const QString &passageId, const ReferenceLink &link);

// The links whose far passage is stored, in their order.
[[nodiscard]] QList<ReferenceLink> linksWithStoredFarEnd(const QString &passageId, const QList<ReferenceLink> &links,
                                                         const BibleStudyStore &store);
[[nodiscard]] int connectedReferenceNodeCount(const QString &passageId, const QList<ReferenceLink> &links,
                                              const BibleStudyStore &store);
// The far verse note's title, else the far passage's short reference, else its bare id.
[[nodiscard]] QString referenceTargetLabel(const QString &passageId, const ReferenceLink &link,
                                           const BibleStudyStore &store);

// ARGB of the type's table colour, "#00D4AA" without one; always opaque.
[[nodiscard]] quint32 referenceTypeArgb(ReferenceType type);

// The study's topic ids, then those of each far passage, each once.
[[nodiscard]] QStringList pageTopicIds(const QString &passageId, const QList<ReferenceLink> &links,
                                       const BibleStudyStore &store);

struct LinkTarget final {
    ReferenceLink link;
    BiblePassage target;
};
// The selected links, in the study's link order, whose far passage is stored.
[[nodiscard]] QList<LinkTarget> selectedLinkTargets(const QString &passageId, const QList<ReferenceLink> &links,
                                                    const QList<QString> &selected, const BibleStudyStore &store);

// The two-passage analysis of a study and one linked passage.
[[nodiscard]] ReferenceWeightRequest studyPairRequest(const BiblePassage &source, const BiblePassage &target,
                                                      ReferenceType type, const QString &translationId);
// The synthesis of a study and up to six linked passages; mode "deep" or "quick".
[[nodiscard]] MultiReferenceRequest studySynthesisRequest(const BiblePassage &source, const QList<LinkTarget> &records,
                                                          const QString &mode, const QString &translationId);

} // namespace lectorio
