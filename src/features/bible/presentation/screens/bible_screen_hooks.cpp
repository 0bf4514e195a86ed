/*
 * Keeps one process-wide set of reader hooks, built on the first call and returned by reference.
 */
#include "features/bible/presentation/screens/bible_screen_hooks.h"

namespace lectorio {

BibleScreenHooks &defaultBibleScreenHooks()
{
    static BibleScreenHooks hooks;
    return hooks;
}

} // namespace lectorio
