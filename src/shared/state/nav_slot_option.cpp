/*
 * Builds the fixed list of choices for a navigation slot, each tying a tab index to a label, an
 * icon name and sometimes an SVG asset with its scale.
 */
#include "shared/state/nav_slot_option.h"

namespace lectorio {

NavSlotOption navSlotOption(int tabIndex, const char *label, const char *icon, const char *svgAsset, double svgScale)
{
    NavSlotOption result;
    result.tabIndex = tabIndex;
    result.label = QString::fromLatin1(label);
    result.icon = QString::fromLatin1(icon);
    // Without an asset the field keeps its default, leaving the icon name as the only picture
    // given.
    if (svgAsset)
        result.svgAsset = QString::fromLatin1(svgAsset);
    result.svgScale = svgScale;
    return result;
}

namespace {

NavSlotOption option(int tabIndex, const char *label, const char *icon, const char *svgAsset = nullptr, double svgScale = 1.0)
{
    return navSlotOption(tabIndex, label, icon, svgAsset, svgScale);
}

// The numbers must agree with the root table of the location memory: 7 there is "/devotional",
// shown here as "Today". List order is separate from tab order.
QList<NavSlotOption> buildOptions()
{
    return {
        option(7, "Today", "local_fire_department_outlined"),
        option(8, "Analyze", "bar_chart_rounded", "assets/icons/knowledge-graph.svg"),
        option(3, "Letters", "mail_outlined", "assets/icons/letter.svg"),
        option(5, "Topics", "sell_outlined"),
        option(1, "Hymns", "music_note_outlined"),
        option(6, "Creeds", "shield_outlined", "assets/icons/creed_shield_cross.svg"),
        option(0, "Studies", "account_tree_outlined", "assets/icons/notes_3.svg"),
        option(9, "Journal", "edit_note_outlined"),
        option(10, "Lexicon", "translate_outlined", "assets/icons/alephalphasans.svg", 0.88),
        option(12, "Paths", "route_outlined"),
    };
}

} // namespace

const QList<NavSlotOption> &navSlotOptions()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<NavSlotOption> options = buildOptions();
    return options;
}

} // namespace lectorio
