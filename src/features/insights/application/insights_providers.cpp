/*
 * Hands out the insights data as memo cells, made on first request and shared by later requests
 * with the same key. Most accessors build a key, then ask _cell or _packCell for the cell, whose
 * evaluate function runs a coroutine that loads or derives the value. Cells build on one another:
 * seeds come from the top terms, affinities and commentators from the book index, landscapes from
 * the commentators. Dependents hold their source cell through a QPointer, and watches tie some
 * cells to changes of asset packs, ranking or translation.
 */
#include "features/insights/application/insights_providers.h"

#include "services/bible/reader/translation_store.h"
#include "features/insights/application/edition_witnesses_service.h"
#include "features/insights/application/insights_text.h"
#include "models/study/topic.h"
#include "services/asset_packs/asset_pack_changes.h"
#include "services/bible/bible_book_table.h"
#include "services/bible/bible_json_service.h"

#include <QStringList>

namespace lectorio {

namespace {

// Accessors that fold unknown books use one cell under this key for all of them, so such ids do
// not add cells of their own.
const QString kOutsideCanonKey = QStringLiteral("|outside-canon|");
constexpr int kInsightsDefaultSeeds = 7;

// The task is held in a named local, so it stays in this coroutine's frame until the await is
// over; the helpers below follow the same pattern.
QCoro::Task<QList<CanonBook>> insightsCanonBooks()
{
    QCoro::Task<QList<CanonBook>> books = BibleCanon::instance().books();
    co_return co_await std::move(books);
}

QCoro::Task<BookInsightsIndex> insightsIndexOf(QString bookId)
{
    QCoro::Task<BookInsightsIndex> load = BookInsightsIndex::load(bookId);
    co_return co_await std::move(load);
}

// The list itself is dropped: awaiting it has the canon loaded before nameOf, which answers
// without waiting, is asked.
QCoro::Task<QString> insightsNameOf(QString bookId)
{
    QCoro::Task<QList<CanonBook>> books = BibleCanon::instance().books();
    (void)co_await std::move(books);
    co_return BibleCanon::instance().nameOf(bookId);
}

QCoro::Task<QString> insightsNoText() { co_return QString(); }

QCoro::Task<EditionWitnesses> insightsNoWitnesses()
{
    co_return EditionWitnesses{};
}

// Reads a key of the form book|chapter|verse|translation. Fewer than four fields, a chapter or
// verse that is no number, an unknown book or a failed read all give an empty string, so the cell
// gets a value and not an error. With "1" and "x" as chapter and verse, verseOk is false and
// getVerse is not called.
QCoro::Task<QString> insightsVerseText(BibleJsonService *bible, QString key)
{
    if (!bible)
        co_return QString();
    try {
        const QStringList parts = key.split(QLatin1Char('|'));
        if (parts.size() < 4)
            co_return QString();
        bool chapterOk = false;
        bool verseOk = false;
        const int chapter = parts[1].toInt(&chapterOk);
        const int verse = parts[2].toInt(&verseOk);
        if (!chapterOk || !verseOk || !bibleBookPosition(parts[0]))
            co_return QString();
        QCoro::Task<QString> text = bible->getVerse(parts[0], chapter, verse, parts[3]);
        co_return co_await std::move(text);
    } catch (...) {
        co_return QString();
    }
}

QCoro::Task<TopicGraph> insightsGraphOf(InsightsScope scope, QList<Topic> topics)
{
    TopicLabelFunction label = [topics](const QString &topicId) { return topicLabelFrom(topics, topicId); };
    QCoro::Task<TopicGraph> graph = TopicGraphService::instance().build(std::move(label), scope);
    co_return co_await std::move(graph);
}

QCoro::Task<BookTermScan> insightsScanOf(QString bookId)
{
    QCoro::Task<BookTermScan> scan = BookTermScan::load(bookId);
    co_return co_await std::move(scan);
}

QCoro::Task<FrequencySeries> insightsSeriesOf(InsightsMeasure measure, InsightsScope scope, FrequencySeed seed)
{
    QCoro::Task<FrequencySeries> series = TermFrequencyService::instance().series(measure, scope, std::move(seed));
    co_return co_await std::move(series);
}

QCoro::Task<QList<TopTerm>> insightsTopTermsOf(InsightsRank rank, InsightsScope scope, LexiconStrongLookup *lexicon)
{
    QCoro::Task<QList<TopTerm>> terms = TopTermsService::instance().rank(rank, scope, lexicon);
    co_return co_await std::move(terms);
}

// Takes the leading terms in the order of the ranking: 20 terms give 7 seeds, 3 give 3, as mid()
// stops at the end. The QPointer is null once the ranking cell is destroyed, which yields no
// seeds.
QCoro::Task<QList<FrequencySeed>> insightsSeedsOf(QPointer<MemoCell<QList<TopTerm>>> terms)
{
    if (!terms)
        co_return QList<FrequencySeed>();
    QCoro::Task<QList<TopTerm>> ranking = terms->get();
    const QList<TopTerm> ranked = co_await std::move(ranking);
    QList<FrequencySeed> seeds;
    for (const TopTerm &term : ranked.mid(0, kInsightsDefaultSeeds))
        seeds.push_back(FrequencySeed::ofLemma(term.strong, term.gloss));
    co_return seeds;
}

QCoro::Task<CommentaryAffinity> insightsAffinityOf(QPointer<MemoCell<BookInsightsIndex>> index, InsightsScope scope)
{
    if (!index)
        co_return CommentaryAffinity::empty();
    QCoro::Task<BookInsightsIndex> load = index->get();
    const BookInsightsIndex loaded = co_await std::move(load);
    co_return CommentaryAffinityService::instance().build(loaded.commentary, scope);
}

// An empty landscape returns before the commentators are asked for. Otherwise the total is raised
// to the size of the book's list and never lowered: 3 against a list of 12 becomes 12, 5 against a
// list of 4 stays 5.
QCoro::Task<VerseLandscape> insightsLandscapeOf(BibleJsonService *bible, InsightsScope scope, QString translationId,
                                                InstalledVerseCommentaries installed,
                                                QPointer<MemoCell<QList<CommentatorNotes>>> commentators)
{
    QCoro::Task<VerseLandscape> building = verseLandscapeFor(bible, scope, std::move(translationId), std::move(installed));
    VerseLandscape landscape = co_await std::move(building);
    if (landscape.isEmpty() || !commentators)
        co_return landscape;
    QCoro::Task<QList<CommentatorNotes>> listing = commentators->get();
    const QList<CommentatorNotes> listed = co_await std::move(listing);
    // Every commentator of a verse is one of the book's.
    landscape.commentatorTotal = std::max(landscape.commentatorTotal, int(listed.size()));
    co_return landscape;
}

// A whole-book scope keeps the bar with nothing after it, so "book|" and "book|3" stay distinct.
QString insightsScopeKey(const InsightsScope &scope)
{
    return scope.bookId() + QLatin1Char('|') + (scope.chapter() ? QString::number(*scope.chapter()) : QString());
}

} // namespace

InsightsProviders::InsightsProviders(Sources sources, QObject *parent) : QObject(parent), _sources(std::move(sources)) {}

InsightsProviders::~InsightsProviders() = default;

// `evaluate` is used only when the key is new; on later calls it is dropped and the first one
// stays. The key therefore has to cover every value from the caller that the function captures.
// Cells sit behind shared pointers, so a returned reference stays valid when the container grows.
template <typename Key, typename T, typename Evaluate>
MemoCell<T> &InsightsProviders::_cell(Cells<Key, T> &cells, const Key &key, Evaluate evaluate)
{
    auto found = cells.find(key);
    if (found == cells.end())
        found = cells.insert(key, std::make_shared<MemoCell<T>>(std::move(evaluate), this));
    return *found.value();
}

// Tests for the key before _cell can insert it, so the watch on asset packs is connected once per
// cell and not again on each request.
template <typename Key, typename T, typename Evaluate>
MemoCell<T> &InsightsProviders::_packCell(Cells<Key, T> &cells, const Key &key, Evaluate evaluate)
{
    const bool made = !cells.contains(key);
    MemoCell<T> &cell = _cell(cells, key, std::move(evaluate));
    if (made)
        cell.watch(&AssetPackChanges::instance(), &AssetPackChanges::changed);
    return cell;
}

MemoCell<QList<CanonBook>> &InsightsProviders::canonBooks()
{
    if (!_canonBooks)
        _canonBooks = std::make_unique<MemoCell<QList<CanonBook>>>(insightsCanonBooks, this);
    return *_canonBooks;
}

MemoCell<CommentatorDirectory> &InsightsProviders::commentatorDirectory()
{
    if (!_directory)
        _directory = std::make_unique<MemoCell<CommentatorDirectory>>(&CommentatorDirectory::load, this);
    return *_directory;
}

// The loader gets the folded key and not the id passed in, so the cell's content does not depend
// on which unknown id asked first.
MemoCell<BookInsightsIndex> &InsightsProviders::bookInsightsIndex(const QString &bookId)
{
    const QString key = bibleBookPosition(bookId) ? bookId : kOutsideCanonKey;
    return _cell(_indexes, key, [key] { return insightsIndexOf(key); });
}

MemoCell<QString> &InsightsProviders::insightsBookName(const QString &bookId)
{
    if (!bibleBookPosition(bookId))
        return _cell(_bookNames, kOutsideCanonKey, [] { return insightsNoText(); });
    return _cell(_bookNames, bookId, [bookId] { return insightsNameOf(bookId); });
}

MemoCell<QString> &InsightsProviders::verseSnippet(const QString &verseKey)
{
    if (!bibleBookPosition(verseKey.section(QLatin1Char('|'), 0, 0)))
        return _cell(_snippets, kOutsideCanonKey, [] { return insightsNoText(); });
    return _cell(_snippets, verseKey, [bible = _sources.text, verseKey] { return insightsVerseText(bible, verseKey); });
}

// The topics are asked for inside the lambda, at evaluation, so a re-evaluated cell sees the
// current ones.
MemoCell<TopicGraph> &InsightsProviders::topicGraph(const InsightsScope &scope)
{
    const InsightsScope key = bibleBookPosition(scope.bookId()) ? scope : InsightsScope(kOutsideCanonKey);
    return _cell(_graphs, key, [this, key] {
        return insightsGraphOf(key, _sources.topics ? _sources.topics() : QList<Topic>());
    });
}

MemoCell<BookTermScan> &InsightsProviders::bookTermScan(const QString &bookId)
{
    return _packCell(_scans, bookId, [bookId] { return insightsScanOf(bookId); });
}

// With measure 1 and a seed key "s", the cell key is "1|book|3|s" for chapter 3 and "1|book||s"
// for the whole book.
MemoCell<FrequencySeries> &InsightsProviders::termFrequency(InsightsMeasure measure, const InsightsScope &scope,
                                                          const FrequencySeed &seed)
{
    const QString key = QString::number(int(measure)) + QLatin1Char('|') + insightsScopeKey(scope) + QLatin1Char('|')
                        + seed.key();
    return _packCell(_series, key, [measure, scope, seed] { return insightsSeriesOf(measure, scope, seed); });
}

MemoCell<QList<TopTerm>> &InsightsProviders::topTerms(InsightsRank rank, const InsightsScope &scope)
{
    const QString key = QString::number(int(rank)) + QLatin1Char('|') + insightsScopeKey(scope);
    LexiconStrongLookup *lexicon = _sources.lexicon;
    return _packCell(_topTerms, key, [rank, scope, lexicon] { return insightsTopTermsOf(rank, scope, lexicon); });
}

MemoCell<EditionWitnesses> &InsightsProviders::editionWitnesses(const QString &bookId, int chapter,
                                                                const QString &translationId, const QList<int> &verses)
{
    const QString key = witnessesKey(bookId, chapter, translationId, verses);
    const bool made = !_witnesses.contains(key);
    BibleJsonService *bible = _sources.text;
    MemoCell<EditionWitnesses> &cell = _packCell(_witnesses, key, [bible, bookId, chapter, translationId, verses] {
        if (!bible)
            return insightsNoWitnesses();
        return EditionWitnessesService::instance().compare(*bible, bookId, chapter, translationId, verses);
    });
    // The cell would hold on to an incomplete comparison, so asking again invalidates it; the
    // service has dropped that comparison too, so a new read can follow. A cell just made or still
    // loading is left alone, or repeated requests would restart it. Without a text service the
    // default result counts as complete and stays.
    if (!made && !cell.isLoading() && cell.value() && !cell.value()->complete)
        cell.invalidate();
    return cell;
}

// The ranking is looked up first because the seeds derive from it. An existing seeds cell returns
// early, so the watch is connected once; through it a change in the ranking reaches the seeds.
MemoCell<QList<FrequencySeed>> &InsightsProviders::defaultFrequencySeeds(const InsightsScope &scope)
{
    MemoCell<QList<TopTerm>> &terms = topTerms(InsightsRank::distinctive, scope);
    auto found = _seeds.find(scope);
    if (found != _seeds.end())
        return *found.value();
    MemoCell<QList<FrequencySeed>> &seeds =
        _cell(_seeds, scope, [cell = QPointer<MemoCell<QList<TopTerm>>>(&terms)] { return insightsSeedsOf(cell); });
    seeds.watch(&terms, &MemoCellSignals::changed);
    return seeds;
}

MemoCell<QList<CommentatorNotes>> &InsightsProviders::bookCommentators(const QString &bookId)
{
    QPointer<MemoCell<BookInsightsIndex>> index = &bookInsightsIndex(bookId);
    InstalledVerseCommentaries installed = _sources.installedCommentaries;
    BibleJsonService *text = _sources.text;
    const QString key = bibleBookPosition(bookId) ? bookId : kOutsideCanonKey;
    return _cell(_bookCommentators, key,
                 [text, key, index, installed] { return bookCommentatorsFor(text, key, index, installed); });
}

// The translation is not in the key: the lambda reads it at evaluation, and the watch on the
// selected id covers a later switch. Without a store the translation is kjv and nothing is
// watched.
MemoCell<VerseLandscape> &InsightsProviders::verseLandscape(const InsightsScope &scope)
{
    const bool made = !_landscapes.contains(scope);
    const TranslationStore *translations = _sources.translations;
    InstalledVerseCommentaries installed = _sources.installedCommentaries;
    BibleJsonService *bible = _sources.text;
    QPointer<MemoCell<QList<CommentatorNotes>>> commentators = &bookCommentators(scope.bookId());
    MemoCell<VerseLandscape> &cell = _cell(_landscapes, scope, [scope, translations, installed, bible, commentators] {
        return insightsLandscapeOf(bible, scope,
                                   translations ? translations->translationId() : QStringLiteral("kjv"), installed,
                                   commentators);
    });
    if (made && translations)
        cell.watchSelected(translations, &TranslationStore::changed,
                           [translations] { return translations->translationId(); });
    return cell;
}

MemoCell<QList<CommentaryVoice>> &InsightsProviders::verseCommentary(const QString &verseKey)
{
    InstalledVerseCommentaries installed = _sources.installedCommentaries;
    return _cell(_verseVoices, verseKey, [verseKey, installed] { return verseCommentaryFor(verseKey, installed); });
}

QString InsightsProviders::topicLabel(const QString &topicId) const
{
    return topicLabelFrom(_sources.topics ? _sources.topics() : QList<Topic>(), topicId);
}

// Whole-book and chapter scopes of one book draw on the same index cell, so they share what it has
// loaded.
MemoCell<CommentaryAffinity> &InsightsProviders::commentaryAffinity(const InsightsScope &scope)
{
    QPointer<MemoCell<BookInsightsIndex>> index = &bookInsightsIndex(scope.bookId());
    return _cell(_affinities, scope, [index, scope] { return insightsAffinityOf(index, scope); });
}

} // namespace lectorio
