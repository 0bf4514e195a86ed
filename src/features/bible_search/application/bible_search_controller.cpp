/*
 * Runs a Bible search for the typed text, from an index on the device or page by page online, and
 * announces each state through changed(). New text or another translation leads to _run, which
 * clears the results, raises the run token and starts a local or online coroutine. Narrowing
 * refilters local hits in place but searches again online. Runs end in _finishRun, which starts
 * the comparison with other translations once results are ready. After each wait or notification
 * the coroutines check the controller and token before touching its state.
 */
#include "features/bible_search/application/bible_search_controller.h"

#include "constants/bible_translations.h"
#include "services/bible/online/api_bible_book_codes.h"

#include <algorithm>

namespace lectorio {
namespace {

// A finished task without a page, for when no request can be made; callers treat it like a failed
// request.
QCoro::Task<std::optional<ApiBibleSearchPage>> noOnlinePage() { co_return std::nullopt; }

// Started with the controller so that the index is usually ready by the time
// the user has typed; the answer is the cache's to keep.
QCoro::Task<> warmIndex(std::function<QCoro::Task<BibleSearchIndexPtr>(QString)> loadIndex, QString translationId)
{
    // Both parameters are held by value, because this task is detached and may outlive the
    // controller that started it.
    co_await loadIndex(std::move(translationId));
}

} // namespace

// The id is lowercased because translations are compared as exact strings, here and in
// setTranslation.
BibleSearchController::BibleSearchController(BibleSearchEnvironment environment, const QString &translationId,
                                             QObject *parent)
    : QObject(parent), _environment(std::move(environment)), _translationId(translationId.toLower()),
      _query(BibleSearchQuery::parse(QString()))
{
    _counts = _initialCounts();
    // This hold is paired with letGoOfIndexes in dispose(). Both callbacks are optional.
    if (_environment.holdIndexes)
        _environment.holdIndexes();
    if (_mode() == BibleSearchMode::local)
        startDetached(warmIndex(_environment.loadIndex, _translationId));
    // Every search counts the other texts on the device too: their indexes
    // build beside this one's while the first words are typed.
    for (const auto &[id, count] : _counts)
        if (id != _translationId && count.state == BibleSearchCountState::loading
            && _modeOf(id) == BibleSearchMode::local && !_environment.peekIndex(id))
            startDetached(warmIndex(_environment.loadIndex, id));
}

// dispose() may already have been called by the owner; its guard keeps the indexes from being
// released twice.
BibleSearchController::~BibleSearchController() { dispose(); }

// Pairs books and counts by their position in the index. The counts are taken before the book
// filter, so choosing one book does not empty the others.
std::optional<QList<BibleSearchController::BookCount>> BibleSearchController::perBook() const
{
    if (!_perBookCounts || !_index)
        return std::nullopt;
    QList<BookCount> out;
    const QList<BibleSearchBook> &books = _index->books();
    for (qsizetype i = 0; i < books.size() && i < _perBookCounts->size(); ++i)
        out.append({books.at(i).id, books.at(i).name, _perBookCounts->at(i)});
    return out;
}

std::optional<int> BibleSearchController::versesSearched() const
{
    if (!_index)
        return std::nullopt;
    return _index->size();
}

// Online, the offset is compared with the reported total, and the exhausted flag ends paging when
// a page comes back empty although the total promised more. Locally, there is more while the hits
// shown are fewer than the filtered positions.
bool BibleSearchController::hasMore() const
{
    if (_mode() == BibleSearchMode::online)
        return !_onlineExhausted && _onlineOffset < _total.value_or(0);
    return _hits.size() < _filtered.size();
}

BibleSearchMode BibleSearchController::_mode() const { return _modeOf(_translationId); }

BibleSearchMode BibleSearchController::_modeOf(const QString &translationId) const
{
    return bibleSearchModeFor(translationId, _environment.isDownloaded);
}

// True while the controller exists, is not disposed and has started no newer run. It is static so
// that it can be asked with a pointer that has become null.
bool BibleSearchController::_current(const Self &self, int token)
{
    return self && !self->_disposed && self->_runToken == token;
}

void BibleSearchController::_notify()
{
    if (!_disposed)
        Q_EMIT changed();
}

void BibleSearchController::_cancelDebounce()
{
    if (_debounceTimer)
        _environment.timers->cancel(*_debounceTimer);
    _debounceTimer.reset();
}

void BibleSearchController::_cancelCountTimer()
{
    if (_countTimer)
        _environment.timers->cancel(*_countTimer);
    _countTimer.reset();
}

// Waits for a pause in typing before searching, with separate delays for online and local. Earlier
// results stay until the timer fires, but empty text clears them at once.
void BibleSearchController::setQuery(const QString &text)
{
    if (_disposed)
        return;
    _queryText = text;
    _cancelDebounce();
    if (text.trimmed().isEmpty()) {
        _run();
        return;
    }
    const auto delay = _mode() == BibleSearchMode::online ? _environment.onlineDebounce : _environment.localDebounce;
    // The timer carries no text: the run reads _queryText, which holds the latest input.
    _debounceTimer = _environment.timers->start(delay, [self = Self(this)] {
        if (!self || self->_disposed)
            return;
        self->_debounceTimer.reset();
        self->_run();
    });
}

void BibleSearchController::submit(const QString &text)
{
    if (_disposed)
        return;
    _queryText = text;
    // Without this, the pending timer would run the same search a second time.
    _cancelDebounce();
    _run();
}

// The query is unchanged, so the counts already known for other translations are kept.
void BibleSearchController::retry()
{
    if (!_disposed)
        _run(true);
}

void BibleSearchController::setTranslation(const QString &translationId)
{
    const QString id = translationId.toLower();
    if (_disposed || id == _translationId)
        return;
    _translationId = id;
    // The book and phrase filters are dropped with the old translation, while the scope carries
    // over.
    _book.reset();
    _phraseOnly = false;
    _cancelDebounce();
    _run();
}

void BibleSearchController::setScope(BibleSearchScope scope)
{
    if (_disposed || scope == _scope)
        return;
    _scope = scope;
    // The chosen book may lie outside the new scope, so it is cleared before filtering.
    _book.reset();
    _refilter();
}

void BibleSearchController::toggleBook(const QString &bookId)
{
    if (_disposed)
        return;
    // Choosing the same book again clears the filter; with none chosen the comparison is false and
    // the book is set.
    if (_book == bookId)
        _book.reset();
    else
        _book = bookId;
    _refilter();
}

void BibleSearchController::togglePhraseOnly()
{
    if (_disposed)
        return;
    _phraseOnly = !_phraseOnly;
    _refilter();
}

void BibleSearchController::dispose()
{
    if (_disposed)
        return;
    _cancelDebounce();
    _cancelCountTimer();
    // Setting the flag silences further notifications and makes coroutines still waiting stop at
    // their next check.
    _disposed = true;
    if (_environment.letGoOfIndexes)
        _environment.letGoOfIndexes();
}

void BibleSearchController::_run(bool keepCounts)
{
    // Raised before anything is cleared, so coroutines of an earlier run find their token outdated
    // and cannot write into the new results.
    const int token = ++_runToken;
    _cancelCountTimer();
    _query = BibleSearchQuery::parse(_queryText);
    _hits.clear();
    _total.reset();
    _index.reset();
    _localHits.reset();
    _perBookCounts.reset();
    _scopeCounts.reset();
    _filtered.clear();
    _alsoMatches.clear();
    // A page request abandoned by this run returns without clearing the flag, so it is cleared
    // here; otherwise loadMore would stay blocked.
    _loadingMore = false;
    _loadMoreFailed = false;
    _unavailable.reset();
    if (!keepCounts)
        _counts = _initialCounts();
    _reference = _query.isEmpty() ? std::nullopt : _environment.parseReference(_queryText, _translationId);
    _missingChapter =
        _query.isEmpty() || _reference ? std::nullopt : _environment.missingChapter(_queryText, _translationId);

    // A reference to a particular place, or to a chapter that does not exist, ends without a text
    // search. A reference to a whole book still searches for its words.
    if (_query.isEmpty()) {
        _status = BibleSearchStatus::idle;
    } else if ((_reference && !_reference->wholeBook) || _missingChapter) {
        _status = BibleSearchStatus::referenceOnly;
    } else {
        switch (_mode()) {
        case BibleSearchMode::needsDownload:
            _status = BibleSearchStatus::needsDownload;
            break;
        case BibleSearchMode::online:
            // Returns at once because the coroutine finishes the run itself; falling through would
            // announce an end before there is a result.
            startDetached(_runOnline(Self(this), token));
            return;
        case BibleSearchMode::local:
            startDetached(_runLocal(Self(this), token));
            return;
        }
    }
    _finishRun(token);
}

// The common end of a run, whatever its status. Only a ready one goes on to the comparison.
void BibleSearchController::_finishRun(int token)
{
    if (_runToken != token)
        return;
    // A listener may end the controller or start another run.
    const Self self(this);
    _notify();
    if (_current(self, token) && _status == BibleSearchStatus::ready)
        startDetached(_compare(self, token));
}

QCoro::Task<> BibleSearchController::_runLocal(Self self, int token)
{
    self->_status = BibleSearchStatus::loading;
    self->_notify();
    if (!_current(self, token))
        co_return;
    // Copied so that the callable survives in the coroutine while the index loads, even if the
    // controller is destroyed.
    const auto loadIndex = self->_environment.loadIndex;
    BibleSearchIndexPtr index = co_await loadIndex(self->_translationId);
    if (!_current(self, token))
        co_return;
    if (!index) {
        self->_status = BibleSearchStatus::error;
    } else {
        self->_index = index;
        // The index and the hits must both be set before the filters run, as these read both
        // without testing them.
        self->_localHits = index->search(self->_query);
        self->_applyLocalFilters();
        self->_status = BibleSearchStatus::ready;
    }
    self->_finishRun(token);
}

// A testament other than "OT" or "NT" is found only in the scope of all books.
bool BibleSearchController::_inScope(const QString &testament) const
{
    switch (_scope) {
    case BibleSearchScope::all:
        return true;
    case BibleSearchScope::oldTestament:
        return testament == QLatin1String("OT");
    case BibleSearchScope::newTestament:
        return testament == QLatin1String("NT");
    }
    return true;
}

// Narrows in a fixed order: phrase, scope, book. Each set of counts is taken just before the
// filter it describes, so it shows what another choice would give. Needs _localHits and _index,
// and starts again from the first page.
void BibleSearchController::_applyLocalFilters()
{
    const BibleLocalHits &hits = *_localHits;
    // The phrase switch has no effect on a quoted query or on one that has no phrase.
    const bool phraseFilter = _phraseOnly && !_query.quoted && _query.phrase();
    QList<int> kept;
    for (const int position : hits.indices)
        if (!phraseFilter || hits.phraseIndices.contains(position))
            kept.append(position);

    // Counted before the scope applies. With 10 verses kept, 7 OT and 3 NT, choosing the New
    // Testament still reports 10, 7 and 3, while only 3 go on.
    std::map<BibleSearchScope, int> scopeCounts{
        {BibleSearchScope::all, int(kept.size())}, {BibleSearchScope::oldTestament, 0}, {BibleSearchScope::newTestament, 0}};
    QList<int> inScope;
    QList<int> perBook(_index->books().size(), 0);
    for (const int position : kept) {
        const QString &testament = _index->bookAt(position).testament;
        if (testament == QLatin1String("OT"))
            ++scopeCounts[BibleSearchScope::oldTestament];
        else if (testament == QLatin1String("NT"))
            ++scopeCounts[BibleSearchScope::newTestament];
        if (_inScope(testament)) {
            inScope.append(position);
            // Integer division by 1000000 leaves the book's position in the index: a key of
            // 2003016 gives 2, the third book.
            ++perBook[_index->keyAt(position) / 1000000];
        }
    }
    _scopeCounts = scopeCounts;
    _perBookCounts = perBook;

    // A chosen book that has no hits left is released, so the list falls back to the whole scope
    // instead of showing nothing.
    if (_book) {
        const QList<BibleSearchBook> &books = _index->books();
        const auto book = std::find_if(books.begin(), books.end(), [&](const auto &b) { return b.id == *_book; });
        if (book == books.end() || perBook.at(book - books.begin()) == 0)
            _book.reset();
    }
    if (_book) {
        _filtered.clear();
        for (const int position : inScope)
            if (_index->bookAt(position).id == *_book)
                _filtered.append(position);
    } else {
        _filtered = inScope;
    }
    _total = int(_filtered.size());
    _hits.clear();
    _appendLocalPage();
}

void BibleSearchController::_appendLocalPage()
{
    // The start is fixed before the loop because _hits grows inside it. If a page held 20, 45
    // filtered verses would arrive as 20, 20 and 5.
    const qsizetype start = _hits.size();
    for (qsizetype i = start; i < _filtered.size() && i < start + kPageSize; ++i) {
        const int position = _filtered.at(i);
        _hits.append(_index->hitAt(position, _localHits->phraseIndices.contains(position)));
    }
}

// Local hits are narrowed again without a new search. Online, or while the index is still loading,
// the search runs again with the counts kept, since they belong to the same query. An empty query
// only announces the changed filter.
void BibleSearchController::_refilter()
{
    if (_mode() == BibleSearchMode::local && _localHits && _index) {
        _applyLocalFilters();
        _recomputeAlsoMatches();
        _notify();
    } else if (!_query.isEmpty()) {
        _run(true);
    } else {
        _notify();
    }
}

// A chosen book takes precedence over the scope; no range means the whole text is searched.
std::optional<QString> BibleSearchController::_onlineRange() const
{
    if (_book)
        return usfmCodeForBookId(*_book);
    switch (_scope) {
    case BibleSearchScope::oldTestament:
        return QStringLiteral("GEN-MAL");
    case BibleSearchScope::newTestament:
        return QStringLiteral("MAT-REV");
    case BibleSearchScope::all:
        break;
    }
    return std::nullopt;
}

// The request is built from the query, scope and book as they stand at the call. A translation
// without an API id yields no page.
QCoro::Task<std::optional<ApiBibleSearchPage>> BibleSearchController::_fetchOnline(int offset) const
{
    const BibleTranslation *translation = translationById(_translationId);
    if (!translation || !translation->apiBibleId)
        return noOnlinePage();
    return _environment.searchOnline(*translation->apiBibleId, _query.onlineText(), offset, _onlineRange());
}

QCoro::Task<> BibleSearchController::_runOnline(Self self, int token)
{
    if (!self->_environment.isOnline()) {
        self->_status = BibleSearchStatus::offline;
        self->_finishRun(token);
        co_return;
    }
    // A single character is too short to send, so the search goes back to idle, as with empty
    // text.
    if (self->_query.unquoted().size() < 2) {
        self->_status = BibleSearchStatus::idle;
        self->_finishRun(token);
        co_return;
    }
    self->_status = BibleSearchStatus::loading;
    // The paging state starts over here, so that hasMore does not judge the new search by the
    // offset of the last one.
    self->_onlineOffset = 0;
    self->_onlineExhausted = false;
    self->_notify();
    if (!_current(self, token))
        co_return;
    const auto isOnline = self->_environment.isOnline;
    const std::optional<ApiBibleSearchPage> page = co_await self->_fetchOnline(0);
    if (!_current(self, token))
        co_return;
    if (!page) {
        // The connection is asked again after the failure, so one lost during the request shows as
        // offline rather than as an error.
        self->_status = isOnline() ? BibleSearchStatus::error : BibleSearchStatus::offline;
        const BibleTranslation *translation = translationById(self->_translationId);
        if (self->_environment.onlineUnavailable && translation && translation->apiBibleId)
            self->_unavailable = self->_environment.onlineUnavailable(*translation->apiBibleId);
    } else {
        self->_total = page->total;
        self->_appendOnline(*page);
        self->_status = BibleSearchStatus::ready;
    }
    self->_finishRun(token);
}

void BibleSearchController::_appendOnline(const ApiBibleSearchPage &page)
{
    // Advances by a full page however many verses came. If a page held 20 and the total were 45,
    // the offset would go 20, 40, 60, and the third page would end the paging.
    _onlineOffset += kPageSize;
    if (page.verses.isEmpty())
        _onlineExhausted = true;
    for (const ApiBibleSearchVerse &verse : page.verses)
        _hits.append({.bookId = verse.bookId,
                      .bookName = _environment.bookName(verse.bookId, _translationId),
                      .chapter = verse.chapter,
                      .verse = verse.verse,
                      .text = verse.text});
}

void BibleSearchController::loadMore()
{
    // Requires finished results and allows one page request at a time, so the same offset is not
    // fetched twice.
    if (_disposed || _loadingMore || !hasMore() || _status != BibleSearchStatus::ready)
        return;
    if (_mode() == BibleSearchMode::online) {
        startDetached(_loadMoreOnline(Self(this), _runToken));
        return;
    }
    _appendLocalPage();
    // Adding the last page makes hasMore false, and only then can the also-matches appear.
    _recomputeAlsoMatches();
    _notify();
}

QCoro::Task<> BibleSearchController::_loadMoreOnline(Self self, int token)
{
    self->_loadingMore = true;
    self->_loadMoreFailed = false;
    self->_notify();
    if (!_current(self, token))
        co_return;
    const std::optional<ApiBibleSearchPage> page = co_await self->_fetchOnline(self->_onlineOffset);
    if (!_current(self, token))
        co_return;
    self->_loadingMore = false;
    if (!page) {
        // The hits, the offset and the ready status stay as they were, so the next loadMore asks
        // for the same page again.
        self->_loadMoreFailed = true;
    } else {
        self->_appendOnline(*page);
        self->_recomputeAlsoMatches();
    }
    self->_notify();
}

} // namespace lectorio
