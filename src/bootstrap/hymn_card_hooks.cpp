/*
 * Fills one struct with four callbacks and registers it in a single call, so that code outside the
 * hymns feature can pick, show and play hymns through it.
 */
#include "bootstrap/hymn_card_hooks.h"

#include "features/hymns/presentation/screens/hymn_picker_screen.h"
#include "features/hymns/presentation/widgets/hymn_card_pieces.h"
#include "features/hymns/presentation/widgets/hymn_play_or_toggle.h"
#include "features/hymns/presentation/widgets/tab/hymn_list_card.h"
#include "shared/widgets/cards/hymn_card_hooks.h"

namespace lectorio {

void attachHymnCardHooks()
{
    // The two widget callbacks build a new widget on each call and give it no parent, so the
    // receiver has to place or delete it.
    setHymnCardHooks(
        {.pickHymn = &pickHymnFromLibrary,
         .listCard = [](const Hymn &hymn, const QStringList &traditions, const QStringList &topicIds,
                        const HymnCardServices &services) -> QWidget * {
             return new HymnListCard(hymn, traditions, topicIds, services);
         },
         .leadingThumb = [](const std::optional<QString> &author, const QStringList &traditions,
                            double size) -> QWidget * { return new HymnLeadingThumb(author, traditions, size); },
         .play = &playOrToggleHymn});
}

} // namespace lectorio
