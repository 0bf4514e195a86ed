// The comparison across translations: chip counts and also-matches.

#include "features/bible_search/application/bible_search_controller.h"

#include "constants/bible_translations.h"
#include "services/bible/translation_catalogue_flags.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

// The order matters twice: the counts are listed in it, and the first four ids are the ones
// examined for also-matches.
const QStringList &comparisonTranslations()
{
    static const QStringList ids{QStringLiteral("kjv"), QStringLiteral("nasb"), QStringLiteral("bsb"),
                                 QStringLiteral("web"), QStringLiteral("nkjv"), QStringLiteral("csb")};
    return ids;
}

// Only these are examined for also-matches.
const QStringList &alsoMatchTranslations()
{
    // Takes kjv, nasb, bsb and web, so reordering the comparison list changes which texts are
    // examined.
    static const QStringList ids = comparisonTranslations().mid(0, 4);
    return ids;
}

constexpr int kMaxResultsForAlsoMatches = 500;
constexpr int kOnlineCountMinimum = 3;

// Empty both for an unknown translation and for one without an API id, so callers need a single
// test.
std::optional<QString> apiBibleIdOf(const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    return translation ? translation->apiBibleId : std::nullopt;
}

// Identifies a verse across translations, whose index positions need not agree: book "gen",
// chapter 1, verse 3 gives "gen:1:3".
QString verseKey(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char(':') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

} // namespace

BibleSearchController::Counts BibleSearchController::_initialCounts() const
{
    QStringList ids;
    // The reader's own translation goes first only when it is not among the compared ones;
    // otherwise it keeps its place there, so no id appears twice.
    if (!comparisonTranslations().contains(_translationId))
        ids.append(_translationId);
    ids.append(comparisonTranslations());
    Counts counts;
    for (const QString &id : ids) {
        if (!translationById(id))
            continue;
        // A translation that cannot be read here has nothing to compare.
        if (id != _translationId && _environment.isReadable && !_environment.isReadable(id))
            continue;
        // Loading marks a count still to be filled in by the comparison. Texts that need a
        // download, and online ones while offline, start as unavailable and are not counted.
        switch (_modeOf(id)) {
        case BibleSearchMode::needsDownload:
            counts.append({id, BibleSearchCount::unavailable()});
            break;
        case BibleSearchMode::online:
            counts.append({id, _environment.isOnline() ? BibleSearchCount::loading() : BibleSearchCount::unavailable()});
            break;
        case BibleSearchMode::local:
            counts.append({id, BibleSearchCount::loading()});
            break;
        }
    }
    return counts;
}

// Only changes an entry that is already there; an id left out by _initialCounts is silently
// ignored.
void BibleSearchController::_setCount(const QString &translationId, BibleSearchCount count)
{
    for (auto &[id, value] : _counts)
        if (id == translationId)
            value = count;
}

std::optional<BibleSearchCount> BibleSearchController::_countOf(const QString &translationId) const
{
    for (const auto &[id, value] : _counts)
        if (id == translationId)
            return value;
    return std::nullopt;
}

// Runs after a search has become ready. It fills in what is at hand first, then loads the
// remaining indexes one after another, publishing each count as it arrives. The token ends it as
// soon as a newer run starts.
QCoro::Task<> BibleSearchController::_compare(Self self, int token)
{
    const BibleSearchMode mode = self->_mode();
    // A local count uses the hits before phrase, scope and book filters. An online total already
    // reflects the scope and book sent with the request, so it is taken only when neither narrows
    // the search.
    if (mode == BibleSearchMode::local && self->_localHits)
        self->_setCount(self->_translationId, BibleSearchCount::known(int(self->_localHits->indices.size())));
    else if (mode == BibleSearchMode::online && self->_scope == BibleSearchScope::all && !self->_book && self->_total)
        self->_setCount(self->_translationId, BibleSearchCount::known(*self->_total));
    // The translations whose index is in memory are counted with it, in one pass and one notification.
    QStringList toLoad;
    // Counts are written through the reference while iterating, which works because nothing in
    // this loop suspends or notifies, so the list cannot be replaced meanwhile.
    for (auto &[id, count] : self->_counts) {
        if (id == self->_translationId || count.state != BibleSearchCountState::loading
            || self->_modeOf(id) != BibleSearchMode::local)
            continue;
        if (const BibleSearchIndexPtr index = self->_environment.peekIndex(id))
            count = BibleSearchCount::known(int(index->search(self->_query).indices.size()));
        else
            toLoad.append(id);
    }
    self->_recomputeAlsoMatches();
    self->_notify();
    // Listeners run inside the notification and may dispose of the controller or start another
    // search, hence the test before going on.
    if (!_current(self, token))
        co_return;
    self->_scheduleOnlineCounts(token);

    // The copy lives in the coroutine, so the callable remains valid even if the controller is
    // destroyed while a load is awaited.
    const auto loadIndex = self->_environment.loadIndex;
    for (const QString &id : toLoad) {
        if (!_current(self, token))
            co_return;
        // The state is read again because it may have been settled while an earlier index was
        // loading.
        const auto count = self->_countOf(id);
        if (!count || count->state != BibleSearchCountState::loading)
            continue;
        BibleSearchIndexPtr index = co_await loadIndex(id);
        if (!_current(self, token))
            co_return;
        // A null index means the text could not be loaded, which is shown as unavailable rather
        // than as zero matches.
        self->_setCount(id, index ? BibleSearchCount::known(int(index->search(self->_query).indices.size()))
                                  : BibleSearchCount::unavailable());
        self->_recomputeAlsoMatches();
        self->_notify();
    }
}

// Delays the online requests so that quickly replaced queries cost none: each call drops the
// previous timer, and so does each new run.
void BibleSearchController::_scheduleOnlineCounts(int token)
{
    _cancelCountTimer();
    QStringList ids;
    for (const auto &[id, count] : _counts)
        if (id != _translationId && count.state == BibleSearchCountState::loading && apiBibleIdOf(id))
            ids.append(id);
    if (ids.isEmpty())
        return;
    // A two-letter query marks these counts unavailable at once, so they do not stay loading;
    // three letters start the timer.
    if (_query.unquoted().size() < kOnlineCountMinimum) {
        for (const QString &id : ids)
            _setCount(id, BibleSearchCount::unavailable());
        _notify();
        return;
    }
    _countTimer = _environment.timers->start(_environment.countDelay, [self = Self(this), token, ids] {
        if (!_current(self, token))
            return;
        // The timer has fired, so its handle is dropped before anything can try to cancel it.
        self->_countTimer.reset();
        for (const QString &id : ids)
            startDetached(_checkCount(self, id));
    });
}

QCoro::Task<> BibleSearchController::_checkCount(Self self, QString translationId)
{
    const auto apiBibleId = apiBibleIdOf(translationId);
    // The controller may have gone or changed since the call, so the null test must come first,
    // before the other conditions read through it.
    if (!self || self->_disposed || !apiBibleId || self->_status != BibleSearchStatus::ready
        || self->_query.unquoted().size() < 2)
        co_return;
    if (!self->_environment.isOnline()) {
        self->_setCount(translationId, BibleSearchCount::unavailable());
        self->_notify();
        co_return;
    }
    // Guarded by the query, not the run: a later run of the same query keeps the answer.
    const QString key = self->_query.key();
    self->_setCount(translationId, BibleSearchCount::loading());
    self->_notify();
    if (!self || self->_disposed)
        co_return;
    const auto countOnline = self->_environment.countOnline;
    const std::optional<int> answer = co_await countOnline(*apiBibleId, self->_query.onlineText());
    if (!self || self->_disposed || self->_query.key() != key)
        co_return;
    // An answer of 0 is a known count; only a missing answer becomes unavailable.
    self->_setCount(translationId, answer ? BibleSearchCount::known(*answer) : BibleSearchCount::unavailable());
    self->_notify();
}

// Lists verses that match in the other translations but not in the reader's own. It works only
// from indexes already in memory, so it is called again whenever an index arrives or the results
// change.
void BibleSearchController::_recomputeAlsoMatches()
{
    _alsoMatches.clear();
    // Online, the verses of pages not yet loaded are unknown and would wrongly pass as matches
    // found only elsewhere, so the list stays empty until everything is loaded. It also stays
    // empty above 500 results.
    if (_status != BibleSearchStatus::ready || hasMore() || _total.value_or(0) > kMaxResultsForAlsoMatches)
        return;
    const bool local = _mode() == BibleSearchMode::local && _index;
    QSet<QString> seen;
    if (local) {
        // Locally all filtered positions are known, not just the page on display.
        for (const int position : std::as_const(_filtered)) {
            const BibleSearchHit hit = _index->hitAt(position);
            seen.insert(verseKey(hit.bookId, hit.chapter, hit.verse));
        }
    } else {
        for (const BibleSearchHit &hit : std::as_const(_hits))
            seen.insert(verseKey(hit.bookId, hit.chapter, hit.verse));
    }

    struct Entry {
        std::int32_t sortKey;
        BibleSearchAlsoMatch match;
    };
    QList<Entry> entries;
    QHash<QString, qsizetype> entryAt;
    for (const QString &other : alsoMatchTranslations()) {
        if (other == _translationId)
            continue;
        const BibleSearchIndexPtr index = _environment.peekIndex(other);
        if (!index)
            continue;
        const QString label = translationLabel(other);
        for (const int position : index->search(_query).indices) {
            const BibleSearchBook &book = index->bookAt(position);
            if (!_inScope(book.testament) || (_book && book.id != *_book))
                continue;
            const BibleSearchHit hit = index->hitAt(position);
            const QString key = verseKey(hit.bookId, hit.chapter, hit.verse);
            if (seen.contains(key))
                continue;
            // A verse found in several translations stays one entry and gathers their labels:
            // found in kjv and then in web, it carries both.
            if (const auto existing = entryAt.constFind(key); existing != entryAt.constEnd()) {
                entries[*existing].match.labels.append(label);
                continue;
            }
            // With an own index the entry shows the verse in the reader's translation, and a verse
            // missing there is dropped. Without one, the first translation that matched supplies
            // the text, and its label is stored along with it.
            if (local) {
                const auto own = _index->indexOf(hit.bookId, hit.chapter, hit.verse);
                if (!own)
                    continue;
                // The size is taken before the append, so it is the position the new entry is
                // about to get; after the append it would point one past it.
                entryAt.insert(key, entries.size());
                entries.append({_index->keyAt(*own), {_index->hitAt(*own), {label}, std::nullopt}});
            } else {
                entryAt.insert(key, entries.size());
                entries.append({index->keyAt(position), {hit, {label}, label}});
            }
        }
    }
    // Entries were gathered translation by translation, so sorting by key is what puts them into
    // one verse order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.sortKey < b.sortKey; });
    // Every verse: the list's header counts them all.
    for (const Entry &entry : std::as_const(entries))
        _alsoMatches.append(entry.match);
}

} // namespace lectorio
