#pragma once

// The data a reader's prose and parallel rows read besides the text service:
// the plate index, the chronology, the makers of the views that stand
// between prose runs, and the second translation's chapter loads. The
// program's lookups say "not loaded" and its view makers are empty until
// the parts that own them install theirs. Continuous reading loads its
// neighbouring chapters through the same kind of loader.

#include "features/reader_core/application/parallel_chapters.h"
#include "features/bible/presentation/widgets/prose_chapter_view.h"
#include "services/bible/reader_prose_lookups.h"

#include <memory>

namespace lectorio {

class BibleJsonService;

struct BibleScreenSources {
    std::shared_ptr<ReaderPlateLookup> plates = std::make_shared<UnloadedPlateLookup>();
    std::shared_ptr<ReaderChronologyLookup> chronology = std::make_shared<UnloadedChronologyLookup>();
    ProseBreakViews breakViews;
    // Unset, these read the reader's text service.
    ParallelChapterLoaders parallelChapters;
    decltype(ParallelChapterLoaders::chapter) continuousChapter;
};

// The sources every reader the route builds starts with.
[[nodiscard]] BibleScreenSources &defaultBibleScreenSources();
// The sources with the chapter loaders left unset reading text.
[[nodiscard]] BibleScreenSources readingThrough(BibleScreenSources sources, BibleJsonService &text);

} // namespace lectorio
