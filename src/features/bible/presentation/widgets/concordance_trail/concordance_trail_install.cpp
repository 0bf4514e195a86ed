/*
 * Connects the reader's hooks to the concordance trail held in the app's feature store. The hooks
 * query or clear that one store, and the panel and bar they build share it, so both surfaces show
 * the same stops.
 */
#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_install.h"

#include "features/lexicon_text/application/concordance_trail_store.h"
#include "services/bible/reader/translation_store.h"
#include "features/bible/presentation/screens/bible_screen_hooks.h"
#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_surfaces.h"
#include "shared/app/app_services.h"

namespace lectorio {

void installConcordanceTrail(BibleScreenHooks &hooks, Router &router, AppServices &services)
{
    // Every hook keeps references to these objects or to the router, so they have to outlive the
    // hooks and the widgets built through them.
    ConcordanceTrailStore &store = services.featureStore<ConcordanceTrailStore>();
    TranslationStore &translations = services.translationStore();
    BibleJsonService &text = services.bibleText();
    hooks.concordanceTrailActive = [&store] { return store.isActive(); };
    hooks.closeConcordanceTrail = [&store] { store.clear(); };
    // The translation id is read when the hook runs, not at installation, so a panel built after a
    // change of translation gets the new one.
    hooks.buildConcordanceTrailPanel = [&store, &text, &router, &translations](QWidget *parent) {
        return buildConcordanceTrailPanel(store, text, router, translations.translationId(), parent);
    };
    hooks.buildConcordanceTrailBar = [&store, &text, &router,
                                      &translations](QWidget *parent, std::function<bool()> docked,
                                                     std::function<void()> changed) -> QWidget * {
        return new ConcordanceTrailBar(store, text, router, translations.translationId(),
                                       {.docked = std::move(docked), .changed = std::move(changed)}, parent);
    };
}

} // namespace lectorio
