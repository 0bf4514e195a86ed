#pragma once

// How a source passage and a target passage are connected under one link
// type: both texts loaded in the analyses' translation, the analysis
// streamed with its stages and shimmering passages, then the result in four
// tabs (Highlights, Evidence, Map, Voices), with saving into Studies.

#include "features/analysis/application/analysis_orbit_spec.h"
#include "features/analysis/application/reference_weight_request.h"
#include "features/analysis/presentation/screens/analysis_run.h"
#include "features/analysis/presentation/widgets/analysis_result_tabs.h"
#include "shared/widgets/sheets/verse_actions_sheet.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class AnalysisAggregationSlot;
class AppServices;
class BibleJsonService;
class BibleStudyStore;
class ModalSheet;
class RwHeader;

enum class RwTab { highlights, evidence, map, voices };

// Hands a view's builder to an inline panel host; the builder gets the host's close callback.
using AnalysisInlinePresenter = std::function<void(std::function<QWidget *(std::function<void()> onClose)> build)>;

// What the views reach: the services (study store, commentators), the
// actions of linked references, and whether to stand in the desktop shell.
struct AnalysisViewServices {
    AppServices *app = nullptr;
    // The verses the views weigh; the views that read them need it.
    BibleJsonService *text = nullptr;
    VerseActionsServices actions;
};

// The streaming body: progress stages, the two passages once the partial
// answer is complete (wave until their first highlight, then tinted), and
// the dimensions so far. Updated in place, so the stages keep stepping.
class RwLoadingBody final : public QWidget {
    Q_OBJECT
public:
    RwLoadingBody(QString sourceLabel, QString targetLabel, QString typeLabel, QWidget *parent = nullptr);
    void setTexts(const QString &sourceText, const QString &targetText);
    void setPartial(const std::optional<ReferenceWeight> &partial);
    [[nodiscard]] bool showsSpinnerOnly() const { return _spinnerOnly; }
    [[nodiscard]] bool showsPassages() const { return _passagesShown; }

private:
    void rebuildPassages();

    QString _sourceLabel, _targetLabel, _typeLabel;
    QString _sourceText, _targetText;
    std::optional<ReferenceWeight> _partial;
    bool _spinnerOnly = true;
    bool _passagesShown = false;
    bool _sourceTinted = false, _targetTinted = false;
    QVBoxLayout *_column;
    QWidget *_stages = nullptr;
    QWidget *_passages = nullptr;
    AnalysisAggregationSlot *_dimensionsSlot = nullptr;
};

class ReferenceWeightView final : public QWidget {
    Q_OBJECT
public:
    ReferenceWeightView(ReferenceWeightRequest request, AnalysisViewServices services, std::function<void()> onClose,
                        QWidget *parent = nullptr);

    [[nodiscard]] const ReferenceWeightRequest &request() const { return _request; }
    [[nodiscard]] bool isLoading() const { return _run.isLoading(); }
    [[nodiscard]] bool isFinished() const { return _run.isFinished(); }
    [[nodiscard]] const std::optional<QString> &error() const { return _run.error(); }
    [[nodiscard]] const std::shared_ptr<const ReferenceWeight> &result() const { return _run.result(); }
    [[nodiscard]] const QString &sourceText() const { return _sourceText; }
    [[nodiscard]] const QString &targetText() const { return _targetText; }
    [[nodiscard]] const QString &analysisTranslation() const { return _analysisTranslation; }
    [[nodiscard]] RwTab tab() const { return _tab; }
    [[nodiscard]] bool isSaved() const { return _run.isSaved(); }
    [[nodiscard]] RwHeader *header() const { return _header; }
    [[nodiscard]] QWidget *body() const { return _body; }
    [[nodiscard]] QString typeLabel() const;
    [[nodiscard]] QColor typeColour() const;
    // The orbit map of the shown result, made once per result.
    [[nodiscard]] const AnalysisOrbitSpec *mapSpec() const { return _map.spec(); }

    void selectTab(RwTab tab);
    // A partial answer of the running stream.
    void takePartial(const ReferenceWeight &partial);
    void retry();
    void save();

    friend QCoro::Task<std::optional<ReferenceWeight>> produceReferenceWeight(QPointer<ReferenceWeightView> view);
    friend QCoro::Task<> runReferenceWeight(QPointer<ReferenceWeightView> view);
    friend QCoro::Task<> saveReferenceWeight(QPointer<ReferenceWeightView> view);

private:
    void rebuildHeader();
    void rebuildBody();
    // What a save writes of the shown result, and where.
    [[nodiscard]] QList<NoteBlock> savedBlocks() const;
    [[nodiscard]] AnalysisSaveTarget saveTarget() const;
    [[nodiscard]] QWidget *buildResultBody();
    [[nodiscard]] QWidget *buildTabBody();
    [[nodiscard]] QWidget *buildMapTab();

    ReferenceWeightRequest _request;
    AnalysisViewServices _services;
    std::function<void()> _onClose;
    AnalysisRun<ReferenceWeight> _run;
    QString _sourceText, _targetText, _analysisTranslation;
    AnalysisMapTab _map;
    RwTab _tab = RwTab::highlights;
    QVBoxLayout *_column;
    RwHeader *_header = nullptr;
    QWidget *_body = nullptr;
    RwLoadingBody *_loadingBody = nullptr;
};

// Builds an analysis view given the close of the sheet or panel around it.
using AnalysisViewBuilder = AnalysisInlinePresenter::argument_type;

// The sheets' frame (16, 10, 16, 16 of padding, the height given) around the
// view that makeView builds with the sheet's close.
[[nodiscard]] QWidget *analysisSheetFrame(const QString &name, double height, ModalSheet &sheet,
                                          const AnalysisViewBuilder &makeView);

// The view that make builds, in a bottom sheet named name (0.88 of the
// context's window high) or inline through the presenter; completes when the
// sheet closes (at once inline).
QCoro::Task<> showAnalysisViewSheet(QPointer<QWidget> context, QString name, AnalysisViewBuilder make,
                                    AnalysisInlinePresenter present, QColor background);

// The study store a view saves into: the program's, else the one its actions carry.
[[nodiscard]] QPointer<BibleStudyStore> analysisStudyStore(const AnalysisViewServices &services);


// Opens the view in a bottom sheet on the window of the context, or inline
// through the presenter; completes when the sheet closes (at once inline).
QCoro::Task<> showReferenceWeightSheet(QPointer<QWidget> context, ReferenceWeightRequest request,
                                       AnalysisViewServices services, AnalysisInlinePresenter present = {});

} // namespace lectorio
