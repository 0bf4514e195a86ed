/*
 * Holds a list of stops, a position in it and a pager, and turns them into the strings that the
 * bar and the list show. start and clear raise a generation number, which a running loadMore
 * compares after its wait to learn whether its page still belongs to the open trail. step and
 * prefetchAround both load through loadMore, where the _loading flag keeps a second request out
 * while one runs. The text functions at the end read the store and change nothing in it.
 */
#include "features/lexicon_text/application/concordance_trail_store.h"

#include "utils/async.h"

#include <QPointer>

#include <algorithm>

namespace lectorio {

ConcordanceTrailStore::ConcordanceTrailStore(QObject *parent) : QObject(parent) {}

std::optional<ConcordanceTrailVerse> ConcordanceTrailStore::current() const
{
    if (_index < 0 || _index >= _verses.size())
        return std::nullopt;
    return _verses[_index];
}

void ConcordanceTrailStore::start(int startIndex, Pager pager, ConcordanceTrail trail,
                                  QList<ConcordanceTrailVerse> verses)
{
    // The new number disowns a page still in flight, so _loading can be reset below without
    // waiting for it.
    ++_generation;
    _trail = std::move(trail);
    _verses = std::move(verses);
    // A start index of 7 with 3 stops becomes 2. The empty list is handled apart because
    // std::clamp must not get an upper bound of -1.
    _index = _verses.isEmpty() ? 0 : std::clamp(startIndex, 0, int(_verses.size()) - 1);
    _pager = std::move(pager);
    _loading = false;
    // With a pager but no total, more stops are assumed until a short page proves otherwise; with
    // a total of 50 and 50 stops given, the trail is complete at once.
    if (!_pager)
        _exhausted = true;
    else if (!_trail->total)
        _exhausted = false;
    else
        _exhausted = _verses.size() >= *_trail->total;
    Q_EMIT changed();
}

void ConcordanceTrailStore::clear()
{
    if (!_trail)
        return;
    ++_generation;
    _trail.reset();
    _verses.clear();
    _index = 0;
    _pager = {};
    _exhausted = true;
    _loading = false;
    Q_EMIT changed();
}

void ConcordanceTrailStore::select(int index)
{
    if (index < 0 || index >= _verses.size() || index == _index)
        return;
    _index = index;
    Q_EMIT changed();
}

QCoro::Task<> ConcordanceTrailStore::loadMore()
{
    if (_exhausted || _loading || !_pager)
        co_return;
    const int generation = _generation;
    _loading = true;
    Q_EMIT changed();
    QPointer<ConcordanceTrailStore> self(this);
    // The pager may outlive this trail: keep our own copy while it runs.
    const Pager pager = _pager;
    QList<ConcordanceTrailVerse> page;
    try {
        // The count of loaded stops is the offset, so 50 loaded stops ask for those after the
        // fiftieth.
        QCoro::Task<QList<ConcordanceTrailVerse>> loading = pager(int(_verses.size()), kPageSize);
        page = co_await std::move(loading);
    } catch (...) {
        // A failed page ends the paging of this trail.
        page.clear();
    }
    // The store may be gone after the wait, so self is tested before its members. On another
    // generation _loading must stay untouched, since it now belongs to the newer trail.
    if (!self || self->_generation != generation)
        co_return;
    self->_loading = false;
    self->_verses.append(page);
    // A page of 49 ends the paging and a page of 50 does not, unless the total is reached. The
    // empty page left by a failure counts as short too.
    self->_exhausted = page.size() < kPageSize ||
                       (self->_trail->total && self->_verses.size() >= *self->_trail->total);
    Q_EMIT self->changed();
}

void ConcordanceTrailStore::prefetchAround(int index)
{
    // With 50 stops loaded, index 40 is the first to ask for more.
    if (!_exhausted && index >= _verses.size() - kPrefetchMargin)
        startDetached(loadMore());
}

QCoro::Task<std::optional<ConcordanceTrailVerse>> ConcordanceTrailStore::step(int delta)
{
    const int target = _index + delta;
    if (target < 0)
        co_return std::nullopt;
    QPointer<ConcordanceTrailStore> self(this);
    // One page at most is loaded per step. If another load is already running, loadMore returns at
    // once and a target still out of reach yields none.
    if (target >= _verses.size()) {
        QCoro::Task<> loading = loadMore();
        co_await std::move(loading);
        if (!self)
            co_return std::nullopt;
    }
    if (target >= self->_verses.size())
        co_return std::nullopt;
    self->select(target);
    co_return self->current();
}

namespace concordance_trail_text {

QString title(const ConcordanceTrail &trail)
{
    return trail.strong ? trail.headword + QStringLiteral(" · ") + *trail.strong : trail.headword;
}

namespace {

int shownCount(const ConcordanceTrailStore &store)
{
    const int loaded = int(store.verses().size());
    const std::optional<int> total = store.trail() ? store.trail()->total : std::nullopt;
    // A total of 40 with 50 loaded stops is disbelieved, and 50 is shown.
    return total && *total >= loaded ? *total : loaded;
}

} // namespace

QString counter(const ConcordanceTrailStore &store)
{
    const bool more = !store.exhausted() && !(store.trail() && store.trail()->total);
    return QString::number(shownCount(store)) + (more ? QStringLiteral("+") : QString());
}

QString barSubtitle(const ConcordanceTrailStore &store)
{
    const std::optional<ConcordanceTrailVerse> stop = store.current();
    if (!stop)
        return {};
    return stop->reference() + QStringLiteral(" · ") + QString::number(store.index() + 1) + QStringLiteral(" of ") +
           counter(store);
}

QString listSubtitle(const ConcordanceTrailStore &store, bool withPosition)
{
    QString text = withPosition ? QString::number(store.index() + 1) + QStringLiteral(" of ") : QString();
    text += counter(store) + (shownCount(store) == 1 ? QStringLiteral(" verse") : QStringLiteral(" verses"));
    if (store.trail() && store.trail()->scopeLabel)
        text += QStringLiteral(" in ") + *store.trail()->scopeLabel;
    return text;
}

} // namespace concordance_trail_text

bool concordanceTrailCanStepForward(const ConcordanceTrailStore &store)
{
    if (store.loading())
        return false;
    // On the last loaded stop the answer is still yes while the trail is not exhausted, because
    // step can load further. An empty exhausted trail gives 0 >= -1 and so no.
    return !(store.index() >= store.verses().size() - 1 && store.exhausted());
}

} // namespace lectorio
