#pragma once

// "Synthesis": how a set of cross-references, taken together, illuminates
// one source passage. Every text loaded in the analyses' translation, the
// analysis streamed with its stages and passages, then the result under a
// hub graph in five tabs (Synthesis, References, Evidence, Map, Voices),
// with saving into Studies.

#include "features/analysis/application/analysis_orbit_spec.h"
#include "features/analysis/application/multi_reference_request.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/analysis/presentation/widgets/mr_bodies.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class MrHubGraph;
class MrLoadingBody;
class RwSegmentedTabBar;
class TapSurface;

enum class MrTab { synthesis, references, evidence, map, voices };

class MultiReferenceWeightView final : public QWidget {
    Q_OBJECT
public:
    MultiReferenceWeightView(MultiReferenceRequest request, AnalysisViewServices services, std::function<void()> onClose,
                             QWidget *parent = nullptr);

    [[nodiscard]] const MultiReferenceRequest &request() const { return _request; }
    [[nodiscard]] bool isLoading() const { return _run.isLoading(); }
    [[nodiscard]] bool isFinished() const { return _run.isFinished(); }
    [[nodiscard]] const std::optional<QString> &error() const { return _run.error(); }
    [[nodiscard]] const std::shared_ptr<const MultiReferenceWeight> &result() const { return _run.result(); }
    [[nodiscard]] const QString &sourceText() const { return _sourceText; }
    [[nodiscard]] const QStringList &refTexts() const { return _refTexts; }
    [[nodiscard]] const QString &analysisTranslation() const { return _analysisTranslation; }
    [[nodiscard]] QMap<QString, QString> refTextByRef() const { return mrRefTextByRef(_request.refs, _refTexts); }
    [[nodiscard]] MrTab tab() const { return _tab; }
    [[nodiscard]] std::optional<int> focusedRef() const { return _focusedRef; }
    [[nodiscard]] int selectedRef() const { return _selectedRef; }
    [[nodiscard]] bool isSaved() const { return _run.isSaved(); }
    [[nodiscard]] MrHubGraph *hubGraph() const { return _hub; }
    [[nodiscard]] RwSegmentedTabBar *tabBar() const { return _tabs; }
    [[nodiscard]] TapSurface *back() const { return _back; }
    [[nodiscard]] QWidget *saveButton() const { return _save; }
    [[nodiscard]] QWidget *body() const { return _body; }
    // The orbit map of the shown result, made once per result.
    [[nodiscard]] const AnalysisOrbitSpec *mapSpec() const { return _map.spec(); }

    void selectTab(MrTab tab);
    void focusReference(std::optional<int> number);
    void selectReference(int index);
    // A tap on satellite i: selects it and, with per-reference results, focuses it.
    void selectSpoke(int index);
    void takePartial(const MultiReferenceWeight &partial);
    void retry();
    void save();

    friend QCoro::Task<std::optional<MultiReferenceWeight>>
    produceMultiReferenceWeight(QPointer<MultiReferenceWeightView> view);
    friend QCoro::Task<> runMultiReferenceWeight(QPointer<MultiReferenceWeightView> view);
    friend QCoro::Task<> saveMultiReferenceWeight(QPointer<MultiReferenceWeightView> view);

private:
    void rebuildHeader();
    // What a save writes of the shown result, and where.
    [[nodiscard]] QList<NoteBlock> savedBlocks() const;
    [[nodiscard]] AnalysisSaveTarget saveTarget() const;
    void rebuildHub();
    void rebuildNote();
    void rebuildBody();
    [[nodiscard]] QWidget *buildTabBody();
    [[nodiscard]] QWidget *buildMapTab();
    [[nodiscard]] QList<MrLoadingRef> loadingRefs() const;

    MultiReferenceRequest _request;
    AnalysisViewServices _services;
    std::function<void()> _onClose;
    AnalysisRun<MultiReferenceWeight> _run;
    QString _sourceText;
    QStringList _refTexts;
    QString _analysisTranslation;
    AnalysisMapTab _map;
    MrTab _tab = MrTab::synthesis;
    std::optional<int> _focusedRef;
    int _selectedRef = 0;
    QVBoxLayout *_column;
    QWidget *_header = nullptr;
    TapSurface *_back = nullptr;
    QWidget *_save = nullptr;
    MrHubGraph *_hub = nullptr;
    QWidget *_note = nullptr;
    RwSegmentedTabBar *_tabs = nullptr;
    QWidget *_body = nullptr;
    MrLoadingBody *_loadingBody = nullptr;
};

// Opens the view in a bottom sheet on the window of the context, or inline
// through the presenter; completes when the sheet closes (at once inline).
QCoro::Task<> showMultiReferenceWeightSheet(QPointer<QWidget> context, MultiReferenceRequest request,
                                            AnalysisViewServices services, AnalysisInlinePresenter present = {});

} // namespace lectorio
