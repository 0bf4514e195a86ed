/*
 * Runs one comparison of commentators and shows it by phase, replacing a single body widget
 * whenever its state changes. After construction loadCachedConsensus picks the first phase: a
 * stored answer, a run already going, a run of its own, or the idle intro. _attach adopts a run,
 * shows its previews and starts followConsensusRun, which ends in done or failed. Both coroutines
 * hold the view weakly and check it after waiting. The builders at the end are free functions that
 * receive all they need as arguments; what must survive a rebuild, such as which cards are open,
 * stays with the view.
 */
#include "features/consensus/presentation/widgets/commentary_consensus_view.h"

#include "features/consensus/application/commentary_consensus_service.h"
#include "features/consensus/presentation/widgets/commentary_consensus_rose.h"
#include "features/consensus/presentation/widgets/consensus_cards.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "features/consensus/presentation/widgets/consensus_parts.h"
#include "services/study/study_list_filter.h"
#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/state_error.h"
#include "shared/widgets/layout/discard_later.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// A function rather than a colour, so the theme is asked when the role is called and not while the
// program starts up.
const ColourRole kViewMuted = [] { return AppColors::textMuted(); };

KitText *viewText(const QString &text, double size, ColourRole colour, Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop)
{
    // Created without a parent; adding it to the layout of a holder gives it one.
    return new KitText(text, {.font = kitFont(size), .colour = std::move(colour), .lineHeight = 1.45, .alignment = alignment});
}

QWidget *viewColumn(QVBoxLayout *&column)
{
    // The holder has no parent yet, so the caller must place it in a layout or take charge of it.
    // Its layout comes back through the reference argument.
    auto *holder = new QWidget;
    column = flushColumn(holder, 0);
    return holder;
}

// The card in its reveal, open as it was and faded in only the first time.
QWidget *rememberedCard(ConsensusExpandableCard *card, const QString &key, const std::shared_ptr<ConsensusCardMemory> &cards,
                        QWidget *parent)
{
    // Read before the key is recorded below, otherwise no card would ever count as new. Without a
    // memory every card counts as new at each build and fades in again.
    const bool firstShown = !cards || !cards->shown.contains(key);
    if (cards) {
        card->setExpanded(cards->expanded.contains(key));
        // Installed after the remembered state is restored, so restoring it does not reach this
        // handler. The shared pointer is captured by value, which keeps the memory alive as long
        // as the card can call back.
        card->setOnToggled([cards, key](bool expanded) {
            if (expanded)
                cards->expanded.insert(key);
            else
                cards->expanded.remove(key);
        });
        cards->shown.insert(key);
    }
    auto *reveal = new AnalysisReveal(card, {}, firstShown, parent);
    reveal->setObjectName(key);
    return reveal;
}

} // namespace

// Tries the cheapest source first: a stored answer, then a run already going for the same digest,
// then a new run if autoStart is set. Only when all three fall through does the view go idle and
// wait for a tap.
QCoro::Task<> loadCachedConsensus(QPointer<CommentaryConsensusView> view)
{
    if (!view)
        co_return;
    // Copied, because the view that owns the digest may be destroyed during the wait below.
    const ConsensusDigest digest = view->digest();
    const std::optional<CommentaryConsensus> cached = CommentaryConsensusService::cachedFor(digest);
    if (!cached) {
        if (std::shared_ptr<ConsensusRun> run = CommentaryConsensusService::runFor(digest))
            view->_attach(std::move(run));
        else if (view->_options.autoStart)
            view->_attach(CommentaryConsensusService::start(digest, view->_reference));
        else
            view->_setPhase(CommentaryConsensusView::Phase::idle);
        co_return;
    }
    // The stored answer is shown at once, and the refresh that follows may only improve it.
    view->_answer = cached;
    view->_setPhase(CommentaryConsensusView::Phase::done);
    QCoro::Task<std::optional<CommentaryConsensus>> refreshing =
        CommentaryConsensusService::refreshUncited(view->_reference, digest, *cached);
    const std::optional<CommentaryConsensus> fresh = co_await std::move(refreshing);
    // The refreshed answer is used only if there is one, the view still exists and it still shows
    // the answer the refresh began with. A comparison started meanwhile may have replaced that
    // answer, and its result must not be overwritten.
    if (fresh && view && view->_answer == cached) {
        view->_answer = fresh;
        // The phase stays done, so the body is rebuilt directly and phaseChanged is not emitted
        // again.
        view->_rebuild();
    }
}

// The run is held by value, which keeps it alive until its result arrives, even if the view has
// let go of it.
QCoro::Task<> followConsensusRun(QPointer<CommentaryConsensusView> view, std::shared_ptr<ConsensusRun> run)
{
    // The outcome is collected in locals, so that success and failure both pass the one check of
    // the view below.
    std::optional<CommentaryConsensus> result;
    QString failure;
    try {
        QCoro::Task<CommentaryConsensus> waiting = run->result();
        result = co_await std::move(waiting);
    } catch (const StateError &error) {
        // A StateError brings its own message to the user; other standard exceptions are replaced
        // by the general failure text.
        failure = error.message();
    } catch (const std::exception &) {
        failure = kConsensusFailed;
    }
    // The view may be gone or may have attached a newer run by now. In both cases this outcome is
    // out of date and must not touch the phase or the answer.
    if (!view || view->_run != run)
        co_return;
    if (result) {
        view->_answer = std::move(result);
        view->_setPhase(CommentaryConsensusView::Phase::done);
        co_return;
    }
    // A partial preview may have been showing; it is dropped, so a failed run leaves no half
    // answer behind.
    view->_answer.reset();
    view->_error = failure;
    view->_setPhase(CommentaryConsensusView::Phase::failed);
}

CommentaryConsensusView::CommentaryConsensusView(QString reference, QList<CommentaryVoice> voices,
                                                 CommentaryConsensusViewOptions options, QWidget *parent)
    : QWidget(parent), _reference(std::move(reference)), _voices(std::move(voices)), _options(std::move(options)),
      _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("CommentaryConsensusView"));
    _column->setContentsMargins(0, 0, 0, 0);
    // This signal announces any new run, not just those for this passage. _joinStartedRun does the
    // filtering.
    connect(&CommentaryConsensusService::runsStarted(), &ConsensusRunCounter::changed, this,
            &CommentaryConsensusView::_joinStartedRun);
    _rebuild();
    // A QCoro task runs up to its first wait as soon as it is called, and loadCachedConsensus sets
    // a phase before it waits. The first phaseChanged is therefore emitted inside this
    // constructor, before a caller can connect to it.
    startDetached(loadCachedConsensus(this));
}

// The run is shared and can outlive the view, so its preview connection is cut before the members
// its handler reads are destroyed.
CommentaryConsensusView::~CommentaryConsensusView() { disconnect(_previewConnection); }

const ConsensusDigest &CommentaryConsensusView::digest()
{
    // Built on first use and then kept. That holds only as long as the reference and voices do not
    // change after construction; code that changes them must reset the digest too.
    if (!_digest)
        _digest = buildConsensusDigest(_reference, _voices);
    return *_digest;
}

void CommentaryConsensusView::setAutoStart(bool autoStart)
{
    // Only a change from off to on starts a run, and only from idle. Repeating the call does not
    // start a second one, switching off does not stop a run, and after a failure the user still
    // has to retry.
    const bool turnedOn = autoStart && !_options.autoStart;
    _options.autoStart = autoStart;
    if (turnedOn && _phase == Phase::idle)
        _attach(CommentaryConsensusService::start(digest(), _reference));
}

void CommentaryConsensusView::compare() { _attach(CommentaryConsensusService::start(digest(), _reference)); }

void CommentaryConsensusView::selectSense(std::optional<QString> sense)
{
    // The choice stays with the view: a new preview, the final answer or another run keeps the
    // same sense selected.
    _selected = std::move(sense);
    _rebuild();
}

// The order matters throughout. The old run's previews are cut off before _run changes, the error
// and answer are set before the phase because _setPhase rebuilds from them, and the follower
// starts last.
void CommentaryConsensusView::_attach(std::shared_ptr<ConsensusRun> run)
{
    disconnect(_previewConnection);
    _run = run;
    _previewConnection = connect(run.get(), &ConsensusRun::previewChanged, this, [this] {
        // Previews count only while running, so a late one cannot replace a finished answer.
        if (_run && _run->preview() && _phase == Phase::running) {
            _answer = _run->preview();
            _rebuild();
        }
    });
    _error.reset();
    // A run joined midway may already have a preview, which is shown at once. A new run without
    // one clears the previous answer.
    _answer = run->preview();
    _setPhase(Phase::running);
    // If the run has already finished, the follower may set done or failed straight away; started
    // any earlier, that phase would be overwritten by running. The pointer is moved only here,
    // after its last use.
    startDetached(followConsensusRun(this, std::move(run)));
}

void CommentaryConsensusView::_joinStartedRun()
{
    // Only an idle view joins a run started elsewhere. One that is running, done or failed keeps
    // what it shows.
    if (_phase != Phase::idle)
        return;
    if (std::shared_ptr<ConsensusRun> run = CommentaryConsensusService::runFor(digest()))
        _attach(std::move(run));
}

void CommentaryConsensusView::_setPhase(Phase phase)
{
    _phase = phase;
    // The body is rebuilt before the signal, so listeners find the view already in its new state.
    // Callers must set the answer or error beforehand.
    _rebuild();
    Q_EMIT phaseChanged(phase);
}

void CommentaryConsensusView::_rebuild()
{
    // The compare button, the retry button and the legend chips all lead here from inside the old
    // body, so it is discarded later instead of being deleted under its own running callback.
    discardWidgetLater(_body);
    // The body's callbacks hold the view weakly and do nothing once it is gone.
    QPointer<CommentaryConsensusView> self(this);
    switch (_phase) {
    case Phase::checking: {
        QVBoxLayout *column = nullptr;
        _body = viewColumn(column);
        column->setContentsMargins(40, 40, 40, 40);
        column->addWidget(new LoadingRing(_body), 0, Qt::AlignCenter);
        break;
    }
    case Phase::idle:
        // Both counts are passed because the digest may hold fewer voices than were given; the
        // intro tells the user when it does.
        _body = consensusIntro(_options.note, [self] { if (self) self->compare(); }, _options.onGenerate,
                               int(_voices.size()), digest().voices);
        break;
    case Phase::failed:
        _body = consensusFailure(_error.value_or(QString()), [self] { if (self) self->compare(); });
        break;
    // Previews and the final answer use the same builder, so only the running flag changes the
    // layout when the run completes.
    case Phase::running:
    case Phase::done:
        _body = consensusResult({.onSelectSense = [self](std::optional<QString> sense) { if (self) self->selectSense(sense); },
                                 .answer = _answer,
                                 .running = _phase == Phase::running,
                                 .selectedSense = _selected,
                                 .digestVoices = digest().voices,
                                 .sideBySide = _options.sideBySide,
                                 .growRose = !_roseGrown,
                                 .cards = _cards});
        // Only the first result body lets the rose grow. Later previews, sense choices and even a
        // second run draw it at full size at once.
        _roseGrown = true;
        break;
    }
    // Every case above must set _body, since the old one has already been discarded.
    _column->addWidget(_body);
}

// Comes in two forms. Without a note it offers its own compare button; with one it shows the note
// instead, and a generate button only if onGenerate is set, while onCompare goes unused.
QWidget *consensusIntro(const std::optional<QString> &note, std::function<void()> onCompare, std::function<void()> onGenerate,
                        int totalVoices, const QList<CommentaryVoice> &digestVoices)
{
    QVBoxLayout *column = nullptr;
    QWidget *intro = viewColumn(column);
    intro->setObjectName(QStringLiteral("ConsensusIntro"));
    column->addWidget(viewText(QStringLiteral(
                                   "Sorts each commentator\u2019s reading of this passage into the senses of Scripture \u2014 "
                                   "literal, historical, poetic, symbolic, typological, allegorical, prophetic \u2014 charts "
                                   "them on one wheel, and lists where they agree and where they part ways. Each voice is "
                                   "judged only by its own words on the passage."),
                               13, [] { return AppColors::textSecondary(); }, Qt::AlignLeft | Qt::AlignTop));
    column->addSpacing(12);
    // Every sense gets a zero, so the wheel shows its empty sectors and the number of voices
    // before any comparison has run.
    ConsensusSenseCounts none;
    for (const ConsensusSense &sense : consensusSenses())
        none.append({sense.key, 0});
    column->addWidget(new CommentaryConsensusRose(none, int(digestVoices.size()), std::nullopt, 180, true, intro), 0,
                      Qt::AlignHCenter);
    column->addSpacing(8);
    auto *avatars = new QWidget(intro);
    auto *wrap = new WrapLayout(4, 4, Qt::AlignHCenter, avatars);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const CommentaryVoice &voice : digestVoices)
        wrap->addWidget(new ConsensusAvatar(voice, std::nullopt, 28, avatars));
    column->addWidget(avatars);
    // With 15 voices of which 12 are in the digest, this reads "The first 12 of 15 voices fit in
    // one comparison."
    if (digestVoices.size() < totalVoices) {
        column->addSpacing(6);
        auto *fit = viewText(QStringLiteral("The first %1 of %2 voices fit in one comparison.").arg(digestVoices.size()).arg(totalVoices),
                             12, kViewMuted);
        fit->setObjectName(QStringLiteral("ConsensusFitNote"));
        column->addWidget(fit);
    }
    column->addSpacing(18);
    if (!note) {
        // The label counts the digest's voices, the ones that will be compared. With fewer than
        // two the button gets an empty callback, so a tap starts nothing.
        auto *compare = new ConsensusButton(QStringLiteral("auto_awesome"),
                                            QStringLiteral("Compare ") + countedNoun(int(digestVoices.size()),
                                                                                     QStringLiteral("commentator"),
                                                                                     QStringLiteral("commentators")),
                                            true,
                                            digestVoices.size() >= 2 ? std::move(onCompare) : std::function<void()>(), intro);
        compare->setObjectName(QStringLiteral("ConsensusCompareButton"));
        column->addWidget(compare, 0, Qt::AlignHCenter);
        column->addSpacing(8);
        column->addWidget(viewText(QStringLiteral("The result is kept on this device."), 11, kViewMuted));
        column->addSpacing(8);
    } else {
        column->addWidget(viewText(*note, 13, [] { return AppColors::text(); }));
        if (onGenerate) {
            column->addSpacing(12);
            column->addWidget(new ConsensusButton(QStringLiteral("auto_awesome"), QStringLiteral("Generate analysis"), false,
                                                  std::move(onGenerate), intro),
                              0, Qt::AlignHCenter);
        }
    }
    return intro;
}

QWidget *consensusFailure(const QString &message, std::function<void()> onRetry)
{
    QVBoxLayout *column = nullptr;
    QWidget *failure = viewColumn(column);
    failure->setObjectName(QStringLiteral("ConsensusFailure"));
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(10);
    column->addWidget(new KitIcon(QStringLiteral("error_outline"), 28, kViewMuted, failure), 0, Qt::AlignHCenter);
    auto *text = viewText(message, 13, kViewMuted);
    text->setObjectName(QStringLiteral("ConsensusFailureMessage"));
    column->addWidget(text);
    // The view passes its compare() as the retry, which attaches a run again and clears the old
    // error on the way.
    column->addWidget(new ConsensusButton(QStringLiteral("refresh"), QStringLiteral("Try again"), false, std::move(onRetry), failure),
                      0, Qt::AlignHCenter);
    return failure;
}

// Has to cope with an answer that is absent, partial or complete. Each section therefore decides
// for itself between content, placeholders while running, and nothing.
QWidget *consensusResult(const ConsensusResultInputs &inputs)
{
    // Keyed by voice id, so the cards can look a commentator up by number. If an id occurs twice,
    // the later reading replaces the earlier one.
    QHash<int, ConsensusVoiceReading> readings;
    if (inputs.answer)
        for (const ConsensusVoiceReading &reading : inputs.answer->voices)
            readings.insert(reading.id, reading);
    // Both lookups capture their own copy of the table, because the cards may call them after this
    // function has returned; QHash shares its data, so the copies are cheap. The first gives a
    // voice's leading sense and the second its reading, and both give nothing for an unknown
    // number.
    const ConsensusCardContext context{
        inputs.digestVoices,
        [readings](int number) -> std::optional<QString> {
            const auto it = readings.constFind(number);
            return it == readings.constEnd() || it->senses.isEmpty() ? std::nullopt : std::optional(it->senses.first());
        },
        [readings](int number) -> std::optional<QString> {
            const auto it = readings.constFind(number);
            return it == readings.constEnd() ? std::nullopt : std::optional(it->reading);
        }};
    // Zeros stand in until the first preview, so the wheel and the legend keep their place in the
    // layout.
    ConsensusSenseCounts counts;
    if (inputs.answer)
        counts = inputs.answer->senseCounts();
    else
        for (const ConsensusSense &sense : consensusSenses())
            counts.append({sense.key, 0});
    // Without a selected sense every reading passes. A reading with several senses appears under
    // each of them.
    QList<ConsensusVoiceReading> shown;
    if (inputs.answer)
        for (const ConsensusVoiceReading &reading : inputs.answer->voices)
            if (!inputs.selectedSense || reading.senses.contains(*inputs.selectedSense))
                shown.append(reading);

    QVBoxLayout *column = nullptr;
    QWidget *result = viewColumn(column);
    result->setObjectName(QStringLiteral("ConsensusResult"));
    if (inputs.running) {
        column->addSpacing(4);
        auto *bar = new RunProgressBar(2, result);
        bar->setObjectName(QStringLiteral("ConsensusProgress"));
        bar->setProgress(std::nullopt);
        column->addWidget(bar);
    }
    // A preview may arrive before its summary is written, so an empty one takes up no space.
    if (inputs.answer && !inputs.answer->summary.isEmpty()) {
        column->addSpacing(10);
        auto *summary = new KitText(inputs.answer->summary, {.font = kitFont(14), .lineHeight = 1.45}, result);
        summary->setObjectName(QStringLiteral("ConsensusSummary"));
        column->addWidget(summary);
    }

    QVBoxLayout *chart = nullptr;
    QWidget *chartColumn = viewColumn(chart);
    chart->setContentsMargins(0, 12, 0, 0);
    // The centre shows the size of the digest rather than the readings received so far, so the
    // number does not climb as previews come in.
    chart->addWidget(new CommentaryConsensusRose(counts, int(inputs.digestVoices.size()), inputs.selectedSense, 220,
                                                 inputs.growRose, chartColumn),
                     0, Qt::AlignHCenter);
    chart->addWidget(new ConsensusSenseLegend(counts, inputs.selectedSense, inputs.onSelectSense, chartColumn));

    QVBoxLayout *sections = nullptr;
    QWidget *sectionsColumn = viewColumn(sections);
    const QList<ConsensusAgreement> agreements = inputs.answer ? inputs.answer->agreements : QList<ConsensusAgreement>();
    const QList<ConsensusDisagreement> disagreements =
        inputs.answer ? inputs.answer->disagreements : QList<ConsensusDisagreement>();
    // While running, the heading appears even without entries and placeholder cards stand below
    // it. Once finished, an empty list of agreements drops the section altogether.
    if (inputs.running || !agreements.isEmpty()) {
        sections->addWidget(new ConsensusSectionLabel(QStringLiteral("Where they agree"), QStringLiteral("handshake"), sectionsColumn));
        // Cards are remembered by position: the first is "agree-0". A card opened during a preview
        // stays open in the next one, provided its place in the list is unchanged.
        for (qsizetype k = 0; k < agreements.size(); ++k)
            sections->addWidget(rememberedCard(consensusAgreementCard(agreements.at(k), context),
                                               QStringLiteral("agree-%1").arg(k), inputs.cards, sectionsColumn));
        if (agreements.isEmpty())
            sections->addWidget(new ConsensusLoadingCards(2, ConsensusSketch::agreement, sectionsColumn));
    }
    if (inputs.running || !disagreements.isEmpty()) {
        sections->addWidget(new ConsensusSectionLabel(QStringLiteral("Where they differ"), QStringLiteral("call_split"), sectionsColumn));
        for (qsizetype k = 0; k < disagreements.size(); ++k)
            sections->addWidget(rememberedCard(consensusDisagreementCard(disagreements.at(k), context),
                                               QStringLiteral("differ-%1").arg(k), inputs.cards, sectionsColumn));
        if (disagreements.isEmpty())
            sections->addWidget(new ConsensusLoadingCards(1, ConsensusSketch::disagreement, sectionsColumn));
    } else if (inputs.answer) {
        // Unlike missing agreements, a finished answer without disagreements is spelled out, so
        // that the reader can tell it from a section that failed to appear.
        sections->addWidget(new ConsensusSectionLabel(QStringLiteral("Where they differ"), QStringLiteral("call_split"), sectionsColumn));
        auto *none = new KitText(QStringLiteral("No real disagreement among these voices on this passage."),
                                 {.font = kitFont(13), .colour = kViewMuted, .lineHeight = 1.45}, sectionsColumn);
        none->setObjectName(QStringLiteral("ConsensusNoDisagreement"));
        sections->addWidget(none);
    }
    const QString readingsLabel = inputs.selectedSense ? consensusSenseLabel(*inputs.selectedSense) + QStringLiteral(" readings")
                                                       : QStringLiteral("Each voice");
    if (!shown.isEmpty()) {
        sections->addWidget(new ConsensusSectionLabel(readingsLabel, QStringLiteral("person"), sectionsColumn));
        // Ids count from 1 and the list from 0, so id 3 takes the voice at index 2. With five
        // voices, ids 0 and 6 are skipped, since they would index outside the list.
        for (const ConsensusVoiceReading &reading : shown)
            if (reading.id >= 1 && reading.id <= inputs.digestVoices.size())
                sections->addWidget(new ConsensusReadingRow(inputs.digestVoices.at(reading.id - 1), reading, sectionsColumn));
    } else if (inputs.running && !inputs.selectedSense) {
        // Placeholders appear only without a filter. With a sense selected, an empty list means
        // that no reading so far has that sense.
        sections->addWidget(new ConsensusSectionLabel(readingsLabel, QStringLiteral("person"), sectionsColumn));
        // At least one and at most four sketches: nine voices give 4, and an empty digest still
        // gives 1.
        sections->addWidget(new ConsensusLoadingCards(std::clamp(int(inputs.digestVoices.size()), 1, 4), ConsensusSketch::reading,
                                                      sectionsColumn));
    }

    // Both columns have been parentless until now; adding them to a layout in either branch gives
    // them their owner. Side by side, the chart keeps a fixed 300, enough for the 220 wide rose,
    // and the sections take the rest.
    if (inputs.sideBySide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(20);
        chartColumn->setFixedWidth(300);
        row->addWidget(chartColumn, 0, Qt::AlignTop);
        row->addWidget(sectionsColumn, 1, Qt::AlignTop);
        column->addLayout(row);
    } else {
        column->addWidget(chartColumn);
        column->addWidget(sectionsColumn);
    }
    column->addSpacing(8);
    column->addWidget(new KitText(QStringLiteral("AI summary of the excerpts shown on the Commentaries tab \u2014 read the "
                                                 "commentators themselves before relying on it."),
                                  {.font = kitFont(11), .colour = kViewMuted, .lineHeight = 1.45}, result));
    return result;
}

} // namespace lectorio
