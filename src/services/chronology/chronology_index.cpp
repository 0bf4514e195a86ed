/*
 * Loads the eras and then the pericopes from two assets, files the pericopes by book, and answers
 * lookups by era, verse, year or rail fraction. What is derived from the lists is built on first
 * use and cached: the count span feeds the scale, the scale feeds the placers of the stops, and
 * the reading order comes from the books directly. A load empties the lists before it reads and
 * drops the caches when it ends, whether it succeeds or throws. The rail lookups at the end only
 * forward to the cached scale or stops.
 */
#include "services/chronology/chronology_index.h"

#include "utils/json.h"

#include <algorithm>

namespace lectorio {

namespace {

// The list under key: absent or null is empty, another type fails the load.
const Json &chronologyListAt(const Json &object, std::string_view key)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const Json empty = Json::array();
    const Json *list = json::optionalArray(object, key);
    return list ? *list : empty;
}

// Both ends are inclusive, and the verse counts only in the chapter where the range starts or
// ends. A range 5:3 to 7:29 holds 6:40, because 5 < 6 and 6 < 7 settle it without looking at the
// verses.
bool holdsVerse(const Pericope &p, int chapter, int verse)
{
    const bool startsBefore = p.startChapter < chapter || (p.startChapter == chapter && p.startVerse <= verse);
    const bool endsAfter = chapter < p.endChapter || (chapter == p.endChapter && verse <= p.endVerse);
    return startsBefore && endsAfter;
}

} // namespace

ChronologyIndex::ChronologyIndex(ChronologyAssetReader reader) : ChronologyAssetIndex(std::move(reader)) {}

QCoro::Task<> ChronologyIndex::_load()
{
    // Emptied before the first await, so a repeated load does not append to old entries.
    _clear();
    try {
        _readEras(co_await _reader(kErasAsset));
        _readPericopes(co_await _reader(kPericopesAsset));
    } catch (...) {
        // The eras may already be in place when the pericopes fail, so everything is emptied again
        // before the error goes on to the callers.
        _clear();
        _forget();
        _loaded = false;
        throw;
    }
    // Lookups made while a read was awaited may have cached values from empty or half-filled
    // lists, so the caches are dropped after the last read, not before the first.
    _forget();
    _loaded = !_eras.isEmpty() && !_byBook.isEmpty();
}

void ChronologyIndex::_readEras(const QString &text)
{
    const Json root = json::parseObject(text);
    for (const Json &entry : chronologyListAt(root, "eras")) {
        if (entry.is_object())
            _eras.push_back(BibleEra::fromJson(entry));
    }
    // The scale lays the eras out in this order and takes the first as the oldest, so ids must
    // rise from the earliest era to the latest.
    std::stable_sort(_eras.begin(), _eras.end(), [](const BibleEra &a, const BibleEra &b) { return a.id < b.id; });
}

void ChronologyIndex::_readPericopes(const QString &text)
{
    const Json root = json::parseObject(text);
    for (const Json &entry : chronologyListAt(root, "pericopes")) {
        std::optional<Pericope> pericope = Pericope::fromJson(entry);
        if (!pericope)
            continue;
        auto found = _byBook.find(pericope->book);
        // A QHash keeps no order, so _books records each book when it is first met.
        if (found == _byBook.end()) {
            _books.push_back(pericope->book);
            found = _byBook.insert(pericope->book, {});
        }
        found->push_back(std::move(*pericope));
    }
}

void ChronologyIndex::_clear()
{
    _eras.clear();
    _books.clear();
    _byBook.clear();
}

// Destroys the cached objects, so references from scale() and railStops() and the pointer from
// readingOrder() must not be held across a load.
void ChronologyIndex::_forget()
{
    _countSpan.reset();
    _railStops.reset();
    _scale.reset();
    _readingOrder.reset();
}

QList<Pericope> ChronologyIndex::allPericopes() const
{
    QList<Pericope> all;
    for (const QString &book : _books)
        all.append(_byBook.value(book));
    return all;
}

std::optional<BibleEra> ChronologyIndex::eraById(int id) const
{
    const auto found = std::find_if(_eras.cbegin(), _eras.cend(), [id](const BibleEra &era) { return era.id == id; });
    return found == _eras.cend() ? std::nullopt : std::optional<BibleEra>(*found);
}

std::optional<Pericope> ChronologyIndex::forVerse(const QString &bookId, int chapter, int verse) const
{
    const auto found = _byBook.constFind(bookId);
    if (found == _byBook.constEnd())
        return std::nullopt;
    for (const Pericope &p : *found) {
        if (holdsVerse(p, chapter, verse))
            return p;
    }
    return std::nullopt;
}

// The end of a range counts before its start: a pericope from 130 to 930 contributes 930, one with
// only 130 contributes 130.
int ChronologyIndex::countSpan() const
{
    if (!_countSpan) {
        int span = 0;
        for (const QList<Pericope> &pericopes : _byBook) {
            for (const Pericope &p : pericopes) {
                if (const std::optional<int> count = p.amTo ? p.amTo : p.amFrom)
                    span = std::max(span, *count);
            }
        }
        _countSpan = span;
    }
    return *_countSpan;
}

const ChronologyRailScale &ChronologyIndex::scale() const
{
    if (!_scale)
        _scale.emplace(_eras, countSpan());
    return *_scale;
}

const ChronologyRailStops &ChronologyIndex::railStops() const
{
    if (!_railStops) {
        // The placers keep their own scale, so a copy of the stops outlives the cache.
        _railStops.emplace(ChronologyRailStops::build(
            allPericopes(), [railScale = scale()](double year) { return railScale.fractionForYear(year); },
            [railScale = scale()](double count) { return railScale.fractionForCount(count); }));
    }
    return *_railStops;
}

const ChronologyReadingOrder *ChronologyIndex::readingOrder() const
{
    if (!_loaded)
        return nullptr;
    if (!_readingOrder)
        _readingOrder.emplace(ChronologyReadingOrder::build(_books, _byBook));
    return &*_readingOrder;
}

std::optional<double> ChronologyIndex::railFractionForYear(double year) const { return scale().fractionForYear(year); }

// Gives the spread-out position of the pericope's stop, which can differ from what
// railFractionForYear gives for its year.
std::optional<double> ChronologyIndex::railFractionFor(const Pericope &pericope) const
{
    return railStops().fractionOf(pericope);
}

std::optional<Pericope> ChronologyIndex::pericopeAtRailFraction(double fraction) const
{
    return railStops().at(fraction);
}

std::optional<BibleEra> ChronologyIndex::eraAtRailFraction(double fraction) const
{
    return scale().eraAtFraction(fraction);
}

std::optional<double> ChronologyIndex::yearForRailFraction(double fraction) const
{
    return scale().yearForFraction(fraction);
}

std::optional<double> ChronologyIndex::countForRailFraction(double fraction) const
{
    return scale().countForFraction(fraction);
}

} // namespace lectorio
