#pragma once

// Opening the reader from anywhere: the location replaces the current one,
// so going back leaves the reader rather than stepping through verses.

#include "services/bible/reader/bible_reader_location.h"

namespace lectorio {

class PassageStudySource;
class Router;

void openBibleAt(Router &router, const QString &bookId, int chapter, int verse, const BibleOpenOptions &options = {});

// At the passage's first verse with the default options; an id the study
// data does not hold does nothing.
void openBibleForPassage(Router &router, const PassageStudySource &study, const QString &passageId);

} // namespace lectorio
