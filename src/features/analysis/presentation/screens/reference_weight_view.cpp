/*
 * Weighs how a source passage and a target passage are linked and shows the answer in tabs. The
 * constructor builds a header and a loading body, then starts runReferenceWeight, which loads both
 * texts and streams the analysis through produceReferenceWeight. Partial answers come back through
 * takePartial into the loading body, and the final result makes the header and body be built anew.
 * _run holds the state of the run, and rebuildBody picks the loading, error or result body from
 * it. The coroutines hold the view by QPointer because it can be closed while they wait. The sheet
 * and study store helpers near the end also serve the topic view.
 */
#include "features/analysis/presentation/screens/reference_weight_view.h"

#include "features/analysis/application/analysis_aggregation.h"
#include "features/analysis/application/stored_analysis.h"
#include "features/analysis/presentation/widgets/analysis_progress_parts.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "features/analysis/presentation/widgets/analysis_streaming.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_header.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/consensus/presentation/widgets/commentary_consensus_panel.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/analysis/reference_weight_service.h"
#include "services/app_review/app_review_service.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/state_error.h"
#include "services/bible/translation_choice.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace lectorio {
namespace {

const QString kRwNoEvidence = QStringLiteral("No further textual evidence was surfaced for this connection.");

// Gives one percent per dimension in the order received: dimensions of 60 and 40 give [60, 40]. No
// partial gives an empty list. setPartial feeds this to analysisAggregationComplete to decide when
// the passages may appear.
QList<int> rwPercentsOf(const std::optional<ReferenceWeight> &partial)
{
    QList<int> percents;
    if (partial)
        for (const ReferenceWeightDimension &dimension : partial->dimensions)
            percents.push_back(dimension.percent);
    return percents;
}

// Made outside the coroutine: a lambda holding a QPointer in a coroutine frame miscounts with GCC 12.
ReferenceWeightService::OnPartial rwPartialSink(QPointer<ReferenceWeightView> view)
{
    // The stream can outlive the view, so the sink holds a QPointer and drops partials that arrive
    // after the view is destroyed.
    return [view](const ReferenceWeight &partial) {
        if (view)
            view->takePartial(partial);
    };
}

// Made outside the coroutine, like the partial sinks.
std::function<QWidget *(ModalSheet &)> analysisSheetBuilder(QString name, AnalysisViewBuilder make, double height)
{
    // Name, builder and height are captured by value, so the returned function does not depend on
    // the caller's locals when the sheet calls it.
    return [name, make, height](ModalSheet &sheet) -> QWidget * { return analysisSheetFrame(name, height, sheet, make); };
}

AnalysisViewBuilder rwViewBuilder(ReferenceWeightRequest request, AnalysisViewServices services)
{
    // The request and services are copied into each new view instead of moved, so the same builder
    // can be called again. The close callback belongs to a single call and is moved.
    return [request, services](std::function<void()> onClose) -> QWidget * {
        return new ReferenceWeightView(request, services, std::move(onClose));
    };
}

} // namespace

QWidget *analysisSheetFrame(const QString &name, double height, ModalSheet &sheet, const AnalysisViewBuilder &makeView)
{
    auto *frame = new QWidget;
    frame->setObjectName(name);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 10, 16, 16);
    // The cast drops the fraction: a height of 880.88 becomes 880.
    frame->setFixedHeight(int(height));
    // The view may call its close after the sheet is gone, so the callback holds a QPointer and
    // then does nothing.
    QPointer<ModalSheet> owner(&sheet);
    column->addWidget(makeView([owner] {
        if (owner)
            owner->close();
    }));
    return frame;
}

// Starts with just a spinner. _stages points to whatever fills the body at the moment, first the
// spinner and later the scrolling list, so that setTexts can swap it. _passages and
// _dimensionsSlot stay null until that swap, which is why setPartial checks _spinnerOnly before
// using them.
RwLoadingBody::RwLoadingBody(QString sourceLabel, QString targetLabel, QString typeLabel, QWidget *parent)
    : QWidget(parent), _sourceLabel(std::move(sourceLabel)), _targetLabel(std::move(targetLabel)),
      _typeLabel(std::move(typeLabel)), _column(rwColumnOf(this))
{
    setObjectName(QStringLiteral("RwLoadingBody"));
    auto *spinner = new LoadingRing;
    _column->addWidget(spinner, 1, Qt::AlignCenter);
    _stages = spinner;
}

void RwLoadingBody::setTexts(const QString &sourceText, const QString &targetText)
{
    _sourceText = sourceText;
    _targetText = targetText;
    // The swap from spinner to stages happens once, and one non-empty text is enough for it. With
    // both texts empty the spinner stays; later calls only store the texts for the next rebuild of
    // the passages.
    if (!_spinnerOnly || (sourceText.isEmpty() && targetText.isEmpty()))
        return;
    _spinnerOnly = false;
    // Deleting the spinner also takes it out of the layout, so the list added below gets the whole
    // column.
    delete _stages;
    const AnalysisLoadingList list = analysisLoadingList(rwStages(_typeLabel), QStringLiteral("RwLoadingList"));
    _passages = list.passages;
    _dimensionsSlot = list.aggregation;
    _column->addWidget(list.scroll, 1);
    _stages = list.scroll;
    // A partial that came while the spinner was up was only stored. It is applied now that the
    // passages and the dimension slot exist.
    setPartial(_partial);
}

void RwLoadingBody::setPartial(const std::optional<ReferenceWeight> &partial)
{
    // Stored before the spinner check, so a partial that arrives ahead of the texts is not lost.
    _partial = partial;
    if (_spinnerOnly)
        return;
    // A highlight on either side is enough; the other passage may still have none.
    const bool anyHighlight = partial && (!partial->sourceHighlights.isEmpty() || !partial->targetHighlights.isEmpty());
    if (analysisAggregationComplete(rwPercentsOf(partial), anyHighlight))
        rebuildPassages();
    // The dimensions are passed on with each partial, even when the passages are not ready to be
    // built.
    if (partial)
        _dimensionsSlot->setDimensions(partial->dimensions);
}

// Clears the passage area and fills it with both cards from the stored partial. A missing partial
// counts as no highlights on either side.
void RwLoadingBody::rebuildPassages()
{
    const QList<ReferenceHighlight> source = _partial ? _partial->sourceHighlights : QList<ReferenceHighlight>{};
    const QList<ReferenceHighlight> target = _partial ? _partial->targetHighlights : QList<ReferenceHighlight>{};
    // Each card changes once: from the wave to its tinted text.
    const bool first = !_passagesShown;
    const bool sourceTinted = !source.isEmpty();
    const bool targetTinted = !target.isEmpty();
    // Returns early when neither side had highlights before and neither has them now, so the
    // untinted cards are left undisturbed. Once a side has highlights, both cards are made again
    // on each call, which lets highlights from later partials show.
    if (!first && sourceTinted == _sourceTinted && targetTinted == _targetTinted && !sourceTinted && !targetTinted)
        return;
    _passagesShown = true;
    _sourceTinted = sourceTinted;
    _targetTinted = targetTinted;
    QLayout *layout = _passages->layout();
    // takeAt hands over the layout item but not its widget, so both are deleted. For a spacing
    // item widget() is null, and deleting null does nothing.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // addSpacing belongs to QBoxLayout and not to QLayout, hence the cast. The passages widget
    // must therefore keep a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(layout);
    // Both reveals are told whether this is the first showing, so a later rebuild can be treated
    // differently. The source gets 0 ms and the target 160 ms.
    auto *sourceReveal = new AnalysisReveal(rwPassage(_sourceLabel, _sourceText, source), 0ms, first);
    sourceReveal->setObjectName(QStringLiteral("source-passage"));
    column->addWidget(sourceReveal);
    column->addSpacing(12);
    auto *targetReveal = new AnalysisReveal(rwPassage(_targetLabel, _targetText, target), 160ms, first);
    targetReveal->setObjectName(QStringLiteral("target-passage"));
    column->addWidget(targetReveal);
    column->addSpacing(14);
    _passages->show();
}

ReferenceWeightView::ReferenceWeightView(ReferenceWeightRequest request, AnalysisViewServices services,
                                         std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), _request(std::move(request)), _services(std::move(services)), _onClose(std::move(onClose)),
      _column(rwColumnOf(this))
{
    setObjectName(QStringLiteral("ReferenceWeightView"));
    rebuildHeader();
    _column->addSpacing(24);
    rebuildBody();
    // Started last, because the run writes into _loadingBody and rebuilds the header and body made
    // above.
    startDetached(runReferenceWeight(this));
}

QString ReferenceWeightView::typeLabel() const { return rwTypeLabel(_request.referenceType); }

QColor ReferenceWeightView::typeColour() const { return rwRefTypeColor(referenceTypeLabel(_request.referenceType).color); }

// Replaces the whole header instead of updating it, so anything that changes the result or the
// saved state has to call this again. Until there is a result, onSave is an empty function.
void ReferenceWeightView::rebuildHeader()
{
    QPointer<ReferenceWeightView> self(this);
    auto *header = new RwHeader({.sourceLabel = _request.sourceLabel,
                                 .targetLabel = _request.targetLabel,
                                 .typeLabel = typeLabel(),
                                 .typeColour = typeColour(),
                                 .onBack = [self] {
                                     if (self && self->_onClose)
                                         self->_onClose();
                                 },
                                 .onSave = _run.result() ? std::function<void()>([self] {
                                     if (self)
                                         self->save();
                                 })
                                                   : std::function<void()>{},
                                 .saved = _run.isSaved(),
                                 .desktopShell = useDesktopShell(ShellMetrics::of(this))});
    replaceLayoutWidget(*_column, _header, header);
    _header = header;
}

// Shows the loading body while the run is unsettled, the error body if it settled with an error,
// and otherwise the result. The result branch dereferences _run.result(), so a run settled without
// an error must have one.
void ReferenceWeightView::rebuildBody()
{
    QWidget *body = nullptr;
    // Cleared first because the old body is about to be replaced. takePartial and
    // produceReferenceWeight take a non-null _loadingBody to mean that the loading body is on
    // screen.
    _loadingBody = nullptr;
    if (!_run.isSettled()) {
        _loadingBody = new RwLoadingBody(_request.sourceLabel, _request.targetLabel, typeLabel());
        // A new loading body catches up with what is already known. On the first build both texts
        // are empty and it stays on the spinner; one made after the texts were loaded opens on the
        // stages.
        _loadingBody->setTexts(_sourceText, _targetText);
        _loadingBody->setPartial(_run.partial());
        body = _loadingBody;
    } else if (_run.error()) {
        body = new RwError(*_run.error(), [self = QPointer<ReferenceWeightView>(this)] {
            if (self)
                self->retry();
        });
    } else {
        body = buildResultBody();
    }
    replaceLayoutWidget(*_column, _body, body, 1);
    _body = body;
}

// Builds the map whichever tab is chosen, so _map sees the result even if the Map tab is never
// opened. If another tab is showing, the unused widget has no parent yet and has to be deleted
// here.
QWidget *ReferenceWeightView::buildResultBody()
{
    QWidget *map = buildMapTab();
    auto *result = new QWidget;
    result->setObjectName(QStringLiteral("RwResultBody"));
    auto *column = rwColumnOf(result);
    if (rwShowAnalyzedOn(_analysisTranslation, _request.translationId)) {
        column->addWidget(new RwAnalysisTranslationNote(_request.translationId, _analysisTranslation));
        column->addSpacing(12);
    }
    // The label order must match RwTab, because the index is cast straight to it: index 2 is the
    // third label, Map, and RwTab::map.
    column->addWidget(new RwSegmentedTabBar(
        {QStringLiteral("Highlights"), QStringLiteral("Evidence"), QStringLiteral("Map"), QStringLiteral("Voices")},
        int(_tab), [self = QPointer<ReferenceWeightView>(this)](int index) {
            if (self)
                self->selectTab(RwTab(index));
        }));
    column->addSpacing(14);
    QWidget *tab = nullptr;
    if (_tab == RwTab::map) {
        tab = map;
    } else {
        delete map;
        tab = buildTabBody();
    }
    column->addWidget(tab, 1);
    return result;
}

// Needs a result, which it dereferences at once. buildResultBody deals with the map itself, so the
// map case here just leads to the return after the switch.
QWidget *ReferenceWeightView::buildTabBody()
{
    const ReferenceWeight &result = *_run.result();
    switch (_tab) {
    case RwTab::highlights: {
        auto *inner = new QWidget;
        auto *list = rwColumnOf(inner);
        list->addWidget(new RwHighlightCard(
            {.title = _request.sourceLabel, .text = _sourceText, .highlights = result.sourceHighlights}));
        list->addSpacing(12);
        list->addWidget(new RwHighlightCard(
            {.title = _request.targetLabel, .text = _targetText, .highlights = result.targetHighlights}));
        list->addSpacing(4);
        list->addWidget(new RwStackedWeightBar(result.dimensions));
        list->addSpacing(4);
        for (const ReferenceWeightDimension &dimension : result.dimensions) {
            list->addWidget(new RwDimensionRow(dimension));
            list->addSpacing(14);
        }
        // An empty summary adds neither the card nor the gap before it.
        if (!result.summary.isEmpty()) {
            list->addSpacing(6);
            list->addWidget(new RwSummary(result.summary));
        }
        list->addSpacing(10);
        // Takes up the spare height, so short content stays at the top of the page.
        list->addStretch(1);
        QScrollArea *scroll = rwScroll(inner);
        scroll->setObjectName(QStringLiteral("RwHighlightsTab"));
        return scroll;
    }
    case RwTab::evidence:
        return new RwEvidence(result.evidence, kRwNoEvidence, _services.actions);
    case RwTab::voices:
        // These are the same passages that runReferenceWeight passes to prefetchVoicesFor when the
        // result arrives.
        return analysisVoicesTab(_services.app, rwConsensusPassages(_request), QStringLiteral("RwVoicesTab"));
    case RwTab::map:
        break;
    }
    return buildMapTab();
}

QWidget *ReferenceWeightView::buildMapTab()
{
    // Each tab change builds the body again and so comes through here. The spec is given as a
    // callback beside the result pointer, so it need not be worked out again for a result _map
    // already knows.
    return _map.build(
        _run.result().get(),
        [this] {
            return referenceOrbitSpec(*_run.result(), rwSourceInput(_request, _sourceText),
                                      rwTargetInput(_request, _targetText));
        },
        _services.actions.router, QStringLiteral("RwMapTab"));
}

void ReferenceWeightView::takePartial(const ReferenceWeight &partial)
{
    // Kept in _run as well as shown, so a loading body built later starts from the latest partial.
    _run.takePartial(partial);
    if (_loadingBody)
        _loadingBody->setPartial(partial);
}

void ReferenceWeightView::selectTab(RwTab tab)
{
    // Choosing the current tab again does nothing, which avoids rebuilding the page and losing its
    // scroll position.
    if (tab == _tab)
        return;
    _tab = tab;
    rebuildBody();
}

void ReferenceWeightView::retry()
{
    if (!_run.canRetry())
        return;
    startDetached(runReferenceWeight(this));
}

void ReferenceWeightView::save()
{
    if (!_run.canSave())
        return;
    // Marked as saving before the coroutine starts, so the state is already set when
    // saveReferenceWeight begins.
    _run.startSave();
    startDetached(saveReferenceWeight(this));
}

// Loads the source text, then the target text, records both on the view and streams the analysis.
// An empty optional means the view was closed while the texts loaded. The view and its text
// service must exist on entry, since both are dereferenced before the first wait.
QCoro::Task<std::optional<ReferenceWeight>> produceReferenceWeight(QPointer<ReferenceWeightView> view)
{
    // A copy, because the view that owns the request may be destroyed during the waits below.
    const ReferenceWeightRequest request = view->_request;
    const QString translation = resolveAnalysisTranslation(request.translationId);
    BibleJsonService &bible = *view->_services.text;
    QCoro::Task<QString> sourceTask = rwLoadSourceText(bible, request, translation);
    const QString sourceText = co_await std::move(sourceTask);
    QCoro::Task<QString> targetTask = rwLoadTargetText(bible, request, translation);
    const QString targetText = co_await std::move(targetTask);
    // One check covers both loads, since nothing between them touches the view.
    if (!view)
        co_return std::nullopt;
    // Recorded before the analysis starts, so the highlights, the map and the saved blocks use the
    // very texts and translation that were weighed.
    view->_sourceText = sourceText;
    view->_targetText = targetText;
    view->_analysisTranslation = translation;
    if (view->_loadingBody)
        view->_loadingBody->setTexts(sourceText, targetText);
    QCoro::Task<ReferenceWeight> generation = ReferenceWeightService::instance().generate(
        request.sourceLabel, sourceText, request.targetLabel, targetText, translation, rwPartialSink(view));
    co_return co_await std::move(generation);
}

// Hands the shared runner the _run member to work on, a way to redraw the body, the producer, and
// the steps to take with a finished result. It is a plain function that returns the runner's task.
QCoro::Task<> runReferenceWeight(QPointer<ReferenceWeightView> view)
{
    return runAnalysis<ReferenceWeight>(
        view, &ReferenceWeightView::_run, [](ReferenceWeightView &shown) { shown.rebuildBody(); },
        [view] { return produceReferenceWeight(view); },
        [](ReferenceWeightView &shown, const ReferenceWeight &result) {
            // Must come before rebuildHeader, which reads the saved state. saveTarget and
            // savedBlocks describe what a save would write, so this asks whether the same content
            // is already there. savedBlocks reads _run.result(), so the result must be in _run by
            // now.
            shown._run.markSavedWhen(
                analysisAlreadySaved(analysisStudyStore(shown._services), shown.saveTarget(), shown.savedBlocks()));
            shown.rebuildHeader();
            shown.rebuildBody();
            // Runs detached after the result is on screen, so showing it does not wait for the
            // activity store.
            startDetached(AnalysisActivityStore::instance().recordRecent(
                rwActivity(shown._request, result, QDateTime::currentDateTime())));
            if (shown._services.app)
                prefetchVoicesFor(*shown._services.app, rwConsensusPassages(shown._request));
            AppReviewService::instance().recordDelight(AppReviewTrigger::referenceWeight);
        });
}

// Used both for the check for an earlier save and for the save itself, so the two compare like
// with like. Needs a result.
QList<NoteBlock> ReferenceWeightView::savedBlocks() const
{
    return referenceAnalysisBlocks(*_run.result(), rwSourceInput(_request, _sourceText),
                                   rwTargetInput(_request, _targetText), _analysisTranslation);
}

AnalysisSaveTarget ReferenceWeightView::saveTarget() const
{
    return analysisSourceTarget(_request, QStringLiteral("Reference"));
}

QCoro::Task<> saveReferenceWeight(QPointer<ReferenceWeightView> view)
{
    // The request and result are copied and the rest is read from the view before the returned
    // task is awaited, so the save does not depend on the view staying open.
    const ReferenceWeightRequest request = view->_request;
    const ReferenceWeight result = *view->_run.result();
    const QPointer<BibleStudyStore> store = analysisStudyStore(view->_services);
    // The saved reference points to the target passage. An empty summary becomes no note at all
    // instead of an empty one.
    AnalysisSavedReference reference{.bookId = request.targetBookId,
                                     .chapter = request.targetChapter,
                                     .verseStart = request.targetVerseStart,
                                     .verseEnd = request.targetVerseEnd,
                                     .type = request.referenceType,
                                     .note = result.summary.isEmpty() ? std::nullopt
                                                                      : std::optional<QString>(result.summary)};
    QCoro::Task<AnalysisSaveResult> saving =
        saveAnalysisToStudies(QPointer<QWidget>(view.data()), store, &AnalysisActivityStore::instance(),
                              rwActivity(request, result, QDateTime::currentDateTime()), view->savedBlocks(),
                              view->saveTarget(), {reference});
    // Only the header is rebuilt after a save, so the open tab and its scroll position are kept.
    return finishAnalysisSave(view, &ReferenceWeightView::_run, std::move(saving),
                              [](ReferenceWeightView &shown) { shown.rebuildHeader(); });
}

QCoro::Task<> showAnalysisViewSheet(QPointer<QWidget> context, QString name, AnalysisViewBuilder make,
                                    AnalysisInlinePresenter present, QColor background)
{
    // A presenter takes precedence over the sheet, and the context is not looked at in that case.
    if (present) {
        present(std::move(make));
        co_return;
    }
    // If the context widget is already gone, the task completes without showing anything.
    if (!context)
        co_return;
    // The frame's height and the sheet's limit use the same 0.88 and should change together. A
    // window 900 high gives a frame of 792.
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(
        context, analysisSheetBuilder(std::move(name), std::move(make), context->window()->height() * 0.88),
        ModalSheetOptions{.background = background, .topRadius = 20, .maxHeightFraction = 0.88});
    co_await std::move(sheet);
}

QString analysisFailureMessage(const std::exception &error)
{
    // A StateError carries a message meant to be shown and is passed on as it is. Other exceptions
    // get one general sentence, so their technical text does not reach the reader.
    if (const auto *state = dynamic_cast<const StateError *>(&error))
        return QString::fromUtf8(state->what());
    return QStringLiteral("Couldn't analyze this.");
}

QPointer<BibleStudyStore> analysisStudyStore(const AnalysisViewServices &services)
{
    if (services.app)
        return &services.app->bibleStudyStore();
    return services.actions.study;
}

QCoro::Task<> showReferenceWeightSheet(QPointer<QWidget> context, ReferenceWeightRequest request,
                                       AnalysisViewServices services, AnalysisInlinePresenter present)
{
    return showAnalysisViewSheet(std::move(context), QStringLiteral("ReferenceWeightSheet"),
                                 rwViewBuilder(std::move(request), std::move(services)), std::move(present),
                                 AppColors::background());
}

} // namespace lectorio
