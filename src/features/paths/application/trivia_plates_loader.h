#pragma once

// Makes the shared plate index ready for the trivia journey views.

#include <qcoro/qcorotask.h>

namespace lectorio {

class AssetPackStore;
class TriviaPlateSource;

// Waits for the asset packs' state, then for the plate index; true when it holds any plate.
QCoro::Task<bool> loadTriviaPlates(AssetPackStore &packs);
// The program's plates when the index holds any, else null.
[[nodiscard]] const TriviaPlateSource *triviaPlates();

} // namespace lectorio
