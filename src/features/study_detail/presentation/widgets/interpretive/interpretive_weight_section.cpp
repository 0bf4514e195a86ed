/*
 * Draws the interpretive analysis in each of its states, from the offer to generate through live
 * partials to the finished result, as one section or as a whole page. The section keeps that state
 * in _result, _partial, _generating and _error, and rebuild turns it into a new content widget. It
 * looks for a result in the cache, then the config's stored value, then the persisted copy; a
 * generation follows on a tap, a request or autoGenerate. Partials after the first can update the
 * shown card in place, and showResult ends the run. The coroutines may outlive the section, so
 * they check their weak pointer after waiting.
 */
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_section.h"

#include "features/analysis/application/analysis_orbit_graph.h"
#include "features/analysis/presentation/widgets/analysis_orbit_view.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_previews.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_sources.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_views.h"
#include "services/analysis/interpretive_weight_service.h"
#include "services/app_review/app_review_service.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr QRgb kInterpretiveErrorColour = 0xFFC1554E;
constexpr int kTeaserFadeMs = 400;
const QString kInterpretiveDefaultHint =
    QStringLiteral("Generate an AI weighting of how this passage reads across the senses of Scripture, by tradition.");

QVBoxLayout *interpretiveColumnOf(QWidget *widget, int spacing = 0)
{
    auto *column = flushColumn(widget, spacing);
    return column;
}

// Made outside the coroutine: a lambda holding a QPointer in a coroutine frame miscounts with GCC 12.
InterpretiveWeightService::OnPartial interpretivePartialSink(QPointer<InterpretiveWeightSection> section)
{
    // A partial that arrives once the section is destroyed is dropped here.
    return [section](const InterpretiveWeight &partial) {
        if (section)
            section->takePartial(partial);
    };
}

} // namespace

InterpretiveAnalyzingRow::InterpretiveAnalyzingRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InterpretiveAnalyzingRow"));
    auto *row = paddedRow(this, QMargins(0, 4, 0, 4), 10);
    row->addWidget(new LoadingRing(this, 18, 2.5));
    row->addWidget(new KitText(kInterpretiveAnalyzing, {.font = kitFont(13, 500), .colour = &AppColors::textSecondary}, this), 1);
}

InterpretiveCenteredHint::InterpretiveCenteredHint(const QString &icon, const QString &text, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InterpretiveCenteredHint"));
    auto *column = paddedColumn(this, QMargins(24, 24, 24, 24), 10);
    column->addWidget(new KitIcon(icon, 32, [] { return AppColors::textMuted(); }, this), 0, Qt::AlignHCenter);
    _text = new KitText(text, {.font = kitFont(14), .colour = [] { return AppColors::textMuted(); },
                               .lineHeight = 1.4, .alignment = Qt::AlignHCenter | Qt::AlignTop},
                        this);
    column->addWidget(_text);
}

QString InterpretiveCenteredHint::text() const { return _text->text(); }

// Has three faces: while generating, the analyzing row alone, even if an error is passed; after a
// failure, the error and "Retry"; otherwise the hint, or the default one, and "Generate analysis".
// Both labels run the same onGenerate. The first face returns before _message is set, which
// message() takes as the sign to give the analyzing text.
InterpretiveWeightFooter::InterpretiveWeightFooter(bool generating, std::optional<QString> error,
                                                   std::function<void()> onGenerate, std::optional<QString> hint,
                                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InterpretiveWeightFooter"));
    auto *column = interpretiveColumnOf(this, 12);
    if (generating) {
        column->addWidget(new InterpretiveAnalyzingRow(this));
        return;
    }
    if (error)
        _message = new KitText(*error, {.font = kitFont(13), .colour = [] { return QColor::fromRgba(kInterpretiveErrorColour); },
                                        .lineHeight = 1.4},
                               this);
    else
        _message = new KitText(hint.value_or(kInterpretiveDefaultHint),
                               {.font = kitFont(13), .colour = [] { return AppColors::textMuted(); }, .lineHeight = 1.4}, this);
    column->addWidget(_message);
    _buttonLabel = error ? QStringLiteral("Retry") : QStringLiteral("Generate analysis");
    auto *button = new DiagramPill(_buttonLabel,
                                   {.outline = [] { return AppColors::primary(); },
                                    .ink = [] { return AppColors::primary(); },
                                    .icon = QStringLiteral("auto_awesome"),
                                    .padY = 11,
                                    .radius = 12},
                                   std::move(onGenerate), this);
    button->setObjectName(QStringLiteral("InterpretiveGenerate"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _button = button;
    column->addWidget(button);
}

QString InterpretiveWeightFooter::message() const { return _message ? _message->text() : kInterpretiveAnalyzing; }

// The right end holds one of three things. The expand toggle comes first, even if onSave is set
// too; without a toggle, the save button shows if there is an onSave, and the title otherwise.
InterpretiveHeader::InterpretiveHeader(InterpretiveHeaderParts parts, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InterpretiveHeader"));
    auto *row = flushRow(this, 10);
    row->addWidget(new KitIcon(QStringLiteral("balance"), 22, [] { return AppColors::primary(); }, this));
    row->addWidget(new KitText(QStringLiteral("Interpretive Analysis"), {.font = kitFont(16, 700), .wrap = false}, this), 1);
    if (parts.onToggleExpand) {
        auto *toggle = new TapSurface(parts.onToggleExpand, this);
        toggle->setObjectName(QStringLiteral("InterpretiveExpandToggle"));
        auto *box = new QHBoxLayout(toggle);
        box->setContentsMargins(4, 4, 4, 4);
        box->addWidget(new KitIcon(parts.expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 22,
                                   [] { return AppColors::textSecondary(); }, toggle));
        _toggle = toggle;
        row->addWidget(toggle);
    } else if (!parts.onSave) {
        _reference = new KitText(parts.title, {.font = kitFont(13, 600), .colour = &AppColors::textSecondary, .maxLines = 2,
                                               .alignment = Qt::AlignRight | Qt::AlignTop},
                                 this);
        _reference->setMaximumWidth(220);
        row->addWidget(_reference);
    } else {
        _save = new AnalysisSaveButton(parts.saved, parts.onSave, this);
        row->addWidget(_save);
    }
}

QString InterpretiveEmptyStateCard::hintFor(InterpretiveSection section)
{
    switch (section) {
    case InterpretiveSection::highlights:
        return QStringLiteral("Generate to see which phrases of this passage lean to each sense of Scripture \u2014 highlighted in place.");
    case InterpretiveSection::map:
        return QStringLiteral("Generate to map this passage\u2019s key words onto the senses of Scripture \u2014 each word orbits the "
                              "sense it leans to, in that sense\u2019s colour.");
    // Evidence ends up here, and so would the weights, but buildSection gives those a weight card
    // instead of this one.
    default: break;
    }
    return QStringLiteral("Generate to surface the cross-references and sources that anchor each reading of this passage.");
}

// While generating, the card has the analyzing row on top and no footer, so no second run can be
// started from it; otherwise the footer carries the error or the section's own hint. A change of
// section or the first partial makes a new card in mid-run, and the partial passed in brings that
// card up to date.
InterpretiveEmptyStateCard::InterpretiveEmptyStateCard(InterpretiveSection section, const QString &text, bool generating,
                                                       std::optional<QString> error, std::function<void()> onGenerate,
                                                       std::optional<InterpretiveWeight> partial, QWidget *parent)
    : QWidget(parent), _section(section), _text(text)
{
    setObjectName(QStringLiteral("InterpretiveEmptyStateCard"));
    auto *outer = interpretiveColumnOf(this);
    auto *card = new InterpretivePlainCard(this);
    outer->addWidget(card);
    QVBoxLayout *column = card->column();
    column->setSpacing(14);
    if (generating)
        column->addWidget(new InterpretiveAnalyzingRow(card));
    _preview = new QVBoxLayout;
    _preview->setSpacing(12);
    // Joined to the card's column before setPartial can run: the label and the legend take their
    // parent from _preview->parentWidget(), which a layout outside any widget can't give.
    column->addLayout(_preview);
    if (section == InterpretiveSection::highlights) {
        // The teaser gives way to the live highlights with a cross-fade.
        _highlights = new AnalyzeSwitcher(std::chrono::milliseconds(kTeaserFadeMs), std::chrono::milliseconds(0), card);
        auto *teaser = new InterpretivePassagePreview(text);
        teaser->setObjectName(QStringLiteral("teaser"));
        _highlights->show(teaser, QStringLiteral("teaser"));
        _preview->addWidget(_highlights);
        if (partial)
            setPartial(*partial);
    } else if (section == InterpretiveSection::map) {
        _preview->addWidget(new InterpretiveMapPreview(card));
    } else {
        _preview->addWidget(new InterpretiveEvidencePreview(card));
    }
    if (!generating) {
        _footer = new InterpretiveWeightFooter(false, std::move(error), std::move(onGenerate), hintFor(section), card);
        column->addWidget(_footer);
    }
}

// Phrases and senses are handled apart, as a partial may hold one without the other: with
// highlights but no senses yet, only the passage changes. The other sections have no live preview
// and no _highlights to show it in, hence the early return.
void InterpretiveEmptyStateCard::setPartial(const InterpretiveWeight &partial)
{
    if (_section != InterpretiveSection::highlights)
        return;
    const QList<SensePercent> percents = interpretiveSensePercents(partial);
    if (!partial.highlights.isEmpty()) {
        // Both flags are off because this widget already stands inside a card and the legend below
        // serves it.
        auto *live = new InterpretiveHighlightCard(_text, partial, percents, false, false);
        live->setObjectName(QStringLiteral("live"));
        _highlights->show(live, QStringLiteral("live"));
    }
    if (partial.senses.isEmpty())
        return;
    // Made once and then extended, so the senses on show keep their dots and only new ones rise
    // in.
    if (!_legend) {
        _preview->addWidget(makeInterpretiveSectionLabel(QStringLiteral("Reading weight"), _preview->parentWidget()));
        _legend = new InterpretiveLegendInset(partial.senses, percents, true, _preview->parentWidget());
        _preview->addWidget(_legend);
    } else {
        _legend->setSenses(partial.senses, percents);
    }
}

// Cached data wins over config.stored, which is handed to the service only when the cache has
// nothing. With a result at hand the first build already shows it; without one the section shows
// its empty state while the persisted copy is read.
InterpretiveWeightSection::InterpretiveWeightSection(InterpretiveWeightSectionConfig config, QWidget *parent)
    : QWidget(parent), _config(std::move(config)), _column(interpretiveColumnOf(this, 12))
{
    setObjectName(QStringLiteral("InterpretiveWeightSection"));
    std::optional<InterpretiveWeight> cached = InterpretiveWeightService::cachedFor(_config.reference, _config.translation);
    if (!cached && _config.stored) {
        cached = _config.stored;
        InterpretiveWeightService::seed(_config.reference, *_config.stored, _config.translation);
    }
    if (cached) {
        _result = std::make_shared<const InterpretiveWeight>(*cached);
        QPointer<InterpretiveWeightSection> self(this);
        // Deferred because the host may still be under construction: InterpretiveWeightPanel makes
        // this section in its own constructor and hasn't assigned its pointer yet. The weak
        // pointer covers a section deleted before the call.
        deferCall(this, [self] {
            if (self && self->_config.onResult)
                self->_config.onResult(true);
        });
    }
    rebuild();
    if (!_result)
        startDetached(hydrateInterpretiveSection(this));
}

// The section is used unchecked up to the co_await, because a QCoro task runs at once to its first
// suspension, while the caller is still alive. After the wait it may be gone.
QCoro::Task<> hydrateInterpretiveSection(QPointer<InterpretiveWeightSection> section)
{
    QCoro::Task<std::optional<InterpretiveWeight>> reading =
        InterpretiveWeightService::persistedFor(section->_config.reference, section->_config.translation);
    const std::optional<InterpretiveWeight> found = co_await std::move(reading);
    if (!section)
        co_return;
    // A result that came in during the read is kept over the persisted one.
    if (found && !section->_result) {
        section->showResult(*found);
        co_return;
    }
    // Reached without a usable persisted copy. A run the user started during the read isn't
    // doubled.
    if (section->_config.autoGenerate && !section->_result && !section->_generating)
        section->generate();
}

// The state is settled before rebuild, since the builders read _result and _generating, and the
// host hears of the result once it is on show. With _generating off, takePartial ignores any
// straggling partial.
void InterpretiveWeightSection::showResult(const InterpretiveWeight &weight)
{
    _result = std::make_shared<const InterpretiveWeight>(weight);
    _partial.reset();
    _generating = false;
    rebuild();
    if (_config.onResult)
        _config.onResult(true);
}

// Keeps the analysis and starts no new one; the rebuild finds the phrases again in the new text.
void InterpretiveWeightSection::setText(const QString &text)
{
    if (text == _config.text)
        return;
    _config.text = text;
    // The word map reads the text too.
    _mapGraph.reset();
    _mapSpec.reset();
    _mapFor = nullptr;
    rebuild();
}

// An empty value switches to the whole page.
void InterpretiveWeightSection::setSection(std::optional<InterpretiveSection> section)
{
    if (section == _config.section)
        return;
    _config.section = section;
    rebuild();
}

// The number only signals a change; its size means nothing. The state is checked when the deferred
// call runs, so a request is dropped if a result or a run has turned up by then.
void InterpretiveWeightSection::setGenerateRequest(int request)
{
    if (request == _config.generateRequest)
        return;
    _config.generateRequest = request;
    QPointer<InterpretiveWeightSection> self(this);
    deferCall(this, [self] {
        if (self && !self->_result && !self->_generating)
            self->handleGenerateTap();
    });
}

// The host hears of the tap first, so a collapsed panel can ask to be expanded before the content
// changes.
void InterpretiveWeightSection::handleGenerateTap()
{
    if (_config.onGenerateTap)
        _config.onGenerateTap();
    generate();
}

// The task runs at once to its first co_await, so _generating is already set when this returns and
// a second tap stops at the check.
void InterpretiveWeightSection::generate()
{
    if (_generating)
        return;
    startDetached(runInterpretiveGeneration(this));
}

// Must be entered with a live section and no run in progress, which generate() sees to. Clearing
// the old error and partial before the rebuild makes the new run start from the teaser and not
// from leftovers.
QCoro::Task<> runInterpretiveGeneration(QPointer<InterpretiveWeightSection> section)
{
    section->_generating = true;
    section->_error.reset();
    section->_partial.reset();
    section->rebuild();
    // A copy kept in the coroutine's frame: the generation's arguments and onGenerated stay valid
    // even if the section is destroyed or its config changes during the wait.
    const InterpretiveWeightSectionConfig config = section->_config;
    try {
        QCoro::Task<InterpretiveWeight> generation = InterpretiveWeightService().generate(
            config.reference, config.text, config.translation, interpretivePartialSink(section));
        const InterpretiveWeight weight = co_await std::move(generation);
        if (section) {
            section->showResult(weight);
            // Checked again, because showResult calls the host's onResult, which might delete the
            // section.
            if (section && config.onGenerated)
                config.onGenerated(weight);
        }
        // Counted even when the section was closed before the analysis finished.
        AppReviewService::instance().recordDelight(AppReviewTrigger::interpretiveWeight);
    } catch (const std::exception &error) {
        if (section) {
            section->_generating = false;
            section->_partial.reset();
            section->_error = interpretiveGenerateErrorText(error);
        }
    }
    // Only a failure gets here with an error set, as the start of the run cleared it and
    // showResult has already rebuilt on success. The rebuild brings up the error text with
    // "Retry".
    if (section && section->_error)
        section->rebuild();
}

// The first partial rebuilds, since the page has no stack until there is something to show and the
// empty card takes its first partial through its constructor. Later ones go to whichever of the
// two exists, which keeps the running animations. If neither does, as on a page whose first
// partial had no senses and no highlights, each partial rebuilds until a stack appears.
void InterpretiveWeightSection::takePartial(const InterpretiveWeight &partial)
{
    if (!_generating)
        return;
    const bool first = !_partial;
    _partial = partial;
    if (_stack && !first)
        _stack->setPartial(partial);
    else if (_emptyCard && !first)
        _emptyCard->setPartial(partial);
    else
        rebuild();
    Q_EMIT shownChanged();
}

// May run inside a tap on a button of the old content, as when "Generate analysis" leads here
// through generate(), so the old widgets must not be deleted on the spot.
void InterpretiveWeightSection::rebuild()
{
    // Cleared before building: the builders set again just the one they make, and takePartial must
    // not reach a widget that is being replaced.
    _stack = nullptr;
    _emptyCard = nullptr;
    if (_analyzing) {
        discardWidgetLater(_analyzing);
        _analyzing = nullptr;
    }
    QWidget *content = _config.section ? buildSection(*_config.section) : buildPage();
    // Only the whole page needs this row; in section mode the empty card or the footer shows its
    // own.
    if (!_config.section && _generating) {
        _analyzing = new InterpretiveAnalyzingRow;
        _column->insertWidget(0, _analyzing);
    }
    replaceLayoutWidget(*_column, _content, content);
    _content = content;
    Q_EMIT shownChanged();
}

// Leaves out the body while generating, so the page is then the growing stack below the analyzing
// row. With senses or highlights to show, the stack takes the body as its lower part; with
// neither, the body stands alone.
QWidget *InterpretiveWeightSection::buildPage()
{
    const bool hasEvidence = _result && interpretiveHasEvidence(_result->evidence);
    QWidget *body = _generating ? nullptr : analysisBody(hasEvidence);
    // A finished result goes before a partial, and a partial counts only during a run.
    const InterpretiveWeight *shown = _result ? _result.get() : (_generating && _partial ? &*_partial : nullptr);
    if (shown && (!shown->senses.isEmpty() || !shown->highlights.isEmpty())) {
        _stack = new InterpretiveHighlightStack(_config.text, _result ? wordMapCard() : nullptr, *shown, !_result, body);
        return _stack;
    }
    if (body)
        return body;
    // Before the first useful partial there is nothing to draw, but rebuild still needs a widget
    // to put in the layout, so it gets one of no height.
    auto *empty = new QWidget;
    empty->setFixedHeight(0);
    return empty;
}

// Without a result the weights get a card with the footer, and the other sections their empty card
// with a preview. With one, a section that has nothing to show falls back: highlights to the
// summary, evidence to a hint.
QWidget *InterpretiveWeightSection::buildSection(InterpretiveSection section)
{
    if (!_result) {
        if (section == InterpretiveSection::weights)
            return weightCard(false);
        QPointer<InterpretiveWeightSection> self(this);
        _emptyCard = new InterpretiveEmptyStateCard(section, _config.text, _generating, _error, [self] {
            if (self)
                self->handleGenerateTap();
        }, _generating ? _partial : std::nullopt);
        return _emptyCard;
    }
    switch (section) {
    case InterpretiveSection::highlights: {
        if (_result->highlights.isEmpty())
            return weightCard(false);
        auto *page = new QWidget;
        auto *column = interpretiveColumnOf(page, 12);
        column->addWidget(
            new InterpretiveHighlightCard(_config.text, *_result, interpretiveSensePercents(*_result), true, true, page));
        // An explanation of nothing but spaces gets no card, which would otherwise be a "SUMMARY"
        // title over a blank.
        if (!_result->explanation.trimmed().isEmpty())
            column->addWidget(weightCard(true));
        return page;
    }
    case InterpretiveSection::weights: return weightCard(false);
    case InterpretiveSection::evidence:
        if (QWidget *panel = evidencePanel())
            return panel;
        return new InterpretiveCenteredHint(QStringLiteral("menu_book"), QStringLiteral("No supporting evidence for this verse yet."));
    case InterpretiveSection::map: return mapTab();
    }
    return weightCard(false);
}

// Holds the footer until there is a result and the explanation from then on; titled matters only
// in the second case.
QWidget *InterpretiveWeightSection::weightCard(bool titled)
{
    auto *card = new InterpretivePlainCard;
    card->setObjectName(QStringLiteral("InterpretiveWeightCard"));
    if (!_result) {
        QPointer<InterpretiveWeightSection> self(this);
        card->column()->addWidget(new InterpretiveWeightFooter(_generating, _error, [self] {
            if (self)
                self->handleGenerateTap();
        }, std::nullopt, card));
        return card;
    }
    if (titled)
        card->column()->addWidget(makeInterpretiveSectionLabel(QStringLiteral("SUMMARY"), card));
    auto *summary = new KitText(_result->explanation, {.font = kitFont(14), .lineHeight = 1.5}, card);
    summary->setObjectName(QStringLiteral("InterpretiveSummary"));
    card->column()->addWidget(summary);
    return card;
}

// In the wide form the columns share the width 3 to 2: with 1012 available, 12 go to the gap, 600
// to the card and 400 to the graphs, as long as no minimum size gets in the way.
QWidget *InterpretiveWeightSection::analysisBody(bool hasEvidence)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("InterpretiveAnalysisBody"));
    auto *column = interpretiveColumnOf(body, 12);
    if (_config.wide) {
        // Each side tops out at its own height: an aligned item would lose its height for the width.
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *left = new QVBoxLayout;
        left->addWidget(weightCard(false));
        left->addStretch(1);
        auto *right = new QVBoxLayout;
        // Stays empty without a result; the graphs are built all the same, just without the
        // traditions, which need a weight.
        std::optional<InterpretiveWeight> shown;
        if (_result)
            shown = *_result;
        right->addWidget(makeInterpretiveSenseGraphs(interpretiveRows(shown), shown, body));
        right->addStretch(1);
        row->addLayout(left, 3);
        row->addLayout(right, 2);
        column->addLayout(row);
    } else {
        column->addWidget(weightCard(false));
    }
    if (hasEvidence)
        if (QWidget *panel = evidencePanel())
            column->addWidget(panel);
    return body;
}

// May return null even with a result, so callers test the pointer before they use it.
QWidget *InterpretiveWeightSection::evidencePanel()
{
    return _result ? makeInterpretiveEvidencePanel(_result->evidence, _config.services.actions) : nullptr;
}

// Needs a result, which both callers make sure of. The graph and its spec are kept between
// rebuilds and built again when _result points to another object or setText has cleared them; the
// view itself is new each time, as the old one goes with the replaced content.
QWidget *InterpretiveWeightSection::mapTab()
{
    if (!_mapGraph || _mapFor != _result.get()) {
        _mapSpec = interpretiveOrbitSpec(&interpretiveSenseRgba, AnalysisPassageInput{.ref = _config.reference, .text = _config.text},
                                         *_result);
        _mapGraph = buildAnalysisOrbitGraph(*_mapSpec);
        _mapFor = _result.get();
    }
    auto *view = new AnalysisOrbitView(_mapGraph, *_mapSpec, _config.services.actions.router);
    view->setObjectName(QStringLiteral("InterpretiveWordMap"));
    return view;
}

// Called only with a result, because mapTab dereferences it.
QWidget *InterpretiveWeightSection::wordMapCard()
{
    auto *card = new InterpretivePlainCard;
    card->setObjectName(QStringLiteral("InterpretiveWordMapCard"));
    card->column()->addWidget(makeInterpretiveSectionLabel(QStringLiteral("Word map"), card));
    QWidget *map = mapTab();
    map->setParent(card);
    card->column()->addWidget(map);
    return card;
}

} // namespace lectorio
