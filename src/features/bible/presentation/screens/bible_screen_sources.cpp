#include "features/bible/presentation/screens/bible_screen_sources.h"

namespace lectorio {

BibleScreenSources &defaultBibleScreenSources()
{
    static BibleScreenSources sources;
    return sources;
}

} // namespace lectorio
