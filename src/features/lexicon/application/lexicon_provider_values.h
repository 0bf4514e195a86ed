/*
 * Declares the coroutines that LexiconProviders hands to its memo cells as evaluators. Those that
 * depend on the selection, settings or other cells take a guarded pointer to the providers and
 * reach them through lexiconProvidersOf. A value read this way is not tracked by itself: the
 * constructor of LexiconProviders must register a watch for it, or the cell keeps an outdated
 * result.
 */
#pragma once

// How each value of LexiconProviders is worked out, one coroutine per cell.

#include "features/lexicon/application/lexicon_providers.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

using LexiconProvidersRef = QPointer<LexiconProviders>;

// Throws when the providers are gone.
LexiconProviders &lexiconProvidersOf(const LexiconProvidersRef &providers);

// These four take no providers, so they can depend on neither the selection nor the view state;
// their cells watch the asset generation alone.
QCoro::Task<LexemeIndexPtr> lexiconLexemeIndexValue();
QCoro::Task<LexemeCopyPtr> lexiconLexemeCopyValue();
QCoro::Task<RootFamilyIndexPtr> lexiconRootFamilyIndexValue();
QCoro::Task<LexiconThemeCatalog> lexiconThemeCatalogValue();

// The pointer is taken by value so that the coroutine frame owns its copy across suspensions; a
// reference could outlive the caller's variable.
QCoro::Task<bool> lexiconIndexMissingValue(LexiconProvidersRef providers);
QCoro::Task<std::optional<LexemeCopyEntry>> lexiconCopyEntryValue(LexiconProvidersRef providers);
QCoro::Task<std::optional<LexemeDossier>> lexiconDossierValue(LexiconProvidersRef providers);
QCoro::Task<std::optional<RootFamily>> lexiconRootFamilyValue(LexiconProvidersRef providers);
QCoro::Task<QList<ResolvedThemeSet>> lexiconDailyThemeSetsValue(LexiconProvidersRef providers);
QCoro::Task<std::optional<ParsingMatrix>> lexiconParsingMatrixValue(LexiconProvidersRef providers);
QCoro::Task<QList<LexemeOccurrence>> lexiconOccurrencesValue(LexiconProvidersRef providers);

QCoro::Task<AuthorShare> lexiconAuthorShareValue(LexiconProvidersRef providers);
QCoro::Task<CollocationField> lexiconCollocationValue(LexiconProvidersRef providers);
QCoro::Task<LexiconAutoComparison> lexiconAutoComparisonValue(LexiconProvidersRef providers);
QCoro::Task<LexemeComparison> lexiconComparisonValue(LexiconProvidersRef providers);
QCoro::Task<std::optional<ResolvedThemeSet>> lexiconPeerGroupValue(LexiconProvidersRef providers);
// Takes no providers, so its cell wraps it in a lambda that drops the argument.
QCoro::Task<LexiconBookNames> lexiconBookNamesValue();
QCoro::Task<QList<LexemeChip>> lexiconSuggestionsValue(LexiconProvidersRef providers);
QCoro::Task<std::optional<int>> lexiconOccurrenceTotalValue(LexiconProvidersRef providers);
QCoro::Task<QList<LexiconEntryRecord>> lexiconSourcesValue(LexiconProvidersRef providers);
QCoro::Task<LexiconRenderings> lexiconRenderingsValue(LexiconProvidersRef providers);
QCoro::Task<std::optional<LexemeChip>> lexiconResumeValue(LexiconProvidersRef providers);
QCoro::Task<QList<LexemeChip>> lexiconRecentChipsValue(LexiconProvidersRef providers);
QCoro::Task<QList<LexiconCorpusOverview>> lexiconCorpusOverviewsValue(LexiconProvidersRef providers);
QCoro::Task<QList<LexiconVocabularyShape>> lexiconVocabularyShapesValue(LexiconProvidersRef providers);

} // namespace lectorio
