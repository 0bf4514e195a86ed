#pragma once

// The two ways a concordance trail moves the reader: to one of its stops,
// and back to where the trail began.

#include "features/lexicon_text/application/concordance_trail.h"

#include <QString>

#include <optional>

namespace lectorio {

class Router;

// The stop's reader location in the given translation, with a fresh landing flash.
[[nodiscard]] QString concordanceTrailVerseLocation(const ConcordanceTrailVerse &stop,
                                                    const std::optional<QString> &translationId);
// Goes to the stop (in place of the location) in the translation the current route names.
void goToTrailVerse(Router &router, const ConcordanceTrailVerse &stop);
// A reader location is gone to with a fresh flash; anything else is pushed.
void openTrailOrigin(Router &router, const QString &route);

} // namespace lectorio
