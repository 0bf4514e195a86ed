/*
 * Keeps one set of hooks for the whole program, empty until set; setting replaces all of them
 * together.
 */
#include "shared/widgets/cards/hymn_card_hooks.h"

namespace lectorio {

namespace {

HymnCardHooks &programHooks()
{
    static HymnCardHooks hooks;
    return hooks;
}

} // namespace

void setHymnCardHooks(HymnCardHooks hooks)
{
    programHooks() = std::move(hooks);
}

const HymnCardHooks &hymnCardHooks()
{
    return programHooks();
}

} // namespace lectorio
