/*
 * Builds the sections of the word-study page and keeps them up to date. Each section derives from
 * LexemeLiveSection, which calls make() for fresh content, swaps it for the old and hides the
 * section when make() returns null. Changes in provider cells or the view state lead to
 * scheduleRebuild, which folds several of them into one build on a later turn. _unsettled counts
 * the answers a section still waits for, and filled() is emitted once, after the first build that
 * finds none open. Callbacks handed to child widgets hold QPointers to the section or the view
 * state, since they may be called after those are gone.
 */
#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"

#include "features/lexicon_text/presentation/widgets/lexicon_definition.h"
#include "features/insights/presentation/widgets/lexeme_chapter_line_card.h"
#include "features/lexicon_text/presentation/widgets/lexicon_source_pills.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexicon/application/lexeme_page_texts.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexeme_analysis/application/parsing_matrix.h"
#include "features/lexicon/presentation/widgets/lexeme_chart_tables.h"
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "features/lexicon/presentation/widgets/lexeme_page_card.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_views.h"
#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/cards/canon_distribution_card.h"
#include "shared/widgets/cards/canon_division_books_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/settle_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace lectorio {

namespace {

// Both the download card at the head of the page and the one in the concordance use this id, so
// they stand for the same pack.
const QString kIndexesPack = QStringLiteral("lexicon-indexes");
const QString kUntaggedGreekOccurrences =
    QStringLiteral("The Greek New Testament on this device is not tagged with Strong's numbers, so the verses this "
                   "word occurs in cannot be listed here.");

KitText *sectionMutedText(const QString &text, QWidget *parent = nullptr)
{
    return new KitText(text, KitTextStyle{kitFont(13), [] { return AppColors::textSecondary(); }}, parent);
}

AssetPackProgressCard *sectionPackCard(AssetPackStore &store, const QString &pack, const QString &message)
{
    return new AssetPackProgressCard(store, packById(pack), message);
}

} // namespace

// The first build is put off because make() belongs to the derived class, which is not constructed
// yet at this point. The derived constructors use the time until then to set their members and
// name what they follow. The section starts hidden, so it takes no room before it has content.
LexemeLiveSection::LexemeLiveSection(LexemePageServices services, QWidget *parent)
    : QWidget(parent), _services(services), _layout(new QVBoxLayout(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    hide();
    scheduleRebuild();
}

void LexemeLiveSection::followViewState()
{
    connect(&providers().viewState(), &LexiconViewState::changed, this, &LexemeLiveSection::scheduleRebuild);
}

// Counts one more open answer while the pack store has not loaded, which holds filled() back until
// the store has ended its refresh. Without a store, or with a loaded one, there is nothing to wait
// for.
void LexemeLiveSection::waitForPacks()
{
    AssetPackStore *packs = _services.packs;
    if (!packs || packs->loaded())
        return;
    ++_unsettled;
    // Connected before the load is started, so that a refresh that ends at once is still heard.
    // The connection serves a single time, matching the single increment.
    connect(packs, &AssetPackStore::refreshEnded, this, &LexemeLiveSection::_followedSettled, Qt::SingleShotConnection);
    startDetached(packs->ensureLoaded());
}

// Several changes in one turn cost one build: the first sets _queued and the rest return.
// rebuildNow clears the flag, which turns a call still waiting into a no-op.
void LexemeLiveSection::scheduleRebuild()
{
    if (_queued)
        return;
    _queued = true;
    // A build made meanwhile already showed what this one would.
    deferCall(this, [this] {
        if (_queued)
            rebuildNow();
    });
}

// Gives back the same panel across rebuilds as long as the key stays the same, so that a change of
// filter or measure does not throw away what the panel has loaded or what the reader opened in it.
// The caller places it in the new content, which takes it out of the old. There is one slot:
// another key deletes the panel held before.
QWidget *LexemeLiveSection::keptPanel(const QString &key, const std::function<QWidget *()> &make)
{
    if (!_kept || _keptKey != key) {
        // Must come before the new panel is made: the old panel's open wait would otherwise stay
        // in the count after the panel is gone, and filled() would not come.
        _forgetKeptReading();
        delete _kept.data();
        _kept = make();
        _keptKey = key;
        // A reading panel's height waits on the device's reading: the section is not filled before it.
        if (auto *panel = qobject_cast<LexemeInsightPanelFrame *>(_kept.data()); panel && !panel->storedReadingAnswered())
            waitForKept(panel, &LexemeInsightPanelFrame::storedReadingSettled);
    }
    return _kept;
}

// Takes back the kept panel's share of _unsettled, at most once, because the exchange clears the
// mark along with it.
void LexemeLiveSection::_forgetKeptReading()
{
    if (std::exchange(_keptUnread, false))
        --_unsettled;
}

// The last answer to come in triggers the build that can emit filled(). Once the section has been
// filled, a late answer needs no build of its own.
void LexemeLiveSection::_followedSettled()
{
    if (--_unsettled == 0 && !_filled)
        scheduleRebuild();
}

// Builds at once, whether or not a build is queued. The order matters: make the new content,
// settle what becomes of the kept panel, discard the old content, then show the new.
void LexemeLiveSection::rebuildNow()
{
    _queued = false;
    // Made while the old content still exists, so that a kept panel can move from one to the
    // other.
    QWidget *next = make();
    // A kept panel that the new content left out goes with the old one.
    if (_kept && !(next && next->isAncestorOf(_kept))) {
        _forgetKeptReading();
        // This drops the pointer, not the widget: the panel is still a child of the old content
        // and is deleted with it.
        _kept.clear();
    }
    // By now a panel that stays has its place in the new content, so it does not go down with the
    // old.
    hideAndDeleteLater(_shown);
    _shown = next;
    if (next) {
        next->setParent(this);
        _layout->addWidget(next);
        next->show();
    }
    // A null result hides the whole section, so an empty one leaves no gap in the page.
    setVisible(next != nullptr);
    // Laid out now up to the window: left to the event loop, the page lays its cards
    // out in its old height a turn before it grows, squeezing the cards below this one.
    if (parentWidget() && parentWidget()->isVisible())
        settleLayoutsAbove(next ? *next : *this);
    // The left side is tested first, so _filled stays false while answers are open. After that the
    // exchange lets the signal through a single time.
    if (_unsettled == 0 && !std::exchange(_filled, true))
        Q_EMIT filled();
}

void showWhenSectionsFilled(QWidget &body, QVBoxLayout &column, const std::function<QWidget *()> &loading)
{
    QList<LexemeLiveSection *> waiting;
    for (LexemeLiveSection *section : body.findChildren<LexemeLiveSection *>()) {
        // Builds now instead of waiting for the queued call; a section with no open answers is
        // filled by this and need not be waited for.
        if (!section->isFilled())
            section->rebuildNow();
        if (!section->isFilled())
            waiting.append(section);
    }
    if (waiting.isEmpty())
        return;
    QWidget *standIn = loading();
    column.addWidget(standIn, 1);
    // The body is hidden as a whole, while its sections go on building inside it.
    body.hide();
    QPointer<QWidget> shown(&body);
    // Shared by the connections below, each of which counts it down once: with three sections
    // waiting it goes 3, 2, 1, 0, and the last one shows the body.
    auto unfilled = std::make_shared<qsizetype>(waiting.size());
    for (LexemeLiveSection *section : std::as_const(waiting))
        QObject::connect(section, &LexemeLiveSection::filled, standIn, [shown, standIn, unfilled] {
            if (--*unfilled > 0)
                return;
            standIn->hide();
            standIn->deleteLater();
            if (shown)
                shown->show();
        });
}

// Waits for the pack store as well, because its download card shows a pack's state.
LexemeIndexPackSection::LexemeIndexPackSection(LexemePageServices services, QWidget *parent)
    : LexemeLiveSection(services, parent)
{
    follow(providers().indexMissing());
    waitForPacks();
}

QWidget *LexemeIndexPackSection::make()
{
    // Compared with true on an optional: "not known yet" counts like "not missing", so the card
    // does not flash up before the answer is there.
    if (lexiconSectionValue(providers().indexMissing()) != true)
        return nullptr;
    return sectionPackCard(*_services.packs, kIndexesPack,
                           QStringLiteral("This page counts, charts and quotes the tagged Greek and Hebrew text. That "
                                          "data downloads separately (about 6 MB) and is not on this device yet."));
}

LexemeDossierSection::LexemeDossierSection(LexemePageServices services, LexemeDossier dossier, bool wide,
                                           QWidget *parent)
    : LexemeLiveSection(services, parent), _dossier(std::move(dossier)), _wide(wide)
{
    follow(providers().copyEntry());
    followViewState();
}

// The word can be pinned while fewer than kMaxPinned are, and the card is told this apart from
// whether this word is pinned already. The copy entry is an optional inside an optional; value_or
// folds "not loaded" and "no entry" into one empty value.
QWidget *LexemeDossierSection::make()
{
    LexiconViewState &state = providers().viewState();
    const QString strong = _dossier.strong;
    QPointer<LexiconViewState> view = &state;
    return new LexemeDossierCard(LexemeDossierCardInputs{
        _dossier, state.depth(), state.isPinned(strong), state.pinned().size() < LexiconViewState::kMaxPinned,
        lexiconSectionValue(providers().copyEntry()).value_or(std::nullopt),
        [view, strong] { if (view) view->togglePinned(strong); }, _wide});
}

LexemeSenseSection::LexemeSenseSection(LexemePageServices services, QWidget *parent)
    : LexemeLiveSection(services, parent)
{
    follow(providers().copyEntry());
}

// Shown for a conflated entry alone; an entry that has not arrived or does not exist gives no
// section.
QWidget *LexemeSenseSection::make()
{
    const std::optional<LexemeCopyEntry> copy = lexiconSectionValue(providers().copyEntry()).value_or(std::nullopt);
    if (!copy || !copy->isConflated())
        return nullptr;
    return new LexemeSenseNotice(*copy);
}

LexemeMissingDataSection::LexemeMissingDataSection(LexemePageServices services, LexemeDossier dossier,
                                                   QWidget *parent)
    : LexemeLiveSection(services, parent), _dossier(std::move(dossier))
{
    follow(providers().indexMissing());
}

// Compared with false, so the notice needs a definite answer that the indexes are present and a
// word that still has no stats. While the answer is open, nothing is claimed.
QWidget *LexemeMissingDataSection::make()
{
    // While the indexes are missing their download card already explains the gap.
    if (_dossier.stats || lexiconSectionValue(providers().indexMissing()) != false)
        return nullptr;
    return new LexemeMissingDataNotice(_dossier.headword());
}

// A change in the list of sources goes through a full rebuild, but a change of the selected source
// goes to _showSelectedSource, which leaves the pills in place.
LexemeDefinitionSection::LexemeDefinitionSection(LexemePageServices services, QWidget *parent)
    : LexemeLiveSection(services, parent)
{
    follow(providers().sources());
    connect(&providers(), &LexiconProviders::selectedSourceChanged, this, &LexemeDefinitionSection::_showSelectedSource);
}

namespace {

QList<LexiconEntryRecord> definitionSources(LexiconProviders &providers)
{
    return lexiconSectionValue(providers.sources()).value_or(QList<LexiconEntryRecord>{});
}

// Brings a selection into the range of the present list: index 5 with three sources gives 2. The
// list must not be empty, since the upper bound would then be -1, below the lower one; make()
// returns before this for an empty list, and _showSelectedSource gets here when the labels match
// the pills of at least two sources.
int chosenSource(LexiconProviders &providers, const QList<LexiconEntryRecord> &sources)
{
    return std::clamp(providers.selectedSource(), 0, int(sources.size()) - 1);
}

// These labels are compared with those of the pills to tell whether the pills still match the
// sources.
QStringList sourceLabels(const QList<LexiconEntryRecord> &sources)
{
    QStringList labels;
    for (const LexiconEntryRecord &entry : sources)
        labels.append(entry.sourceLabel);
    return labels;
}

// One source's definition and its name, under the pills.
QWidget *definitionOf(const LexiconEntryRecord &entry)
{
    auto *part = new QWidget;
    auto *column = flushColumn(part, 10);
    // Trimmed first, so that a definition of nothing but spaces counts as missing and gets the
    // sentence below.
    const QString definition = entry.definition.value_or(QString()).trimmed();
    if (definition.isEmpty())
        column->addWidget(sectionMutedText(QStringLiteral("This source has no definition for the word.")));
    else
        column->addWidget(new LexiconDefinition(definition, KitTextStyle{kitFont(14), {}, 0, true, 1.5}));
    column->addWidget(new KitText(entry.sourceLabel, KitTextStyle{kitFont(11), [] { return AppColors::textMuted(); }}));
    return part;
}

} // namespace

QWidget *LexemeDefinitionSection::make()
{
    const QList<LexiconEntryRecord> sources = definitionSources(providers());
    if (sources.isEmpty())
        return nullptr;
    const int selected = chosenSource(providers(), sources);
    auto *content = new QWidget;
    auto *column = flushColumn(content, 10);
    _pills = nullptr;
    // With a single source there is nothing to choose, so both the pills and the subtitle about
    // comparing are left out.
    if (sources.size() > 1) {
        QPointer<LexiconProviders> owner = &providers();
        _pills = new LexiconSourcePills(sources, selected, [owner](int index) {
            if (owner)
                owner->setSelectedSource(index);
        });
        column->addWidget(_pills);
    }
    // Remembered so that _showSelectedSource can find this part and exchange it.
    _entry = definitionOf(sources.at(selected));
    column->addWidget(_entry);
    std::optional<QString> subtitle;
    if (sources.size() > 1)
        subtitle = QStringLiteral("Lexicons disagree, and the disagreements are informative — compare them.");
    return new LexemePageCard(LexemePageCardInputs{QStringLiteral("Definition"), subtitle}, content);
}

// The pills stay and mark the choice; only the definition under them is built again, shown at once.
void LexemeDefinitionSection::_showSelectedSource()
{
    const QList<LexiconEntryRecord> sources = definitionSources(providers());
    auto *column = _entry ? qobject_cast<QBoxLayout *>(_entry->parentWidget()->layout()) : nullptr;
    // Falls back to a full rebuild when there are no pills, no definition on show, or another list
    // of sources than the pills were made from; an index into the new list would then not match
    // the pills.
    if (!_pills || !column || _pills->labels() != sourceLabels(sources)) {
        scheduleRebuild();
        return;
    }
    const int selected = chosenSource(providers(), sources);
    _pills->setSelected(selected);
    QWidget *next = definitionOf(sources.at(selected));
    replaceLayoutWidget(*column, _entry, next);
    _entry = next;
    // The new part was made without a parent and comes into a page already on screen, so it has to
    // be shown explicitly. The layout is then run at once, which keeps the part from being seen
    // unplaced for a turn.
    next->show();
    column->activate();
}

LexemeKpiSection::LexemeKpiSection(LexemePageServices services, LexemeStats stats, QWidget *parent)
    : LexemeLiveSection(services, parent), _stats(std::move(stats))
{
    follow(providers().bookNames());
    followViewState();
}

// Builds with empty book names until the real ones arrive, so the figures do not wait for them.
QWidget *LexemeKpiSection::make()
{
    return new LexemeKpiRow(_stats, providers().viewState().depth(),
                            lexiconSectionValue(providers().bookNames()).value_or(LexiconBookNames{}));
}

LexemeFilterSection::LexemeFilterSection(LexemePageServices services, QWidget *parent)
    : LexemeLiveSection(services, parent)
{
    follow(providers().bookNames());
    followViewState();
}

QWidget *LexemeFilterSection::make()
{
    LexiconViewState &state = providers().viewState();
    const LexiconBookNames names = lexiconSectionValue(providers().bookNames()).value_or(LexiconBookNames{});
    QPointer<LexiconViewState> view = &state;
    LexiconFilterBarInputs inputs;
    inputs.depth = state.depth();
    inputs.measure = state.measure();
    // The book and cell labels are set when such a filter is on and stay empty otherwise.
    if (state.bookFilter())
        inputs.bookLabel = names.nameOf(*state.bookFilter());
    if (state.cellFilter())
        inputs.cellLabel = cellLabel(*state.cellFilter());
    inputs.rendering = state.renderingFilter();
    // Unlike the clear calls beside it, setMeasure returns work that has to be started, and
    // nothing here waits for its end.
    inputs.onMeasure = [view](LexemeMeasure measure) { if (view) startDetached(view->setMeasure(measure)); };
    inputs.onClearBook = [view] { if (view) view->clearBookFilter(); };
    inputs.onClearCell = [view] { if (view) view->clearCellFilter(); };
    inputs.onClearRendering = [view] { if (view) view->clearRenderingFilter(); };
    auto *bar = new LexiconFilterBar(std::move(inputs));
    // The bar itself knows whether it has something to show at this depth and with these filters,
    // so it is built first and then asked. Deleting it directly is fine here: it has no parent yet
    // and has not been shown.
    if (bar->isEmpty()) {
        delete bar;
        return nullptr;
    }
    return bar;
}

LexemeRenderingsSection::LexemeRenderingsSection(LexemePageServices services, LexemeDossier dossier,
                                                 std::function<void()> afterChoice, QWidget *parent)
    : LexemeLiveSection(services, parent), _dossier(std::move(dossier)), _afterChoice(std::move(afterChoice))
{
    follow(providers().renderings());
}

QWidget *LexemeRenderingsSection::make()
{
    const std::optional<LexiconRenderings> renderings = lexiconSectionValue(providers().renderings());
    // Nothing is shown during a load, even if the cell still holds an earlier value, so figures
    // from before do not stand under the present translation's name.
    if (providers().renderings().isLoading() || !renderings || renderings->stats.isEmpty())
        return nullptr;
    const QString translation = providers().translationId().toUpper();
    QPointer<LexiconViewState> view = &providers().viewState();
    // Copied out of the member, so the action below does not depend on this section still being
    // there.
    const std::function<void()> after = _afterChoice;
    WordRenderingsGraphInputs inputs;
    inputs.renderings = renderings->stats;
    inputs.headword = _dossier.headword();
    inputs.strong = _dossier.displayStrong();
    if (!_dossier.transliteration().isEmpty())
        inputs.transliteration = _dossier.transliteration();
    inputs.occurrencesSuffix = QStringLiteral("in the ") + translation;
    // A total of zero is left unset, so the graph gets no count at all rather than a 0.
    if (renderings->total > 0)
        inputs.occurrences = renderings->total;
    inputs.lexiconLink = false;
    inputs.router = _services.router;
    inputs.renderingAction = [view, after](const QString &rendering) {
        if (!view)
            return;
        // The filter is set before the follow-up runs, so whatever the follow-up shows already has
        // it.
        view->setRenderingFilter(rendering);
        if (after)
            after();
    };
    // The lemma's own count goes to the subtitle next to the count in this translation, as the two
    // can differ; a word without stats gives no number.
    const std::optional<int> lemmaTotal = _dossier.stats ? std::optional(_dossier.stats->record.count) : std::nullopt;
    return new LexemePageCard(
        LexemePageCardInputs{QStringLiteral("How your Bible renders it"),
                             lexemeRenderingsSubtitle(translation, renderings->total, lemmaTotal), false, true},
        new WordRenderingsGraph(std::move(inputs)));
}

LexemeChapterLineSection::LexemeChapterLineSection(LexemePageServices services, const LexemeDossier &dossier,
                                                   QWidget *parent)
    : LexemeLiveSection(services, parent), _strong(dossier.strong), _headword(dossier.headword())
{
    follow(providers().bookNames());
    followViewState();
}

// Appears while a book filter is on and insights are available. The card is made for that one
// book, so another filter gives another card.
QWidget *LexemeChapterLineSection::make()
{
    const std::optional<QString> book = providers().viewState().bookFilter();
    if (!book || !_services.insights)
        return nullptr;
    const LexiconBookNames names = lexiconSectionValue(providers().bookNames()).value_or(LexiconBookNames{});
    return new LexemeChapterLineCard(*_services.insights, _services.router, _strong, _headword, *book,
                                     names.nameOf(*book));
}

LexemeCanonSection::LexemeCanonSection(LexemePageServices services, LexemeStats stats, bool strip, CanonListSort sort,
                                       std::function<void(CanonListSort)> onSort, QWidget *parent)
    : LexemeLiveSection(services, parent), _stats(std::move(stats)), _strip(strip), _sort(sort),
      _onSort(std::move(onSort))
{
    follow(providers().bookNames());
    followViewState();
}

QWidget *LexemeCanonSection::make()
{
    LexiconViewState &state = providers().viewState();
    QPointer<LexiconViewState> view = &state;
    LexemeCanonInputs inputs{_stats, state.measure(),
                             lexiconSectionValue(providers().bookNames()).value_or(LexiconBookNames{}), state.bookFilter(),
                             [view](const QString &book) { if (view) view->toggleBookFilter(book); }};
    QPointer<LexemeCanonSection> self = this;
    auto onSort = [self](CanonListSort sort) {
        if (!self)
            return;
        // The section keeps the choice itself, because the list is made again on each rebuild and
        // gets its order from _sort. The outer callback hears of it before the rebuild is queued.
        self->_sort = sort;
        if (self->_onSort)
            self->_onSort(sort);
        self->scheduleRebuild();
    };
    // The strip has no sort order, so _sort and onSort matter for the list form alone.
    QWidget *chart = _strip ? static_cast<QWidget *>(new LexemeCanonStrip(std::move(inputs)))
                            : new LexemeCanonList(std::move(inputs), _sort, onSort);
    auto *content = new QWidget;
    auto *column = flushColumn(content, 0);
    column->addWidget(chart);
    const LexemeStats stats = _stats;
    QPointer<LexiconProviders> owner = &providers();
    const VerseActionsServices actions = _services.verseActions;
    // Kept under the word's number: a tap on a book or a change of measure rebuilds the chart
    // above, while the panel below stays as it is. Its rows are worked out when the panel asks,
    // with the book names known by then.
    column->addWidget(keptPanel(QStringLiteral("ci-canon-") + stats.strong, [stats, owner, actions] {
        LexemeChartPanelInputs panel = LexemeChartPanelInputs::forKind(
            QStringLiteral("canon_distribution"), stats.strong, [stats, owner] {
                return canonDistributionRows(stats, owner ? lexiconSectionValue(owner->bookNames()).value_or(LexiconBookNames{})
                                                          : LexiconBookNames{});
            });
        panel.actions = actions;
        return new LexemeChartInsightPanel(std::move(panel));
    }));
    QHash<QString, QString> names;
    for (const CanonBook &book : lexiconSectionValue(providers().bookNames()).value_or(LexiconBookNames{}).books)
        names.insert(book.id, book.name);
    const std::optional<QString> filter = state.bookFilter();
    return new LexemePageCard(
        LexemePageCardInputs{QStringLiteral("Where this word lives"), lexemeCanonSubtitle(state.measure(), _stats.corpus.name),
                             false, false,
                             [stats, names, filter](QWidget *parent) { return makeCanonTable(stats, names, filter, parent); }},
        content);
}

// The dossier must have stats: they are read here without a check, so the caller has to test for
// them first.
LexemeHistoryCard::LexemeHistoryCard(LexemePageServices services, const LexemeDossier &dossier, QWidget *parent)
    : LexemeLiveSection(services, parent), _stats(*dossier.stats), _headword(dossier.headword())
{
    setObjectName(QStringLiteral("LexemeHistoryCard"));
}

QWidget *LexemeHistoryCard::make()
{
    const LexemeStats stats = _stats;
    QPointer<LexiconProviders> owner = &providers();
    const VerseActionsServices actions = _services.verseActions;
    // This section follows no provider cell and no view state. A later build therefore comes
    // mainly from the panel's own wait, and the key hands the same panel back to it.
    QWidget *panel = keptPanel(QStringLiteral("history-") + stats.strong,
                               [stats, owner, actions, headword = _headword, stored = _services.storedHistory] {
        return new LexemeHistoryPanel(LexemeHistoryPanelInputs{
            stats.strong, headword, false,
            [stats, owner] {
                return historyRows(stats, owner ? lexiconSectionValue(owner->bookNames()).value_or(LexiconBookNames{})
                                                : LexiconBookNames{});
            },
            actions, stored});
    });
    return new LexemePageCard(
        LexemePageCardInputs{QStringLiteral("Word history"),
                             QStringLiteral("From its pre-biblical background, through Scripture, to the church that received it.")},
        panel);
}

LexemeDistributionSection::LexemeDistributionSection(LexemePageServices services, LexemeStats stats, QWidget *parent)
    : LexemeLiveSection(services, parent), _stats(std::move(stats))
{
    follow(providers().bookNames());
    followViewState();
}

// Books without an occurrence are left out of the counts, and a word with none at all gives no
// section.
QWidget *LexemeDistributionSection::make()
{
    BookCounts counts;
    for (const LexemeBookStat &book : _stats.books)
        if (book.count > 0)
            counts.append({book.bookId, book.count});
    const CanonDistribution distribution = CanonDistribution::fromCounts(counts);
    if (distribution.isEmpty())
        return nullptr;
    LexiconViewState &state = providers().viewState();
    QPointer<LexiconViewState> view = &state;
    QPointer<LexemeDistributionSection> self = this;
    // "Per 1,000" weighs each division and book by its words, as the canon views do.
    CanonFigureOf figureOf;
    // Under the other measures figureOf stays empty and is passed on like that, which leaves the
    // cards to their own figures.
    if (state.measure() == LexemeMeasure::ratePerThousand)
        figureOf = [books = _stats.books](BibleCanonDivision division, const QString &bookId, int) {
            qint64 count = 0;
            qint64 words = 0;
            // An empty book id asks for a whole division, anything else for that one book.
            for (const LexemeBookStat &book : books)
                if (bookId.isEmpty() ? book.division == division : book.bookId == bookId) {
                    count += book.count;
                    words += book.words;
                }
            // Occurrences and words are summed before dividing, so long books weigh more: 3 in
            // 2,000 words and 1 in 6,000 give 4 / 8,000 × 1,000 = 0.50, not the mean of 1.50 and
            // 0.17. No words gives 0 and avoids a division by zero.
            const double rate = words > 0 ? double(count) / double(words) * 1000.0 : 0.0;
            return CanonRowFigure{rate, QString::number(rate, 'f', 2)};
        };
    auto *content = new QWidget;
    auto *column = flushColumn(content, 12);
    column->addWidget(new CanonDistributionCard(
        distribution, _division, state.bookFilter(),
        [self](BibleCanonDivision division) {
            if (!self)
                return;
            // A tap on the open division closes it again; a tap on another moves the choice there.
            // The choice lives in the section, so it outlasts the cards, which are made anew.
            self->_division = self->_division == division ? std::nullopt : std::optional(division);
            self->scheduleRebuild();
        },
        [self, view] {
            // Goes back to the whole canon: the open division is closed and the book filter is
            // cleared. The two have separate owners, so each is checked on its own.
            if (self) {
                self->_division.reset();
                self->scheduleRebuild();
            }
            if (view)
                view->clearBookFilter();
        },
        figureOf));
    // The books of the open division appear under the chart and use the same figures, so both
    // parts speak in the same measure.
    if (_division) {
        QHash<QString, QString> names;
        for (const CanonBook &book : lexiconSectionValue(providers().bookNames()).value_or(LexiconBookNames{}).books)
            names.insert(book.id, book.name);
        column->addWidget(new CanonDivisionBooksCard(*_division, distribution.booksOf(*_division), names,
                                                     state.bookFilter(),
                                                     [view](const QString &book) { if (view) view->toggleBookFilter(book); },
                                                     figureOf));
    }
    return content;
}

// Waits for the pack store too, since make() asks it which text is on the device in order to
// explain an empty list.
LexemeConcordanceSection::LexemeConcordanceSection(LexemePageServices services, LexemeDossier dossier, QWidget *parent)
    : LexemeLiveSection(services, parent), _dossier(std::move(dossier))
{
    follow(providers().indexMissing());
    follow(providers().occurrences());
    follow(providers().occurrenceTotal());
    follow(providers().bookNames());
    follow(providers().copyEntry());
    followViewState();
    waitForPacks();
}

QWidget *LexemeConcordanceSection::_list(const QList<LexemeOccurrence> &occurrences, const LexiconBookNames &names,
                                         std::optional<int> verses)
{
    LexiconViewState &state = providers().viewState();
    QPointer<LexiconViewState> view = &state;
    QPointer<LexemeConcordanceSection> self = this;
    LexemeConcordanceInputs inputs;
    inputs.occurrences = occurrences;
    inputs.depth = state.depth();
    inputs.names = names;
    inputs.hebrew = _dossier.isHebrew();
    inputs.copy = lexiconSectionValue(providers().copyEntry()).value_or(std::nullopt);
    inputs.total = verses;
    // The callback needs the number of rows, so it holds this and not a copy of the whole list.
    const int listed = int(occurrences.size());
    inputs.onShowMore = [view, verses, listed] {
        // With a known total it asks for that many rows, so one tap shows the rest: at 40 of 117
        // it asks for 117. Without a total it asks for kRowStep more than are listed now.
        if (view)
            view->showMoreConcordance(verses.value_or(listed + LexiconViewState::kRowStep));
    };
    inputs.onOpen = [self](const LexemeOccurrence &occurrence) {
        if (self)
            self->_openVerse(occurrence);
    };
    return new LexemeConcordanceList(std::move(inputs));
}

void LexemeConcordanceSection::_openVerse(const LexemeOccurrence &occurrence)
{
    LexiconViewState &state = providers().viewState();
    const LexiconBookNames names = lexiconSectionValue(providers().bookNames()).value_or(LexiconBookNames{});
    // A single verse is written as a range whose first and last verse are the same.
    DetectedVerse verse{names.nameOf(occurrence.bookId) + QLatin1Char(' ') + occurrence.reference(), occurrence.bookId,
                        occurrence.chapter, occurrence.verse, occurrence.verse};
    VerseActionsCallbacks callbacks;
    // If a trail can be started, opening the verse is replaced by starting the trail; without a
    // starter the sheet keeps its own way of opening.
    if (_services.startTrail) {
        // Copies the filter, the occurrences and the total as they are at the tap, so later
        // changes of the view do not alter the trail. The third value says whether the list was
        // narrowed by a cell or a rendering as well as by the book.
        LexiconTrailStart start{state.bookFilter(),
                                names,
                                state.cellFilter() || state.renderingFilter(),
                                _dossier,
                                lexiconSectionValue(providers().occurrenceTotal()).value_or(std::nullopt),
                                lexiconSectionValue(providers().occurrences()).value_or(QList<LexemeOccurrence>{}),
                                occurrence,
                                providers().translationId()};
        callbacks.openInstead = [starter = _services.startTrail, start] { starter(start); };
    }
    startDetached(showVerseActionsSheet(this, _services.verseActions, std::move(verse), std::move(callbacks)));
}

// The order of the tests is the order of explanations: missing indexes, a failed load, a load
// under way, rows to list, and at the end the reasons for an empty list, from the most specific to
// the general one. Moving one up could give the reader the wrong reason.
QWidget *LexemeConcordanceSection::make()
{
    const QString title = QStringLiteral("Every occurrence");
    if (lexiconSectionValue(providers().indexMissing()) == true)
        return new LexemePageCard(
            LexemePageCardInputs{title},
            sectionPackCard(*_services.packs, kIndexesPack,
                            QStringLiteral("The word counts this page is built on are downloaded separately and are not "
                                           "on this device yet. Until they are here this page cannot count anything — "
                                           "\"0\" would be a claim about the Bible rather than about your device.")));
    LexiconViewState &state = providers().viewState();
    const LexiconBookNames names = lexiconSectionValue(providers().bookNames()).value_or(LexiconBookNames{});
    const int total = _dossier.stats ? _dossier.stats->record.count : 0;
    const std::optional<int> verses = lexiconSectionValue(providers().occurrenceTotal()).value_or(std::nullopt);
    const std::optional<QString> bookName =
        state.bookFilter() ? std::optional(names.nameOf(*state.bookFilter())) : std::nullopt;
    const LexemePageCardInputs frame{title, lexemeConcordanceSubtitle(bookName, total, verses)};

    MemoCell<QList<LexemeOccurrence>> &occurrences = providers().occurrences();
    // Tested before the value, so a failed load is reported even if the cell still holds earlier
    // rows.
    if (occurrences.error())
        return new LexemePageCard(frame, sectionMutedText(QStringLiteral("Couldn't load the concordance.")));
    // The ring stands for the first load. Once rows have been shown, a reload leaves the earlier
    // ones in place until the new ones arrive, so the list does not collapse when a filter changes
    // or more rows are asked for.
    if (!occurrences.value() || (occurrences.isLoading() && !_loadedOnce)) {
        auto *spinner = new QWidget;
        auto *centre = new QVBoxLayout(spinner);
        centre->addWidget(new LoadingRing(spinner, 24, 2), 0, Qt::AlignCenter);
        return new LexemePageCard(frame, spinner);
    }
    _loadedOnce = true;
    if (!occurrences.value()->isEmpty())
        return new LexemePageCard(frame, _list(*occurrences.value(), names, verses));
    // A filter can empty the list by itself, so the explanations about the text on the device
    // apply to an unfiltered word that is known to occur.
    const bool filtered = state.bookFilter() || state.cellFilter() || state.renderingFilter();
    // The built-in Greek New Testament carries no Strong's numbers to find a Greek word by
    // (a downloaded pack may).
    if (total > 0 && !filtered && !_services.packs->isInstalled(kTaggedCorpusPackId)
        && _services.packs->isBundled(kTaggedCorpusPackId) && !_dossier.isHebrew())
        return new LexemePageCard(frame, sectionMutedText(kUntaggedGreekOccurrences));
    // Downloaded, the tagged text may still hold none of the word's books.
    if (total > 0 && !filtered && _services.packs->isOfflineReady(kTaggedCorpusPackId))
        return new LexemePageCard(frame, sectionMutedText(QStringLiteral("The tagged Greek and Hebrew text on this device "
                                                                         "holds none of the verses this word occurs in.")));
    // Reached when neither case above holds: the word occurs and no filter is on, so the download
    // of the tagged text is offered together with the count it would make readable.
    if (total > 0 && !filtered)
        return new LexemePageCard(
            frame, sectionPackCard(*_services.packs, kTaggedCorpusPackId,
                                   QStringLiteral("This word occurs ") + QString::number(total)
                                       + QStringLiteral(" times, but the tagged Greek and Hebrew text those verses are "
                                                        "read from is not on this device yet.")));
    // What is left is a filtered list or a word with a count of zero. The book is named when a
    // book filter is on; with a cell or rendering filter alone the general sentence is used.
    return new LexemePageCard(frame, sectionMutedText(bookName ? QStringLiteral("No occurrences in ") + *bookName
                                                                     + QStringLiteral(" with the current filters.")
                                                               : QStringLiteral("No occurrences found.")));
}

LexemePeerGroupSection::LexemePeerGroupSection(LexemePageServices services, std::function<void()> onExplore,
                                               QWidget *parent)
    : LexemeLiveSection(services, parent), _onExplore(std::move(onExplore))
{
    setObjectName(QStringLiteral("LexemePeerGroupSection"));
    follow(providers().peerGroup());
}

QWidget *LexemePeerGroupSection::make()
{
    const std::optional<std::optional<ResolvedThemeSet>> group = lexiconSectionValue(providers().peerGroup());
    // The outer optional is empty while there is no answer, the inner one when the word has no
    // peer group; both mean no section, and testing them in this order keeps the second look
    // valid.
    if (!group || !*group)
        return nullptr;
    return new LexiconThemeHeroCard(**group, _onExplore, QStringLiteral("Compare across the canon"), *_services.router);
}

} // namespace lectorio
