#pragma once

#include "features/lexicon/application/lexicon_quiz_round_memory.h"
#include "features/lexeme_analysis/application/author_share.h"
#include "features/lexicon/application/lexeme_chip.h"
#include "features/lexeme_analysis/application/lexeme_collocation.h"
#include "features/lexeme_analysis/application/lexeme_comparison.h"
#include "features/lexicon/application/lexeme_copy.h"
#include "services/lexicon/index/lexeme_dossier.h"
#include "services/lexicon/index/lexeme_index.h"
#include "features/lexeme_analysis/application/lexeme_occurrence.h"
#include "features/lexicon/application/lexeme_orbit_cache.h"
#include "features/lexicon/application/lexicon_landing_figures.h"
#include "features/lexicon/application/lexicon_theme_set.h"
#include "features/lexeme_analysis/application/parsing_matrix.h"
#include "features/lexicon/application/root_family.h"
#include "features/lexicon/application/root_family_index.h"
#include "models/lexicon/lexicon_entry_record.h"
#include "models/word_study/word_rendering_stat.h"
#include "services/bible/bible_canon.h"
#include "utils/memo_cell.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class AssetPackGeneration;
class LexiconConcordanceWindow;
class LexiconPreferencesStore;
class LexiconViewState;
class PreferenceStore;
class RecentLexemesStore;
class TranslationStore;

// The originals that share the lexeme's top English rendering.
struct LexiconAutoComparison final {
    std::optional<QString> english;
    QStringList strongs;
    friend bool operator==(const LexiconAutoComparison &, const LexiconAutoComparison &) = default;
};

// The English words that render the lexeme in the study source, and how
// often the source tags it at all.
struct LexiconRenderings final {
    QList<WordRenderingStat> stats;
    int total = 0;
    friend bool operator==(const LexiconRenderings &, const LexiconRenderings &) = default;
};

// The canon's books as id to name, in canon order.
struct LexiconBookNames final {
    QList<CanonBook> books;
    // The book's name, else the id itself.
    [[nodiscard]] QString nameOf(const QString &bookId) const;
};

// What the lexicon screens read of the lexicon data: the loaded files, the
// lexeme the word-study page shows and everything derived from it, the page's
// choices, the day's theme sets and the word to resume. Each value is a
// memoised cell that evaluates again once per change of what it watches; every
// cell built from asset packs watches the asset-pack generation.
class LexiconProviders final : public QObject {
    Q_OBJECT
public:
    struct Sources {
        TranslationStore *translations = nullptr;
        LexiconPreferencesStore *preferences = nullptr;
        AssetPackGeneration *generation = nullptr;
        // None: the process's store, loaded on first read.
        RecentLexemesStore *recents = nullptr;
        // None: the boot's preference store.
        PreferenceStore *viewStatePreferences = nullptr;
        // None: the process's window.
        LexiconConcordanceWindow *window = nullptr;
        // None: the event loop's; the keep-alive of the orbit graphs.
        OneShotTimers orbitTimers;
        // None: the program's loader of the orbit graphs.
        LexemeOrbitLoader orbitLoader;
        // None: the system clock; the day's theme sets are those of its local date.
        std::function<QDateTime()> clock;
        // None: a cell evaluates at once. Else awaited first each time the root family
        // index or one of the derived cells evaluates, as a slow read of its data would be.
        std::function<QCoro::Task<>(const MemoCellSignals &cell)> hold;
    };

    explicit LexiconProviders(Sources sources, QObject *parent = nullptr);
    ~LexiconProviders() override;

    // The loaded files.
    MemoCell<LexemeIndexPtr> &lexemeIndex() { return *_lexemeIndex; }
    MemoCell<LexemeCopyPtr> &lexemeCopy() { return *_lexemeCopy; }
    MemoCell<RootFamilyIndexPtr> &rootFamilyIndex() { return *_rootFamilyIndex; }
    MemoCell<LexiconThemeCatalog> &themeCatalog() { return *_themeCatalog; }

    // The number the word-study page shows, exactly as its route holds it.
    [[nodiscard]] const std::optional<QString> &selectedStrong() const { return _selectedStrong; }
    void setSelectedStrong(const std::optional<QString> &strong);
    // The selection when it is set and not empty.
    [[nodiscard]] std::optional<QString> selectedNumber() const;

    MemoCell<bool> &indexMissing() { return *_indexMissing; }
    MemoCell<std::optional<LexemeCopyEntry>> &copyEntry() { return *_copyEntry; }
    MemoCell<std::optional<LexemeDossier>> &dossier() { return *_dossier; }
    // The concordance rows the page shows, after its filters.
    MemoCell<QList<LexemeOccurrence>> &occurrences() { return *_occurrences; }
    // Over every occurrence, whatever the filters.
    MemoCell<std::optional<ParsingMatrix>> &parsingMatrix() { return *_parsingMatrix; }
    MemoCell<std::optional<RootFamily>> &rootFamily() { return *_rootFamily; }
    MemoCell<QList<ResolvedThemeSet>> &dailyThemeSets() { return *_dailyThemeSets; }
    [[nodiscard]] LexiconViewState &viewState() const { return *_viewState; }
    // The quiz rounds left part-way, for the program's life.
    [[nodiscard]] LexiconQuizRoundMemory &quizRounds() { return _quizRounds; }

    MemoCell<AuthorShare> &authorShare() { return *_authorShare; }
    MemoCell<CollocationField> &collocation() { return *_collocation; }
    MemoCell<LexiconAutoComparison> &autoComparison() { return *_autoComparison; }
    MemoCell<LexemeComparison> &comparison() { return *_comparison; }
    MemoCell<std::optional<ResolvedThemeSet>> &peerGroup() { return *_peerGroup; }
    MemoCell<LexiconBookNames> &bookNames() { return *_bookNames; }
    MemoCell<QList<LexemeChip>> &comparisonSuggestions() { return *_suggestions; }
    // None while a cell or rendering filter hides the count until the rows load.
    MemoCell<std::optional<int>> &occurrenceTotal() { return *_occurrenceTotal; }
    MemoCell<QList<LexiconEntryRecord>> &sources() { return *_sources; }
    MemoCell<LexiconRenderings> &renderings() { return *_renderings; }
    // The orbit graph of any number, shared by the connections list and map.
    [[nodiscard]] LexemeOrbitCache &orbits() const { return *_orbits; }

    // Which of the sources the definition card shows.
    [[nodiscard]] int selectedSource() const { return _selectedSource; }
    void setSelectedSource(int index);

    // The recently studied lexemes; the first read starts the store's load.
    RecentLexemesStore &recentLexemes();
    // The chip of the most recent lexeme.
    MemoCell<std::optional<LexemeChip>> &resume() { return *_resume; }
    // The chips of the recent lexemes after the most recent one.
    MemoCell<QList<LexemeChip>> &recentChips() { return *_recentChips; }
    MemoCell<QList<LexiconCorpusOverview>> &corpusOverviews() { return *_corpusOverviews; }
    MemoCell<QList<LexiconVocabularyShape>> &vocabularyShapes() { return *_vocabularyShapes; }

    [[nodiscard]] const Sources &inputs() const { return _inputs; }
    [[nodiscard]] LexiconConcordanceWindow &concordanceWindow() const;
    [[nodiscard]] QString translationId() const;
    [[nodiscard]] QStringList preferredSourceIds() const;

Q_SIGNALS:
    void selectedStrongChanged();
    void selectedSourceChanged();

private:
    template <typename T> using Cell = std::unique_ptr<MemoCell<T>>;
    template <typename T, typename Evaluate> Cell<T> _cell(Evaluate evaluate);
    template <typename T> void _watchGeneration(MemoCell<T> &cell);
    template <typename T> void _watchSelection(MemoCell<T> &cell);
    // The selection, the packs and the source order, which the dossier is made of.
    template <typename T> void _watchDossierInputs(MemoCell<T> &cell);
    template <typename T> void _watchTranslation(MemoCell<T> &cell);
    template <typename T, typename Selector> void _watchViewState(MemoCell<T> &cell, Selector selector);

    Sources _inputs;
    std::unique_ptr<LexiconViewState> _viewState;
    LexiconQuizRoundMemory _quizRounds;
    std::optional<QString> _selectedStrong;
    int _selectedSource = 0;
    bool _recentsStarted = false;

    Cell<LexemeIndexPtr> _lexemeIndex;
    Cell<LexemeCopyPtr> _lexemeCopy;
    Cell<RootFamilyIndexPtr> _rootFamilyIndex;
    Cell<LexiconThemeCatalog> _themeCatalog;
    Cell<bool> _indexMissing;
    Cell<std::optional<LexemeCopyEntry>> _copyEntry;
    Cell<std::optional<LexemeDossier>> _dossier;
    Cell<QList<LexemeOccurrence>> _occurrences;
    Cell<std::optional<ParsingMatrix>> _parsingMatrix;
    Cell<std::optional<RootFamily>> _rootFamily;
    Cell<QList<ResolvedThemeSet>> _dailyThemeSets;
    Cell<AuthorShare> _authorShare;
    Cell<CollocationField> _collocation;
    Cell<LexiconAutoComparison> _autoComparison;
    Cell<LexemeComparison> _comparison;
    Cell<std::optional<ResolvedThemeSet>> _peerGroup;
    Cell<LexiconBookNames> _bookNames;
    Cell<QList<LexemeChip>> _suggestions;
    Cell<std::optional<int>> _occurrenceTotal;
    Cell<QList<LexiconEntryRecord>> _sources;
    Cell<LexiconRenderings> _renderings;
    std::unique_ptr<LexemeOrbitCache> _orbits;
    Cell<std::optional<LexemeChip>> _resume;
    Cell<QList<LexemeChip>> _recentChips;
    Cell<QList<LexiconCorpusOverview>> _corpusOverviews;
    Cell<QList<LexiconVocabularyShape>> _vocabularyShapes;
};

} // namespace lectorio
