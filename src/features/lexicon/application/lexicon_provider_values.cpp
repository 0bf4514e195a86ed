/*
 * Works out the values behind the cells of LexiconProviders as coroutines. Most start from the
 * selected number or from the dossier cell, await other cells or services, and give none or an
 * empty list when there is nothing selected or no stats to work from. Values that several
 * coroutines need are awaited through the providers' cells, not loaded anew. Because the providers
 * can be destroyed while a coroutine is suspended, each one holds a guarded pointer and checks it
 * again when it needs the providers after an await.
 */
#include "features/lexicon/application/lexicon_provider_values.h"

#include "features/lexeme_analysis/application/lexicon_concordance.h"
#include "features/lexeme_analysis/application/lexicon_concordance_window.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "services/daily/daily_rail_pick.h"
#include "services/lexicon/lexicon_service.h"
#include "services/word_study/word_study_service.h"

#include <QSet>

#include <stdexcept>

namespace lectorio {
namespace {

constexpr int kDailyThemeSetCount = 5;

// Must have the same form as the keys from versesForRendering, since the rendering filter compares
// the two as strings.
QString occurrenceVerseKey(const LexemeOccurrence &occurrence)
{
    return occurrence.bookId + QLatin1Char(':') + QString::number(occurrence.chapter) + QLatin1Char(':') +
           QString::number(occurrence.verse);
}

// One matching token is enough: a verse where the lexeme occurs twice stays if either form falls
// in the cell.
bool occurrenceInCell(const LexemeOccurrence &occurrence, const ParsingMatrix &matrix, const QString &cellKey)
{
    for (const LexemeToken &token : occurrence.matches())
        if (tokenMatchesCell(token, matrix.axes, cellKey, matrix.gender))
            return true;
    return false;
}

} // namespace

// Call this again after every co_await instead of keeping the reference, which dangles if the
// providers were destroyed meanwhile. The exception then ends the coroutine.
LexiconProviders &lexiconProvidersOf(const LexiconProvidersRef &providers)
{
    if (!providers)
        throw std::runtime_error("lexicon providers gone");
    return *providers;
}

QCoro::Task<LexemeIndexPtr> lexiconLexemeIndexValue() { return LexemeIndex::load(); }
QCoro::Task<LexemeCopyPtr> lexiconLexemeCopyValue() { return LexemeCopy::load(); }
QCoro::Task<RootFamilyIndexPtr> lexiconRootFamilyIndexValue() { return RootFamilyIndex::load(); }
QCoro::Task<LexiconThemeCatalog> lexiconThemeCatalogValue() { return LexiconThemeCatalog::load(); }

QCoro::Task<bool> lexiconIndexMissingValue(LexiconProvidersRef providers)
{
    QCoro::Task<LexemeIndexPtr> loading = lexiconProvidersOf(providers).lexemeIndex().get();
    const LexemeIndexPtr index = co_await std::move(loading);
    // Missing means that the load gave an index without corpora; a load that throws passes its
    // exception on instead.
    co_return index->corpora.isEmpty();
}

QCoro::Task<std::optional<LexemeCopyEntry>> lexiconCopyEntryValue(LexiconProvidersRef providers)
{
    // Read before the await, so the entry belongs to the number selected when the evaluation
    // began, even if the selection moves on during the load.
    const std::optional<QString> strong = lexiconProvidersOf(providers).selectedNumber();
    if (!strong)
        co_return std::nullopt;
    QCoro::Task<LexemeCopyPtr> loading = lexiconProvidersOf(providers).lexemeCopy().get();
    const LexemeCopyPtr copy = co_await std::move(loading);
    const LexemeCopyEntry *entry = copy->forStrong(*strong);
    // The entry is copied out because the pointer comes from copy, which ends with this coroutine.
    co_return entry ? std::optional<LexemeCopyEntry>(*entry) : std::nullopt;
}

QCoro::Task<std::optional<LexemeDossier>> lexiconDossierValue(LexiconProvidersRef providers)
{
    // Holding the plain reference works here because its last use, the source ids, comes before
    // the first suspension.
    const LexiconProviders &self = lexiconProvidersOf(providers);
    const std::optional<QString> strong = self.selectedNumber();
    if (!strong)
        co_return std::nullopt;
    QCoro::Task<LexemeDossier> building = LexiconExplorerService::instance().dossier(*strong, self.preferredSourceIds());
    auto buildingValue = co_await std::move(building);
    co_return buildingValue;
}

QCoro::Task<std::optional<RootFamily>> lexiconRootFamilyValue(LexiconProvidersRef providers)
{
    const std::optional<QString> strong = lexiconProvidersOf(providers).selectedNumber();
    const QString normalized = strong ? LexiconExplorerService::normalizeStrong(*strong) : QString();
    // Covers both no selection and a number that normalizes to nothing, before the family index is
    // loaded at all.
    if (normalized.isEmpty())
        co_return std::nullopt;
    QCoro::Task<RootFamilyIndexPtr> loading = lexiconProvidersOf(providers).rootFamilyIndex().get();
    const RootFamilyIndexPtr families = co_await std::move(loading);
    const RootFamily *family = families->familyFor(normalized);
    co_return family ? std::optional<RootFamily>(*family) : std::nullopt;
}

QCoro::Task<QList<ResolvedThemeSet>> lexiconDailyThemeSetsValue(LexiconProvidersRef providers)
{
    QCoro::Task<LexiconThemeCatalog> loading = lexiconProvidersOf(providers).themeCatalog().get();
    const LexiconThemeCatalog catalog = co_await std::move(loading);
    // A reference into the providers, so it is used up before the next await. An empty clock
    // function falls back to the current system time.
    const std::function<QDateTime()> &clock = lexiconProvidersOf(providers).inputs().clock;
    QCoro::Task<QList<ResolvedThemeSet>> resolving = resolveThemeSets(
        dailyRailPick(catalog.sets, kDailyThemeSetCount, clock ? clock() : QDateTime::currentDateTime()));
    auto resolvingValue = co_await std::move(resolving);
    co_return resolvingValue;
}

// Loads each attested verse of the lexeme, flattens the matching tokens into one list and builds
// the matrix from it. No view filter is read, so the matrix describes the whole lexeme even while
// the list shows one book.
QCoro::Task<std::optional<ParsingMatrix>> lexiconParsingMatrixValue(LexiconProvidersRef providers)
{
    QCoro::Task<std::optional<LexemeDossier>> awaitingDossier = lexiconProvidersOf(providers).dossier().get();
    const std::optional<LexemeDossier> dossier = co_await std::move(awaitingDossier);
    if (!dossier || !dossier->stats)
        co_return std::nullopt;
    const QString translationId = lexiconProvidersOf(providers).translationId();
    QCoro::Task<QList<LexemeOccurrence>> loading =
        LexiconConcordance::instance().load({.source = dossier->stats->corpus.name,
                                             .strongNumber = dossier->strong,
                                             .bookIds = dossier->stats->attestedBookIds(),
                                             .translationId = translationId,
                                             // The matrix counts the tagged forms: no English to read.
                                             .withEnglish = false});
    const QList<LexemeOccurrence> occurrences = co_await std::move(loading);
    QList<LexemeToken> tokens;
    for (const LexemeOccurrence &occurrence : occurrences)
        tokens += occurrence.matches();
    const bool hebrew = isHebrewStrong(dossier->strong);
    std::optional<LexicalGender> gender;
    // Only Hebrew numbers have their gender looked up, from the lexicon entries; for others build
    // receives none.
    if (hebrew) {
        QCoro::Task<QList<LexiconEntryRecord>> lookingUp = LexiconService::instance().lookupAllForStrong(dossier->strong);
        const QList<LexiconEntryRecord> entries = co_await std::move(lookingUp);
        gender = LexicalGenderLookup::fromEntries(entries);
    }
    co_return ParsingMatrix::build(hebrew, gender, tokens);
}

// Narrows in two stages. Book and rendering filters first cut down the books to load; then the
// loaded rows are checked verse by verse against the rendering and token by token against the
// cell.
QCoro::Task<QList<LexemeOccurrence>> lexiconOccurrencesValue(LexiconProvidersRef providers)
{
    QCoro::Task<std::optional<LexemeDossier>> awaitingDossier = lexiconProvidersOf(providers).dossier().get();
    const std::optional<LexemeDossier> dossier = co_await std::move(awaitingDossier);
    if (!dossier || !dossier->stats)
        co_return QList<LexemeOccurrence>();
    // The state belongs to the providers, so what is needed is copied out before the next await.
    // This also means that one evaluation works with one set of filters, even if the user changes
    // them while it runs.
    const LexiconViewState &state = lexiconProvidersOf(providers).viewState();
    const std::optional<QString> bookFilter = state.bookFilter();
    const std::optional<QString> cellFilter = state.cellFilter();
    const std::optional<QString> renderingFilter = state.renderingFilter();
    const int concordanceLimit = state.concordanceLimit();
    const QString translationId = lexiconProvidersOf(providers).translationId();

    QSet<QString> renderingVerses;
    QSet<QString> renderingBooks;
    if (renderingFilter) {
        QCoro::Task<QStringList> finding =
            WordStudyService::instance().versesForRendering(*renderingFilter, dossier->strong, translationId);
        const QStringList keys = co_await std::move(finding);
        for (const QString &key : keys) {
            renderingVerses.insert(key);
            // The part before the first colon is the book, so the key "gen:1:3" adds "gen".
            renderingBooks.insert(key.section(QLatin1Char(':'), 0, 0));
        }
    }
    QStringList books;
    for (const QString &book : dossier->stats->attestedBookIds())
        if ((!bookFilter || book == *bookFilter) && (!renderingFilter || renderingBooks.contains(book)))
            books << book;
    // Also reached when no verse has the rendering, since renderingBooks is then empty and lets no
    // book through.
    if (books.isEmpty())
        co_return QList<LexemeOccurrence>();

    // The row filters run after the load, so a limit would cut too early: with a limit of 50 and 3
    // matches among the first 50 rows, later matches would never appear.
    const bool needsEveryRow = cellFilter || renderingFilter;
    QCoro::Task<QList<LexemeOccurrence>> loading = lexiconProvidersOf(providers).concordanceWindow().window(
        books, needsEveryRow ? std::nullopt : std::optional<int>(concordanceLimit), dossier->stats->corpus.name,
        dossier->strong, translationId);
    QList<LexemeOccurrence> rows = co_await std::move(loading);
    // The book cut above was coarse: a book stays for a single matching verse, so its other verses
    // are removed here.
    if (renderingFilter)
        rows.removeIf([&](const LexemeOccurrence &row) { return !renderingVerses.contains(occurrenceVerseKey(row)); });
    if (cellFilter) {
        // Awaited only when a cell is chosen, as it loads every attested verse. Without a matrix
        // the rows stay as they are.
        QCoro::Task<std::optional<ParsingMatrix>> awaitingMatrix = lexiconProvidersOf(providers).parsingMatrix().get();
        const std::optional<ParsingMatrix> matrix = co_await std::move(awaitingMatrix);
        if (matrix)
            rows.removeIf([&](const LexemeOccurrence &row) { return !occurrenceInCell(row, *matrix, *cellFilter); });
    }
    co_return rows;
}

} // namespace lectorio
