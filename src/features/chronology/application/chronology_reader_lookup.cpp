/*
 * Answers the reader's chronology questions by forwarding each one to the index, to the harmony or
 * to helpers that take the index as an argument. It keeps no answers of its own. Both indexes are
 * held by reference, so they must outlive this object. The two load separately: isLoaded and
 * isLoading speak for the chronology alone, and a caller that needs the harmony awaits
 * ensureHarmonyLoaded as well.
 */
#include "features/chronology/application/chronology_reader_lookup.h"

#include "features/chronology/application/chronology_rail_window.h"
#include "features/chronology/application/chronology_reading_passage.h"
#include "features/chronology/application/chronology_sequence.h"
#include "features/chronology/application/harmony_index.h"
#include "services/chronology/chronology_index.h"

namespace lectorio {

ChronologyReaderLookup::ChronologyReaderLookup(ChronologyIndex &index, HarmonyIndex &harmony)
    : _index(index), _harmony(harmony)
{
}

ChronologyReaderLookup::ChronologyReaderLookup() : ChronologyReaderLookup(ChronologyIndex::instance(), HarmonyIndex::instance())
{
}

bool ChronologyReaderLookup::isLoaded() const { return _index.isLoaded(); }

bool ChronologyReaderLookup::isLoading() const { return _index.isLoading(); }

QCoro::Task<> ChronologyReaderLookup::ensureLoaded() { return _index.ensureLoaded(); }

QCoro::Task<> ChronologyReaderLookup::ensureHarmonyLoaded() { return _harmony.ensureLoaded(); }

QMap<int, Pericope> ChronologyReaderLookup::pericopeStartsIn(const QString &bookId, int chapter) const
{
    return ChronologyRailWindow::pericopeStartsIn(_index, bookId, chapter);
}

bool ChronologyReaderLookup::opensEra(const Pericope &pericope) const
{
    return ChronologySequence::opensEra(_index, pericope);
}

std::optional<BibleEra> ChronologyReaderLookup::eraById(int id) const { return _index.eraById(id); }

bool ChronologyReaderLookup::hasDatedPassages(const QString &bookId) const { return !_index.forBook(bookId).isEmpty(); }

std::optional<Pericope> ChronologyReaderLookup::datedPassageFor(const QString &bookId, int chapter, int verse) const
{
    // The result need not contain the verse. In a book read as one account it can be the nearest
    // dated passage, so compare its range before treating it as the verse's own.
    return chronologyPassageReadAt(_index, bookId, chapter, verse);
}

std::optional<Pericope> ChronologyReaderLookup::pericopeAtRailFraction(const QString &, double fraction) const
{
    return _index.pericopeAtRailFraction(fraction);
}

} // namespace lectorio
