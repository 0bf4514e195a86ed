/*
 * Provides the lookups, chapter loaders and inline break widgets that the reader works with. The
 * default set is built once, on first use, and shared by reference, so a change made to it reaches
 * later callers. readingThrough instead works on its own copy and adds the loaders that are still
 * empty. Each break view pairs a measuring call with a creating call over the same captured
 * values, so that the height reserved in the text fits the widget placed there.
 */
#include "features/bible/presentation/screens/bible_screen_sources.h"

#include "features/chronology/application/chronology_reader_lookup.h"
#include "features/chronology/presentation/widgets/era_gateway_card.h"
#include "features/chronology/presentation/widgets/pericope_heading.h"
#include "features/plates/application/plate_index.h"
#include "features/plates/presentation/widgets/inline_plate_block.h"

namespace lectorio {

namespace {

ProseBreakViews programBreakViews()
{
    ProseBreakViews views;
    // The era is copied into both calls, because they run after the reference passed in may have
    // ended.
    views.eraCard = [](const BibleEra &era, std::function<void()> open) {
        return ProseBreakView{.measure = [era](double width) { return EraGatewayCard::heightFor(era, width); },
                              .create = [era, open](QWidget *parent) -> QWidget * {
                                  return new EraGatewayCard(era, open, parent);
                              }};
    };
    views.pericopeHeading = [](const Pericope &pericope) {
        return ProseBreakView{.measure = [pericope](double width) { return PericopeHeading::heightFor(pericope, width); },
                              .create = [pericope](QWidget *parent) -> QWidget * {
                                  return new PericopeHeading(pericope, parent);
                              }};
    };
    views.plateBlock = [](const InlinePlatesRequest &request) {
        return ProseBreakView{
            .measure = [plates = request.plates](double width) { return InlinePlateBlock::heightFor(plates, int(width)); },
            .create = [request](QWidget *parent) -> QWidget * {
                InlinePlateBlock::Actions actions{.hide = request.hide, .closed = request.closed};
                // The action stays empty when the request has none, so the block receives no
                // callback that would lead nowhere. Otherwise the target is unpacked into the four
                // arguments the request expects.
                if (request.openPassage)
                    actions.openPassage = [open = request.openPassage](const PlatePassageTarget &target) {
                        open(target.bookId, target.chapter, target.verse, target.flash);
                    };
                return new InlinePlateBlock(request.plates, request.open, request.durationMs, actions, parent);
            }};
    };
    return views;
}

BibleScreenSources makeDefaultBibleScreenSources()
{
    BibleScreenSources sources;
    sources.plates = PlateIndex::shared();
    sources.chronology = std::make_shared<ChronologyReaderLookup>();
    sources.breakViews = programBreakViews();
    return sources;
}

} // namespace

BibleScreenSources &defaultBibleScreenSources()
{
    static BibleScreenSources sources = makeDefaultBibleScreenSources();
    return sources;
}

BibleScreenSources readingThrough(BibleScreenSources sources, BibleJsonService &text)
{
    // Loaders that the given sources already have are kept. The two checks are independent: with
    // only the parallel loader set, continuous reading still gets the program's own loader for
    // this text.
    if (!sources.parallelChapters.chapter)
        sources.parallelChapters = programParallelChapterLoaders(text);
    if (!sources.continuousChapter)
        sources.continuousChapter = programParallelChapterLoaders(text).chapter;
    return sources;
}

} // namespace lectorio
