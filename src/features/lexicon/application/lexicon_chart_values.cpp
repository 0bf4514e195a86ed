/*
 * Computes the values behind the lexicon page's cards, each as a coroutine that reads the current
 * selection, filters and translation from the providers. A value whose input is absent returns an
 * empty result early, usually before anything is loaded. Some values build on others through the
 * providers: the comparison awaits the automatic one, and the statistics cards await the dossier.
 * Data that doesn't depend on each other is in places requested together and awaited afterwards,
 * which works because a QCoro task starts running when it is created.
 */
#include "features/lexicon/application/lexicon_provider_values.h"

#include "features/lexicon/application/lexeme_peer_group.h"
#include "features/lexeme_analysis/application/lexicon_concordance.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "services/bible/bible_canon.h"
#include "services/lexicon/lexicon_service.h"
#include "services/recents/recent_lexemes_store.h"
#include "services/word_study/word_study_service.h"

#include <QHash>

#include <algorithm>

namespace lectorio {
namespace {

// The common entry for the values that need statistics: author share, collocation and occurrence
// total. They all have to check both the dossier and its statistics, as either can be absent.
QCoro::Task<std::optional<LexemeDossier>> chartDossierOf(LexiconProvidersRef providers)
{
    QCoro::Task<std::optional<LexemeDossier>> awaiting = lexiconProvidersOf(providers).dossier().get();
    auto awaitingValue = co_await std::move(awaiting);
    co_return awaitingValue;
}

// A number that isn't Hebrew counts as the other language, so two numbers match when both are
// Hebrew or neither is.
bool sameLanguageStrong(const QString &a, const QString &b) { return isHebrewStrong(a) == isHebrewStrong(b); }

} // namespace

QCoro::Task<AuthorShare> lexiconAuthorShareValue(LexiconProvidersRef providers)
{
    const std::optional<LexemeDossier> dossier = co_await chartDossierOf(providers);
    if (!dossier || !dossier->stats)
        co_return AuthorShare();
    co_return AuthorShare::from(*dossier->stats);
}

QCoro::Task<CollocationField> lexiconCollocationValue(LexiconProvidersRef providers)
{
    const std::optional<LexemeDossier> dossier = co_await chartDossierOf(providers);
    if (!dossier || !dossier->stats)
        co_return CollocationField();
    // The finder is read while the books are.
    QCoro::Task<LexiconFinderIndexPtr> loadingFinder = LexiconFinderIndex::load();
    // Started before the finder is awaited, so both loads are under way at once. Awaiting the
    // finder first would make the books wait for it. Only the books in which the word is attested
    // are asked for.
    QCoro::Task<QList<LexemeOccurrence>> loading =
        LexiconConcordance::instance().load({.source = dossier->stats->corpus.name,
                                             .strongNumber = dossier->strong,
                                             .bookIds = dossier->stats->attestedBookIds(),
                                             .translationId = lexiconProvidersOf(providers).translationId(),
                                             // The neighbours are the tagged words: no English to read.
                                             .withEnglish = false});
    const QList<LexemeOccurrence> occurrences = co_await std::move(loading);
    const LexiconFinderIndexPtr finder = co_await std::move(loadingFinder);
    co_return LexemeCollocation::build(*finder, occurrences, dossier->strong);
}

QCoro::Task<LexiconAutoComparison> lexiconAutoComparisonValue(LexiconProvidersRef providers)
{
    const LexiconProviders &self = lexiconProvidersOf(providers);
    const std::optional<QString> strong = self.selectedNumber();
    // Once the reader has edited the comparison, the automatic one is empty, so it can't compete
    // with their own choice.
    if (!strong || self.viewState().comparisonEdited())
        co_return LexiconAutoComparison();
    // Copied before the first suspension, so the companions and the shared word below are worked
    // out for the same translation.
    const QString translationId = self.translationId();
    QCoro::Task<LexiconFinderIndexPtr> loadingFinder = LexiconFinderIndex::load();
    const LexiconFinderIndexPtr finder = co_await std::move(loadingFinder);
    LexiconAutoComparison comparison;
    for (const FinderLemma &lemma : finder->sharedEnglishWith(*strong, translationId))
        comparison.strongs << lemma.strong;
    // The English word is set only together with companions; without any there is nothing it would
    // explain.
    if (!comparison.strongs.isEmpty())
        comparison.english = finder->topRenderingFor(*strong, translationId);
    co_return comparison;
}

QCoro::Task<LexemeComparison> lexiconComparisonValue(LexiconProvidersRef providers)
{
    const LexiconProviders &self = lexiconProvidersOf(providers);
    const QString selected = self.selectedNumber().value_or(QString());
    QStringList companions;
    // The pinned words replace the automatic ones entirely and are not merged with them. The
    // automatic value is awaited only in the other branch.
    if (self.viewState().comparisonEdited()) {
        companions = self.viewState().pinned();
    } else {
        QCoro::Task<LexiconAutoComparison> awaiting = lexiconProvidersOf(providers).autoComparison().get();
        const LexiconAutoComparison automatic = co_await std::move(awaiting);
        companions = automatic.strongs;
    }
    // The selected lexeme comes first and is dropped from the companions, so it can't be compared
    // with itself: selected A with companions B and A gives A, B. With nothing selected, two
    // pinned words still make a comparison.
    QStringList compared;
    if (!selected.isEmpty())
        compared << selected;
    for (const QString &companion : std::as_const(companions))
        if (companion != selected)
            compared << companion;
    // Checked before the finder and the index are awaited, so a lone word costs no loading here.
    if (compared.size() < 2)
        co_return LexemeComparison();
    QCoro::Task<LexiconFinderIndexPtr> loadingFinder = LexiconFinderIndex::load();
    const LexiconFinderIndexPtr finder = co_await std::move(loadingFinder);
    QCoro::Task<LexemeIndexPtr> loadingIndex = lexiconProvidersOf(providers).lexemeIndex().get();
    const LexemeIndexPtr index = co_await std::move(loadingIndex);
    co_return LexemeComparison::build(*finder, *index, compared);
}

QCoro::Task<std::optional<ResolvedThemeSet>> lexiconPeerGroupValue(LexiconProvidersRef providers)
{
    const LexiconProviders &self = lexiconProvidersOf(providers);
    const std::optional<QString> strong = self.selectedNumber();
    if (!strong)
        co_return std::nullopt;
    QCoro::Task<std::optional<ResolvedThemeSet>> resolving = LexemePeerGroup::resolve(*strong, self.translationId());
    auto resolvingValue = co_await std::move(resolving);
    co_return resolvingValue;
}

// Takes no providers, so the result depends on neither the selection nor the filters.
QCoro::Task<LexiconBookNames> lexiconBookNamesValue()
{
    QCoro::Task<QList<CanonBook>> loading = BibleCanon::instance().books();
    QList<CanonBook> books = co_await std::move(loading);
    co_return LexiconBookNames{.books = std::move(books)};
}

QCoro::Task<QList<LexemeChip>> lexiconSuggestionsValue(LexiconProvidersRef providers)
{
    const LexiconProviders &self = lexiconProvidersOf(providers);
    const std::optional<QString> strong = self.selectedNumber();
    if (!strong)
        co_return QList<LexemeChip>();
    // A copy taken before the awaits, so the whole pass filters against one state of the pins.
    const QStringList pinned = self.viewState().pinned();
    QCoro::Task<LexiconThemeCatalog> loading = lexiconProvidersOf(providers).themeCatalog().get();
    const LexiconThemeCatalog catalog = co_await std::move(loading);
    QCoro::Task<QList<ResolvedThemeSet>> resolving = resolveThemeSets(catalog.containing(*strong));
    const QList<ResolvedThemeSet> sets = co_await std::move(resolving);
    // The hash has no dependable order, so the numbers are listed separately in the order they are
    // first met.
    QStringList order;
    QHash<QString, LexemeChip> chips;
    for (const ResolvedThemeSet &set : sets) {
        // The catalogue matched the set by its numbers, but here the selected lexeme must also be
        // among the resolved chips. Otherwise the set is left out.
        const bool holdsSelected =
            std::any_of(set.chips.begin(), set.chips.end(), [&](const LexemeChip &chip) { return chip.strong == *strong; });
        if (!holdsSelected)
            continue;
        for (const LexemeChip &chip : set.chips) {
            // Leaves out the selected lexeme, words of the other language and those already
            // pinned.
            if (chip.strong == *strong || !sameLanguageStrong(chip.strong, *strong) || pinned.contains(chip.strong))
                continue;
            if (!chips.contains(chip.strong))
                order << chip.strong;
            // A later set replaces the chip but not its place. With X selected and the sets A, B,
            // X and B, C, X, the suggestions are A, B, C, and B's chip comes from the second set.
            chips.insert(chip.strong, chip);
        }
    }
    QList<LexemeChip> suggestions;
    for (const QString &number : std::as_const(order))
        suggestions.push_back(chips.value(number));
    co_return suggestions;
}

QCoro::Task<std::optional<int>> lexiconOccurrenceTotalValue(LexiconProvidersRef providers)
{
    const std::optional<LexemeDossier> dossier = co_await chartDossierOf(providers);
    if (!dossier || !dossier->stats)
        co_return std::nullopt;
    // Read after the dossier has arrived, so the filters are those in force at that moment.
    const LexiconViewState &state = lexiconProvidersOf(providers).viewState();
    // No total is given under a cell or rendering filter, even when a book filter is set as well,
    // because the counts used below take neither into account.
    if (state.cellFilter() || state.renderingFilter())
        co_return std::nullopt;
    if (const std::optional<QString> book = state.bookFilter()) {
        QCoro::Task<int> counting =
            LexiconConcordance::instance().countRows({*book}, dossier->stats->corpus.name, dossier->strong);
        auto countingValue = co_await std::move(counting);
        co_return countingValue;
    }
    // Without filters the total is the number of verses, not of occurrences; a word used twice in
    // one verse counts once.
    co_return dossier->stats->record.verses;
}

QCoro::Task<QList<LexiconEntryRecord>> lexiconSourcesValue(LexiconProvidersRef providers)
{
    const LexiconProviders &self = lexiconProvidersOf(providers);
    const std::optional<QString> strong = self.selectedNumber();
    if (!strong)
        co_return QList<LexiconEntryRecord>();
    // Asks for the entries of all sources rather than one; the reader's preferred sources go along
    // with the request.
    QCoro::Task<QList<LexiconEntryRecord>> lookingUp =
        LexiconService::instance().lookupAllForStrong(*strong, self.preferredSourceIds());
    auto lookingUpValue = co_await std::move(lookingUp);
    co_return lookingUpValue;
}

QCoro::Task<LexiconRenderings> lexiconRenderingsValue(LexiconProvidersRef providers)
{
    const LexiconProviders &self = lexiconProvidersOf(providers);
    const std::optional<QString> strong = self.selectedNumber();
    if (!strong)
        co_return LexiconRenderings();
    const QString translationId = self.translationId();
    // Both requests are started before either is awaited, so the list and its total are fetched
    // side by side. The order of the awaits below doesn't affect the result.
    QCoro::Task<QList<WordRenderingStat>> listing = WordStudyService::instance().renderingsForStrong(*strong, translationId);
    QCoro::Task<int> totalling = WordStudyService::instance().renderingTotalForStrong(*strong, translationId);
    QList<WordRenderingStat> stats = co_await std::move(listing);
    const int total = co_await std::move(totalling);
    co_return LexiconRenderings{.stats = std::move(stats), .total = total};
}

QCoro::Task<std::optional<LexemeChip>> lexiconResumeValue(LexiconProvidersRef providers)
{
    const QStringList recent = lexiconProvidersOf(providers).recentLexemes().ids();
    // Without any recent word there is nothing to resume, and neither the index nor the copy is
    // requested.
    if (recent.isEmpty())
        co_return std::nullopt;
    QCoro::Task<LexemeIndexPtr> loadingIndex = lexiconProvidersOf(providers).lexemeIndex().get();
    const LexemeIndexPtr index = co_await std::move(loadingIndex);
    QCoro::Task<LexemeCopyPtr> loadingCopy = lexiconProvidersOf(providers).lexemeCopy().get();
    const LexemeCopyPtr copy = co_await std::move(loadingCopy);
    // Resolves only the head of the recent list. The rest belongs to lexiconRecentChipsValue.
    QCoro::Task<std::optional<LexemeChip>> resolving = resolveChip(recent.first(), index, copy);
    auto resolvingValue = co_await std::move(resolving);
    co_return resolvingValue;
}

QCoro::Task<QList<LexemeChip>> lexiconRecentChipsValue(LexiconProvidersRef providers)
{
    const QStringList recent = lexiconProvidersOf(providers).recentLexemes().ids();
    // The first entry is the one offered for resuming, so a list of one leaves nothing to show
    // here.
    if (recent.size() < 2)
        co_return QList<LexemeChip>();
    QCoro::Task<LexemeIndexPtr> loadingIndex = lexiconProvidersOf(providers).lexemeIndex().get();
    const LexemeIndexPtr index = co_await std::move(loadingIndex);
    QCoro::Task<LexemeCopyPtr> loadingCopy = lexiconProvidersOf(providers).lexemeCopy().get();
    const LexemeCopyPtr copy = co_await std::move(loadingCopy);
    // Starts after the resumed word, so the two values don't overlap: from A, B, C the resume
    // value takes A, and this one B and C.
    QCoro::Task<QList<LexemeChip>> resolving = resolveChips(recent.mid(1), index, copy);
    auto chips = co_await std::move(resolving);
    co_return chips;
}

QCoro::Task<QList<LexiconCorpusOverview>> lexiconCorpusOverviewsValue(LexiconProvidersRef providers)
{
    QCoro::Task<LexemeIndexPtr> loading = lexiconProvidersOf(providers).lexemeIndex().get();
    const LexemeIndexPtr index = co_await std::move(loading);
    // The index is held in a local until the overviews are computed from it. It depends on no
    // selection, so the result describes whole corpora.
    co_return lexiconCorpusOverviews(*index);
}

QCoro::Task<QList<LexiconVocabularyShape>> lexiconVocabularyShapesValue(LexiconProvidersRef providers)
{
    QCoro::Task<LexemeIndexPtr> loading = lexiconProvidersOf(providers).lexemeIndex().get();
    const LexemeIndexPtr index = co_await std::move(loading);
    // Uses the same provided index as the corpus overviews, so both cards are drawn from the same
    // source.
    co_return lexiconVocabularyShapes(*index);
}

} // namespace lectorio
