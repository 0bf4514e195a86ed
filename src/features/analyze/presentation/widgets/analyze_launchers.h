#pragma once

// The hub's three launch functions: hub passages become one of the four
// passage analyses, shown as a bottom sheet or, given a presenter, inline.
// The Analyze screen, the assistant's insight chips and the journal's
// reference launchers call them; they start without waiting, catch their own
// errors, and after every wait go on only while the caller is still shown.

#include "features/analysis/presentation/screens/multi_reference_weight_view.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/analysis/presentation/screens/topic_verse_weight_view.h"
#include "features/analysis/application/interpretive_weight_request.h"
#include "features/analyze/application/analyze_enums.h"
#include "services/analysis/passage_ref.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class AppServices;
class BibleJsonService;
class Router;

template <typename Request>
using AnalyzeSheet =
    std::function<QCoro::Task<>(QPointer<QWidget>, Request, AnalysisViewServices, AnalysisInlinePresenter)>;

// The four analysis sheets a launch opens; tests put fakes in their place.
struct AnalyzeSheets {
    AnalyzeSheet<MultiReferenceRequest> synthesis;
    AnalyzeSheet<ReferenceWeightRequest> reference;
    AnalyzeSheet<InterpretiveWeightRequest> interpretive;
    AnalyzeSheet<TopicVerseRequest> topic;
};
// The program's sheets.
[[nodiscard]] AnalyzeSheets programAnalyzeSheets();
// The interpretive sheet lives with the studies, so the composition root hands it in;
// unset, an interpretive launch opens nothing.
void setProgramInterpretiveSheet(AnalyzeSheet<InterpretiveWeightRequest> sheet);

// A passage's text ("16 For God … 17 …"); throws when it cannot be read.
using AnalyzeVerseText = std::function<QCoro::Task<QString>(QString bookId, int chapter, int firstVerse, int lastVerse,
                                                            QString translationId)>;
[[nodiscard]] AnalyzeVerseText programVerseText(BibleJsonService &text);
// The topics scriptural sources attest for a verse; empty on failure.
using AnalyzeAttestedTopics = std::function<QCoro::Task<QSet<QString>>(QString bookId, int chapter, int verse)>;
[[nodiscard]] AnalyzeAttestedTopics programAttestedTopics();

struct AnalyzeLaunchServices {
    // The reading translation and the study store; the analysis views' services.
    AppServices *app = nullptr;
    // Where the analysis views' links navigate.
    QPointer<Router> router;
    AnalyzeSheets sheets = programAnalyzeSheets();
    // The app's text service when unset.
    AnalyzeVerseText verseText;
    AnalyzeAttestedTopics attestedTopics = programAttestedTopics();
};

inline const QString kAnalyzePassageUnavailable = QStringLiteral("Couldn't load that passage \u2014 try again.");
inline const QString kAnalyzeNoTopics =
    QStringLiteral("No topics linked to this verse yet \u2014 add one from the Topics tab.");

// The first passage against the others (two to six passages), all under one link type.
QCoro::Task<> launchSynthesisAnalysis(QPointer<QWidget> context, AnalyzeLaunchServices services,
                                      QList<PassageRef> passages, AnalyzeLinkType type,
                                      AnalysisInlinePresenter present = {});
// Fetches the target's text in the reading translation first.
QCoro::Task<> launchReferenceAnalysis(QPointer<QWidget> context, AnalyzeLaunchServices services, PassageRef source,
                                      PassageRef target, AnalyzeLinkType type, AnalysisInlinePresenter present = {});
// The same under the study data's own link type (a pair from the history).
QCoro::Task<> launchReferenceAnalysis(QPointer<QWidget> context, AnalyzeLaunchServices services, PassageRef source,
                                      PassageRef target, ReferenceType type, AnalysisInlinePresenter present = {});
// The interpretive weight over the passage's text in the analysis
// translation, or the topic weight of its first verse.
QCoro::Task<> launchVerseWeightAnalysis(QPointer<QWidget> context, AnalyzeLaunchServices services, WeightKind kind,
                                        PassageRef passage, AnalysisInlinePresenter present = {});

} // namespace lectorio
