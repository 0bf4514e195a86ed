#include "features/bible/presentation/screens/bible_screen_sources.h"

#include "features/chronology/application/chronology_reader_lookup.h"
#include "features/chronology/presentation/widgets/era_gateway_card.h"
#include "features/chronology/presentation/widgets/pericope_heading.h"

namespace lectorio {

namespace {

ProseBreakViews chronologyBreakViews()
{
    ProseBreakViews views;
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
    return views;
}

BibleScreenSources makeDefaultBibleScreenSources()
{
    BibleScreenSources sources;
    sources.chronology = std::make_shared<ChronologyReaderLookup>();
    sources.breakViews = chronologyBreakViews();
    return sources;
}

} // namespace

BibleScreenSources &defaultBibleScreenSources()
{
    static BibleScreenSources sources = makeDefaultBibleScreenSources();
    return sources;
}

} // namespace lectorio
