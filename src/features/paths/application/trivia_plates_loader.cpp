/*
 * Waits for the asset packs first and the shared plate index second, then hands out the program's
 * plate source only while holdsPlates() is true, so callers need to test just one pointer.
 */
#include "features/paths/application/trivia_plates_loader.h"

#include "features/paths/application/trivia_plate_source.h"
#include "features/plates/application/plate_index.h"
#include "shared/state/asset_pack_store.h"

namespace lectorio {

QCoro::Task<bool> loadTriviaPlates(AssetPackStore &packs)
{
    if (!packs.loaded())
        co_await packs.ensureLoaded();
    co_await PlateIndex::instance().ensureLoaded();
    co_return PlateIndex::instance().isLoaded();
}

const TriviaPlateSource *triviaPlates()
{
    const ProgramTriviaPlates &plates = ProgramTriviaPlates::instance();
    return plates.holdsPlates() ? &plates : nullptr;
}

} // namespace lectorio
