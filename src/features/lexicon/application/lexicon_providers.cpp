/*
 * Builds and wires the memo cells that feed the lexicon pages. Each cell pairs an evaluator with
 * watches on the signals behind its inputs, such as the selected number, the asset generation, the
 * preferences, the translation or parts of the view state. Evaluators read from this object and
 * await its other cells, so the watches of a cell have to cover what those inner cells depend on
 * too. Setters store the new value before they emit, which lets a woken cell read the current
 * state. The recents store is connected later, on first use.
 */
#include "features/lexicon/application/lexicon_providers.h"

#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "services/bible/reader/translation_store.h"
#include "features/lexeme_analysis/application/lexicon_concordance_window.h"
#include "features/lexicon/application/lexicon_provider_values.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "services/recents/recent_lexemes_store.h"
#include "services/word_study/study_files_hold.h"
#include "shared/state/asset_pack_generation.h"
#include "utils/async.h"

namespace lectorio {

// An unknown id is returned as it is, so a label is still shown while the book list is empty.
QString LexiconBookNames::nameOf(const QString &bookId) const
{
    for (const CanonBook &book : books)
        if (book.id == bookId)
            return book.name;
    return bookId;
}

namespace {

// Waits for the hold to finish before evaluating. The hold function and the guarded pointer are
// taken by value, so they last through the wait; if the providers go in the meantime, evaluate
// receives a null pointer.
template <typename T, typename Evaluate>
QCoro::Task<T> heldLexiconValue(std::function<QCoro::Task<>(const MemoCellSignals &)> hold, const MemoCellSignals *cell,
                                QPointer<LexiconProviders> self, Evaluate evaluate)
{
    QCoro::Task<> holding = hold(*cell);
    co_await std::move(holding);
    QCoro::Task<T> value = evaluate(self);
    co_return co_await std::move(value);
}

} // namespace

// Wraps an evaluator in a memo cell, with the hold in front when one is set. The cell keeps only a
// guarded pointer to this object, so a late evaluation finds null rather than a dangling address.
template <typename T, typename Evaluate> LexiconProviders::Cell<T> LexiconProviders::_cell(Evaluate evaluate)
{
    QPointer<LexiconProviders> self(this);
    if (!_inputs.hold)
        return std::make_unique<MemoCell<T>>([self, evaluate] { return evaluate(self); });
    // The evaluator needs the address of the cell that will own it, which does not exist yet. The
    // shared slot is filled once the cell is made, so nothing may evaluate the cell before that.
    auto at = std::make_shared<const MemoCellSignals *>(nullptr);
    auto cell = std::make_unique<MemoCell<T>>([self, evaluate, at, hold = _inputs.hold] {
        return heldLexiconValue<T>(hold, *at, self, evaluate);
    });
    *at = cell.get();
    return cell;
}

template <typename T> void LexiconProviders::_watchGeneration(MemoCell<T> &cell)
{
    cell.watch(_inputs.generation, &AssetPackGeneration::changed);
}

template <typename T> void LexiconProviders::_watchSelection(MemoCell<T> &cell)
{
    cell.watch(this, &LexiconProviders::selectedStrongChanged);
}

// The inputs of lexiconDossierValue: selection, assets and preferred sources. A cell that awaits
// the dossier takes the same set, so that it goes stale together with it.
template <typename T> void LexiconProviders::_watchDossierInputs(MemoCell<T> &cell)
{
    _watchSelection(cell);
    _watchGeneration(cell);
    cell.watchSelected(_inputs.preferences, &LexiconPreferencesStore::changed,
                       [preferences = _inputs.preferences] { return preferences->preferredSourceIds(); });
}

template <typename T> void LexiconProviders::_watchTranslation(MemoCell<T> &cell)
{
    cell.watchSelected(_inputs.translations, &TranslationStore::changed,
                       [translations = _inputs.translations] { return translations->translationId(); });
}

// The selector picks the one part of the view state that the cell depends on, since changed is a
// single signal for the whole state.
template <typename T, typename Selector> void LexiconProviders::_watchViewState(MemoCell<T> &cell, Selector selector)
{
    cell.watchSelected(_viewState.get(), &LexiconViewState::changed,
                       [state = _viewState.get(), selector] { return selector(*state); });
}

// Creates the cells and then their watches, one after another; a watch dereferences its cell, so
// the cell must exist first. The view state comes before them all, because the selectors capture
// its address.
LexiconProviders::LexiconProviders(Sources sources, QObject *parent)
    : QObject(parent), _inputs(sources),
      _viewState(std::make_unique<LexiconViewState>(sources.viewStatePreferences))
{
    startDetached(_viewState->initialize());

    // Made without _cell, so these loads do not wait for the hold; the root family index does.
    _lexemeIndex = std::make_unique<MemoCell<LexemeIndexPtr>>(lexiconLexemeIndexValue);
    _lexemeCopy = std::make_unique<MemoCell<LexemeCopyPtr>>(lexiconLexemeCopyValue);
    _rootFamilyIndex = _cell<RootFamilyIndexPtr>([](LexiconProvidersRef) { return lexiconRootFamilyIndexValue(); });
    _themeCatalog = std::make_unique<MemoCell<LexiconThemeCatalog>>(lexiconThemeCatalogValue);
    _watchGeneration(*_lexemeIndex);
    _watchGeneration(*_lexemeCopy);
    _watchGeneration(*_rootFamilyIndex);
    _watchGeneration(*_themeCatalog);
    // Once no page shows them, the large files go; a cell built on them reads them again when it next evaluates.
    StudyFilesHold::alsoLetGo(this, [this] {
        _lexemeIndex->letGo();
        _rootFamilyIndex->letGo();
        RootFamilyIndex::letGo();
    });

    _indexMissing = _cell<bool>(lexiconIndexMissingValue);
    _watchGeneration(*_indexMissing);

    _copyEntry = _cell<std::optional<LexemeCopyEntry>>(lexiconCopyEntryValue);
    _watchSelection(*_copyEntry);
    _watchGeneration(*_copyEntry);

    _dossier = _cell<std::optional<LexemeDossier>>(lexiconDossierValue);
    _watchDossierInputs(*_dossier);

    _rootFamily = _cell<std::optional<RootFamily>>(lexiconRootFamilyValue);
    _watchSelection(*_rootFamily);
    _watchGeneration(*_rootFamily);

    _dailyThemeSets = _cell<QList<ResolvedThemeSet>>(lexiconDailyThemeSetsValue);
    _watchGeneration(*_dailyThemeSets);

    // Watches no view state, so choosing a cell or a book filters the list without rebuilding the
    // matrix.
    _parsingMatrix = _cell<std::optional<ParsingMatrix>>(lexiconParsingMatrixValue);
    _watchDossierInputs(*_parsingMatrix);
    _watchTranslation(*_parsingMatrix);

    // Depth, measure and pins are not watched: they never reload the concordance.
    _occurrences = _cell<QList<LexemeOccurrence>>(lexiconOccurrencesValue);
    _watchDossierInputs(*_occurrences);
    _watchTranslation(*_occurrences);
    _watchViewState(*_occurrences, [](const LexiconViewState &state) { return state.bookFilter(); });
    _watchViewState(*_occurrences, [](const LexiconViewState &state) { return state.cellFilter(); });
    _watchViewState(*_occurrences, [](const LexiconViewState &state) { return state.renderingFilter(); });
    // Watched because the limit sets how many rows an unfiltered load asks for; a higher one has
    // to load again.
    _watchViewState(*_occurrences, [](const LexiconViewState &state) { return state.concordanceLimit(); });

    _authorShare = _cell<AuthorShare>(lexiconAuthorShareValue);
    _watchDossierInputs(*_authorShare);

    _collocation = _cell<CollocationField>(lexiconCollocationValue);
    _watchDossierInputs(*_collocation);
    _watchTranslation(*_collocation);

    _autoComparison = _cell<LexiconAutoComparison>(lexiconAutoComparisonValue);
    _watchSelection(*_autoComparison);
    _watchGeneration(*_autoComparison);
    _watchTranslation(*_autoComparison);
    // Only the edited flag matters here, not the pins themselves.
    _watchViewState(*_autoComparison, [](const LexiconViewState &state) { return state.comparisonEdited(); });

    _comparison = _cell<LexemeComparison>(lexiconComparisonValue);
    _watchSelection(*_comparison);
    _watchGeneration(*_comparison);
    _watchTranslation(*_comparison);
    _watchViewState(*_comparison, [](const LexiconViewState &state) { return state.comparisonEdited(); });
    // Gives an empty list until the comparison is edited, so pinning from [A] to [A, B] before
    // then selects the same value twice. Once edited, the same change gives a new value.
    _watchViewState(*_comparison, [](const LexiconViewState &state) {
        return state.comparisonEdited() ? state.pinned() : QStringList();
    });

    _peerGroup = _cell<std::optional<ResolvedThemeSet>>(lexiconPeerGroupValue);
    _watchSelection(*_peerGroup);
    _watchGeneration(*_peerGroup);
    _watchTranslation(*_peerGroup);

    // Has no watch at all: the names depend on nothing that changes through this object.
    _bookNames = _cell<LexiconBookNames>([](const LexiconProvidersRef &) { return lexiconBookNamesValue(); });

    _suggestions = _cell<QList<LexemeChip>>(lexiconSuggestionsValue);
    _watchSelection(*_suggestions);
    _watchGeneration(*_suggestions);
    _watchViewState(*_suggestions, [](const LexiconViewState &state) { return state.pinned(); });

    // Takes the three filters but not the concordance limit: showing more rows does not change how
    // many there are.
    _occurrenceTotal = _cell<std::optional<int>>(lexiconOccurrenceTotalValue);
    _watchDossierInputs(*_occurrenceTotal);
    _watchViewState(*_occurrenceTotal, [](const LexiconViewState &state) { return state.bookFilter(); });
    _watchViewState(*_occurrenceTotal, [](const LexiconViewState &state) { return state.cellFilter(); });
    _watchViewState(*_occurrenceTotal, [](const LexiconViewState &state) { return state.renderingFilter(); });

    _sources = _cell<QList<LexiconEntryRecord>>(lexiconSourcesValue);
    _watchDossierInputs(*_sources);

    _renderings = _cell<LexiconRenderings>(lexiconRenderingsValue);
    _watchSelection(*_renderings);
    _watchGeneration(*_renderings);
    _watchTranslation(*_renderings);

    _orbits = std::make_unique<LexemeOrbitCache>(LexemeOrbitCache::Sources{.translations = sources.translations,
                                                                            .preferences = sources.preferences,
                                                                            .generation = sources.generation,
                                                                            .timers = sources.orbitTimers,
                                                                            .load = sources.orbitLoader});

    // The watches of these two on the recents store are added in recentLexemes, which therefore
    // needs both cells to exist.
    _resume = _cell<std::optional<LexemeChip>>(lexiconResumeValue);
    _watchGeneration(*_resume);
    _recentChips = _cell<QList<LexemeChip>>(lexiconRecentChipsValue);
    _watchGeneration(*_recentChips);
    _corpusOverviews = _cell<QList<LexiconCorpusOverview>>(lexiconCorpusOverviewsValue);
    _watchGeneration(*_corpusOverviews);
    _vocabularyShapes = _cell<QList<LexiconVocabularyShape>>(lexiconVocabularyShapesValue);
    _watchGeneration(*_vocabularyShapes);
}

LexiconProviders::~LexiconProviders() = default;

// The equality check keeps a repeated selection from waking every cell that watches it. The number
// is stored before the signal, since the evaluators read it back through selectedNumber.
void LexiconProviders::setSelectedStrong(const std::optional<QString> &strong)
{
    if (strong == _selectedStrong)
        return;
    _selectedStrong = strong;
    Q_EMIT selectedStrongChanged();
}

// Treats an empty string like no selection, so evaluators have only one case to test.
std::optional<QString> LexiconProviders::selectedNumber() const
{
    if (!_selectedStrong || _selectedStrong->isEmpty())
        return std::nullopt;
    return _selectedStrong;
}

// No cell made in the constructor watches this signal, so switching the source reloads none of
// them.
void LexiconProviders::setSelectedSource(int index)
{
    if (index == _selectedSource)
        return;
    _selectedSource = index;
    Q_EMIT selectedSourceChanged();
}

// Starts the store on first use and only then ties the two recents cells to it. The flag is set
// before initialize, so a call that comes back here during it does not add the watches twice.
RecentLexemesStore &LexiconProviders::recentLexemes()
{
    RecentLexemesStore &store = _inputs.recents ? *_inputs.recents : RecentLexemesStore::instance();
    if (!_recentsStarted) {
        _recentsStarted = true;
        store.initialize();
        // Resume depends on the newest id alone: going from [A, B] to [A, C] leaves its selected
        // value unchanged, while the chips below follow the whole list. An empty list gives a
        // default value, not an error.
        _resume->watchSelected(&store, &RecentLexemesStore::changed,
                               [recents = &store] { return recents->ids().value(0); });
        _recentChips->watchSelected(&store, &RecentLexemesStore::changed, [recents = &store] { return recents->ids(); });
    }
    return store;
}

LexiconConcordanceWindow &LexiconProviders::concordanceWindow() const
{
    return _inputs.window ? *_inputs.window : LexiconConcordanceWindow::instance();
}

// The translation and preference stores are required: they are dereferenced unchecked, while
// recents, window and hold may be left unset.
QString LexiconProviders::translationId() const { return _inputs.translations->translationId(); }

QStringList LexiconProviders::preferredSourceIds() const { return _inputs.preferences->preferredSourceIds(); }

} // namespace lectorio
