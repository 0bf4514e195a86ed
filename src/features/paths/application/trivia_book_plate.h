#pragma once

// The illustration plate a trivia book band or level band shows beside its
// nodes: a scene rather than a map, an object or an early museum piece.

#include "models/commentary/plate_entry.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

class TriviaPlateSource;

// The plate for the whole book, or none; a null or empty source holds none.
[[nodiscard]] std::optional<PlateEntry> triviaBookPlate(const TriviaPlateSource *plates, const QString &bookId,
                                                        int chapterCount, std::optional<int> currentChapter);
// The plate of one level, else the fallback (the book's plate).
[[nodiscard]] std::optional<PlateEntry> triviaLevelPlate(const TriviaPlateSource *plates, const QString &bookId,
                                                         const QList<int> &levelChapters,
                                                         std::optional<int> currentChapter,
                                                         std::optional<PlateEntry> fallback);

// The entry that best shows a scene; none only for lists of maps and diagrams.
[[nodiscard]] std::optional<PlateEntry> _figurative(const QList<PlateEntry> &plates);
// A piece from one of the museum collections dated 1549 or earlier.
[[nodiscard]] bool _isEarlyMuseumWork(const PlateEntry &plate);

} // namespace lectorio
