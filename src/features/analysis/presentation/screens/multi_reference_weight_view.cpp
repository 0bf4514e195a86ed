/*
 * Shows the analysis of several references against one source passage, from loading through to
 * saving. A run loads the source text and then each reference text, hands them to the view, and
 * streams the generated answer into the loading body. When it settles, the header, hub and body
 * are rebuilt from the result held in _run. The sections are replaced whole instead of updated, so
 * callbacks and coroutines reach the view through a QPointer and test it after waiting. Tab, focus
 * and selection live in the view and so outlast each rebuild.
 */
#include "features/analysis/presentation/screens/multi_reference_weight_view.h"

#include "features/analysis/application/stored_analysis.h"
#include "features/analysis/presentation/widgets/analysis_back_button.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "features/analysis/presentation/widgets/mr_hub_graph.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/consensus/presentation/widgets/commentary_consensus_panel.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/analysis/multi_reference_weight_service.h"
#include "services/app_review/app_review_service.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "services/bible/translation_choice.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace lectorio {
namespace {

// The limit holds for each text on its own, and texts load one after another: a source and three
// references may take up to 40 seconds together.
constexpr auto kMrTextLimit = 10s;

// The mode in capitals on a tinted pill.
class MrModeBadge final : public QWidget {
public:
    // Capitals are made once here, so the measured text and the painted text are the same string.
    explicit MrModeBadge(const QString &mode) : _text(mode.toUpper())
    {
        setObjectName(QStringLiteral("MrModeBadge"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // Adds 8 pixels at each side and 3 above and below the centred text. Rounding up keeps the
        // last letter from being cut: a width of 40.2 gives 56.2, so 57.
        return {int(std::ceil(metrics.horizontalAdvance(_text) + 16)), int(std::ceil(metrics.height() + 6))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintTintedBox(painter, rect(), height() / 2.0, AppColors::primary(), 0.15f);
        painter.setFont(font());
        painter.setPen(AppColors::primary());
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    // Hides QWidget::font(), so sizeHint() and paintEvent() both use this font whatever the widget
    // has been given.
    [[nodiscard]] static QFont font() { return kitFont(10.5, 800, 0.6); }
    QString _text;
};

// Made outside the coroutine: a lambda holding a QPointer in a coroutine frame miscounts with GCC 12.
MultiReferenceWeightService::OnPartial mrPartialSink(QPointer<MultiReferenceWeightView> view)
{
    return [view](const MultiReferenceWeight &partial) {
        if (view)
            view->takePartial(partial);
    };
}

QList<MultiReferenceInput> mrServiceInputs(const QList<MultiRefInput> &refs, const QStringList &texts)
{
    QList<MultiReferenceInput> inputs;
    // An index without a text yields an empty string, so each reference still gets an entry and
    // the order of refs is kept.
    for (qsizetype i = 0; i < refs.size(); ++i)
        inputs.push_back({.label = refs[i].label, .text = texts.value(i), .type = referenceTypeName(refs[i].type)});
    return inputs;
}

// The source has no fallback: a timeout throws, and runAnalysis catches it and turns it into the
// view's error.
QCoro::Task<QString> mrSourceWithin(BibleJsonService &bible, MultiReferenceRequest request, QString translation)
{
    QCoro::Task<std::optional<QString>> limited =
        withTimeout(mrLoadSourceText(bible, std::move(request), std::move(translation)), kMrTextLimit);
    const std::optional<QString> text = co_await std::move(limited);
    if (!text)
        throw std::runtime_error("source text timed out");
    co_return QString(*text);
}

QCoro::Task<QString> mrRefWithin(BibleJsonService &bible, MultiRefInput ref, QString translationId, QString translation)
{
    // Must be read before ref is moved into the load below. The reference's own text stands in
    // after a timeout only if its translation is eligible; otherwise the result is empty, and the
    // run goes on either way.
    const QString fallback = isAiEligibleTranslation(translationId) ? ref.text : QString();
    QCoro::Task<std::optional<QString>> limited =
        withTimeout(mrLoadRefText(bible, std::move(ref), std::move(translationId), std::move(translation)), kMrTextLimit);
    const std::optional<QString> text = co_await std::move(limited);
    co_return text ? QString(*text) : fallback;
}

AnalysisViewBuilder mrViewBuilder(MultiReferenceRequest request, AnalysisViewServices services)
{
    // The lambda keeps its own copies of request and services, so each call can build a further
    // view from them.
    return [request, services](std::function<void()> onClose) -> QWidget * {
        return new MultiReferenceWeightView(request, services, std::move(onClose));
    };
}

} // namespace

MultiReferenceWeightView::MultiReferenceWeightView(MultiReferenceRequest request, AnalysisViewServices services,
                                                   std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), _request(std::move(request)), _services(std::move(services)), _onClose(std::move(onClose)),
      _column(rwColumnOf(this))
{
    setObjectName(QStringLiteral("MultiReferenceWeightView"));
    _column->addSpacing(2);
    rebuildHeader();
    _column->addSpacing(12);
    rebuildHub();
    _column->addSpacing(16);
    rebuildNote();
    // The labels stand in the order of MrTab, because the pressed index is cast straight to it:
    // index 3 is Map. A tab added to one must be added at the same place in the other.
    _tabs = new RwSegmentedTabBar({QStringLiteral("Synthesis"), QStringLiteral("References"), QStringLiteral("Evidence"),
                                   QStringLiteral("Map"), QStringLiteral("Voices")},
                                  int(_tab), [self = QPointer<MultiReferenceWeightView>(this)](int index) {
                                      if (self)
                                          self->selectTab(MrTab(index));
                                  });
    _column->addWidget(_tabs);
    _column->addSpacing(14);
    rebuildBody();
    // Comes last, because the run begins at once and rebuilds the body, which needs the column and
    // its sections in place. A new _run already counts as loading, so the body built just above is
    // the loading one too.
    startDetached(runMultiReferenceWeight(this));
}

void MultiReferenceWeightView::rebuildHeader()
{
    QPointer<MultiReferenceWeightView> self(this);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("MrHeader"));
    auto *row = flushRow(header, 0);
    _back = analysisBackButton([self] {
        if (self && self->_onClose)
            self->_onClose();
    }, QStringLiteral("MrBack"));
    row->addWidget(_back);
    row->addSpacing(6);
    auto *title = new KitText(QStringLiteral("Synthesis"), {.font = kitFont(17, 800), .maxLines = 1, .wrap = false});
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    row->addWidget(new MrModeBadge(_request.mode), 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addSpacing(8);
    // The button takes its saved state when made, so a change of that state shows only after
    // rebuildHeader().
    _save = new AnalysisSaveButton(_run.isSaved(), [self] {
        if (self)
            self->save();
    });
    row->addWidget(_save, 0, Qt::AlignVCenter);
    replaceLayoutWidget(*_column, _header, header);
    _header = header;
}

void MultiReferenceWeightView::rebuildHub()
{
    QList<MrSpoke> spokes;
    for (const QString &label : mrSpokeLabels(_request.refs, _run.result().get()))
        spokes.push_back({label, AppColors::primary()});
    // Focus counts from 1 and the hub from 0, with -1 for no focus: reference 3 is spoke 2.
    auto *hub = new MrHubGraph(_request.sourceLabel, spokes, _focusedRef ? *_focusedRef - 1 : -1,
                               [self = QPointer<MultiReferenceWeightView>(this)](int index) {
                                   if (self)
                                       self->selectSpoke(index);
                               });
    replaceLayoutWidget(*_column, _hub, hub);
    _hub = hub;
}

void MultiReferenceWeightView::rebuildNote()
{
    auto *note = new QWidget;
    auto *column = rwColumnOf(note);
    if (rwShowAnalyzedOn(_analysisTranslation, _request.translationId)) {
        column->addWidget(new RwAnalysisTranslationNote(_request.translationId, _analysisTranslation));
        column->addSpacing(12);
    } else {
        // An empty widget of no height holds the note's place in the column, so a later rebuild
        // has something to replace.
        note->setFixedHeight(0);
    }
    replaceLayoutWidget(*_column, _note, note);
    _note = note;
}

QList<MrLoadingRef> MultiReferenceWeightView::loadingRefs() const
{
    QList<MrLoadingRef> refs;
    // Before the texts have arrived, value() gives an empty string for each label.
    for (qsizetype i = 0; i < _request.refs.size(); ++i)
        refs.push_back({_request.refs[i].label, _refTexts.value(i)});
    return refs;
}

void MultiReferenceWeightView::rebuildBody()
{
    QWidget *body = nullptr;
    // Cleared first, because the old loading body is about to be replaced and takePartial() would
    // otherwise still write to it.
    _loadingBody = nullptr;
    if (!_run.isSettled()) {
        _loadingBody = new MrLoadingBody(_request.sourceLabel, int(_request.refs.size()));
        // On a retry the texts of the run before are still held, so they show at once, while
        // start() has already dropped the old partial.
        _loadingBody->setTexts(_sourceText, loadingRefs());
        _loadingBody->setPartial(_run.partial());
        body = _loadingBody;
    } else if (_run.error()) {
        // The error is tested before the result because both can be present: start() clears the
        // error and the partial answer but keeps an earlier result.
        body = new RwError(*_run.error(), [self = QPointer<MultiReferenceWeightView>(this)] {
            if (self)
                self->retry();
        });
    } else if (!_run.result()) {
        body = new LoadingRing;
    } else {
        body = buildTabBody();
    }
    replaceLayoutWidget(*_column, _body, body, 1);
    _body = body;
}

QWidget *MultiReferenceWeightView::buildTabBody()
{
    // Needs a result; rebuildBody() calls this only after testing for one.
    const MultiReferenceWeight &result = *_run.result();
    QPointer<MultiReferenceWeightView> self(this);
    switch (_tab) {
    case MrTab::synthesis:
        return mrSynthesisBody(_request.sourceLabel, _sourceText, result, refTextByRef(), _focusedRef,
                               [self](std::optional<int> number) {
                                   if (self)
                                       self->focusReference(number);
                               });
    case MrTab::references:
        return mrReferencesBody(result, refTextByRef(), _selectedRef, [self](int index) {
            if (self)
                self->selectReference(index);
        });
    case MrTab::map:
        return buildMapTab();
    case MrTab::voices:
        return analysisVoicesTab(_services.app, mrConsensusPassages(_request), QStringLiteral("MrVoicesTab"));
    case MrTab::evidence:
        // Evidence leaves the switch and is built by the final return, which gives the function a
        // body to return on every path.
        break;
    }
    return mrEvidenceBody(result, _selectedRef, _services.actions);
}

QWidget *MultiReferenceWeightView::buildMapTab()
{
    return _map.build(
        _run.result().get(),
        [this] {
            // Reads the result and the texts at the moment it is called, so a result must be
            // present by then.
            return synthesisOrbitSpec(mrReferenceInputs(_request, refTextByRef()), *_run.result(),
                                      mrSourceInput(_request, _sourceText));
        },
        _services.actions.router, QStringLiteral("MrMapTab"));
}

void MultiReferenceWeightView::selectTab(MrTab tab)
{
    if (tab == _tab)
        return;
    // Set before the rebuild, since buildTabBody() picks the body from _tab.
    _tab = tab;
    _tabs->setSelected(int(tab));
    // While loading, the choice is only recorded.
    if (_run.isSettled())
        rebuildBody();
}

void MultiReferenceWeightView::focusReference(std::optional<int> number)
{
    // Takes a number counted from 1, or none to clear the focus. The hub is rebuilt even while
    // loading; the selected reference stays as it was.
    _focusedRef = number;
    rebuildHub();
    if (_run.isSettled())
        rebuildBody();
}

void MultiReferenceWeightView::selectReference(int index)
{
    // Counts from 0 and leaves the focus alone, so the hub needs no rebuild.
    _selectedRef = index;
    if (_run.isSettled())
        rebuildBody();
}

void MultiReferenceWeightView::selectSpoke(int index)
{
    _selectedRef = index;
    // Spoke 2 selects index 2 and focuses reference 3. Without per-reference results there is
    // nothing to focus, so any earlier focus is cleared.
    _focusedRef = _run.result() && !_run.result()->references.isEmpty() ? std::optional<int>(index + 1) : std::nullopt;
    rebuildHub();
    if (_run.isSettled())
        rebuildBody();
}

void MultiReferenceWeightView::takePartial(const MultiReferenceWeight &partial)
{
    // Kept in the run as well as shown, so a loading body built later starts from the latest
    // partial answer.
    _run.takePartial(partial);
    if (_loadingBody)
        _loadingBody->setPartial(partial);
}

void MultiReferenceWeightView::retry()
{
    // Refused while a run is under way, so two runs never write to the same _run at once.
    if (!_run.canRetry())
        return;
    startDetached(runMultiReferenceWeight(this));
}

void MultiReferenceWeightView::save()
{
    if (!_run.canSave())
        return;
    // Marked before the task starts, so a second press finds canSave() false while the first save
    // is still waiting.
    _run.startSave();
    startDetached(saveMultiReferenceWeight(this));
}

QCoro::Task<std::optional<MultiReferenceWeight>> produceMultiReferenceWeight(QPointer<MultiReferenceWeightView> view)
{
    // Copied while the view is known to be alive; it may be destroyed during any wait below. The
    // text service is held by reference and must outlive these loads.
    const MultiReferenceRequest request = view->_request;
    const QString translation = resolveAnalysisTranslation(request.translationId);
    BibleJsonService &bible = *view->_services.text;
    QCoro::Task<QString> sourceTask = mrSourceWithin(bible, request, translation);
    const QString sourceText = co_await std::move(sourceTask);
    QStringList refTexts;
    // Texts are appended in the order of the references, so refTexts[i] belongs to refs[i]; the
    // service inputs and the loading rows pair them by index.
    for (const MultiRefInput &ref : request.refs) {
        QCoro::Task<QString> refTask = mrRefWithin(bible, ref, request.translationId, translation);
        refTexts.push_back(co_await std::move(refTask));
    }
    // With the view gone, returning nothing makes runAnalysis stop quietly, and no generation is
    // started.
    if (!view)
        co_return std::nullopt;
    view->_sourceText = sourceText;
    view->_refTexts = refTexts;
    view->_analysisTranslation = translation;
    if (view->_loadingBody)
        view->_loadingBody->setTexts(sourceText, view->loadingRefs());
    // Follows the assignment of _analysisTranslation, which decides whether the note appears.
    view->rebuildNote();
    QCoro::Task<MultiReferenceWeight> generation = MultiReferenceWeightService::instance().generate(
        request.mode, mrServiceInputs(request.refs, refTexts), request.sourceLabel, sourceText, translation,
        mrPartialSink(view));
    // The view is not touched after this wait; runAnalysis tests it again before using the result.
    co_return co_await std::move(generation);
}

QCoro::Task<> runMultiReferenceWeight(QPointer<MultiReferenceWeightView> view)
{
    return runAnalysis<MultiReferenceWeight>(
        view, &MultiReferenceWeightView::_run, [](MultiReferenceWeightView &shown) { shown.rebuildBody(); },
        [view] { return produceMultiReferenceWeight(view); },
        [](MultiReferenceWeightView &shown, const MultiReferenceWeight &result) {
            // Comes before the header is rebuilt, so that the save button is made with the right
            // state. An identical analysis found in the study counts as saved, and canSave() then
            // refuses another.
            shown._run.markSavedWhen(
                analysisAlreadySaved(analysisStudyStore(shown._services), shown.saveTarget(), shown.savedBlocks()));
            shown.rebuildHeader();
            shown.rebuildHub();
            // The run has already succeeded here, so this builds the tab now held in _tab,
            // including one chosen during loading.
            shown.rebuildBody();
            startDetached(AnalysisActivityStore::instance().recordRecent(
                mrActivity(shown._request, result, QDateTime::currentDateTime())));
            // Only the first passage is fetched ahead; mid(0, 1) also copes with an empty list.
            if (shown._services.app)
                prefetchVoicesFor(*shown._services.app, mrConsensusPassages(shown._request).mid(0, 1));
            AppReviewService::instance().recordDelight(AppReviewTrigger::multiReferenceSynthesis);
        });
}

QList<NoteBlock> MultiReferenceWeightView::savedBlocks() const
{
    // Dereferences the result, so it may be called only once a run has succeeded. Both callers,
    // the settled step and the save, meet this.
    return synthesisAnalysisBlocks(_request.mode, mrReferenceInputs(_request, refTextByRef()), *_run.result(),
                                   mrSourceInput(_request, _sourceText), _analysisTranslation);
}

AnalysisSaveTarget MultiReferenceWeightView::saveTarget() const
{
    return analysisSourceTarget(_request, QStringLiteral("Synthesis"));
}

QCoro::Task<> saveMultiReferenceWeight(QPointer<MultiReferenceWeightView> view)
{
    const MultiReferenceRequest request = view->_request;
    const MultiReferenceWeight result = *view->_run.result();
    const QPointer<BibleStudyStore> store = analysisStudyStore(view->_services);
    // Blocks and target come from the same two methods as the already-saved check, so what is
    // written matches what that check looks for.
    QCoro::Task<AnalysisSaveResult> saving =
        saveAnalysisToStudies(QPointer<QWidget>(view.data()), store, &AnalysisActivityStore::instance(),
                              mrActivity(request, result, QDateTime::currentDateTime()), view->savedBlocks(),
                              view->saveTarget(), mrSavedReferences(request, result));
    // If the view closes meanwhile, only the update of its state and header is skipped. A failed
    // outcome leaves the run unsaved, so saving can be tried again.
    return finishAnalysisSave(view, &MultiReferenceWeightView::_run, std::move(saving),
                              [](MultiReferenceWeightView &shown) { shown.rebuildHeader(); });
}

QCoro::Task<> showMultiReferenceWeightSheet(QPointer<QWidget> context, MultiReferenceRequest request,
                                            AnalysisViewServices services, AnalysisInlinePresenter present)
{
    return showAnalysisViewSheet(std::move(context), QStringLiteral("MultiReferenceWeightSheet"),
                                 mrViewBuilder(std::move(request), std::move(services)), std::move(present),
                                 AppColors::background());
}

} // namespace lectorio
