#include "bootstrap/bible_text_handover.h"

#include "features/synthesis/application/devotional_synthesis_loader.h"
#include "services/daily/daily_content_service.h"
#include "services/lexicon/index/lexicon_finder_service.h"

namespace lectorio {

void handBibleTextToProcessServices(BibleJsonService &text)
{
    DevotionalSynthesisLoader::instance().readTextFrom(text);
    LexiconFinderService::instance().readTextFrom(text);
    DailyContentService::instance().readTextFrom(text);
}

} // namespace lectorio
