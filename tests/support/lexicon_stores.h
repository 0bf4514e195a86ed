/*
 * Keeps one set of stores for a test and hands out their addresses as the sources of lexicon
 * providers. Ownership stays with the struct, so it has to outlive, unmoved, everything built from
 * sources().
 */
#pragma once

// The stores lexicon providers read, over temporary preferences.

#include "features/lexeme_analysis/application/lexicon_concordance_window.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "services/bible/reader/translation_store.h"
#include "services/recents/recent_lexemes_store.h"
#include "services/session/user_keys.h"
#include "shared/state/asset_pack_generation.h"
#include "support/temp_preferences.h"

namespace lectorio::test {

struct LexiconStores {
    LexiconStores() : recents(UserKeys::session()) {}

    // Fills the sources with raw pointers to the members below; two calls give the same stores, so
    // providers made from either share their state.
    [[nodiscard]] LexiconProviders::Sources sources()
    {
        return {.translations = &translations,
                .preferences = &sourceOrder,
                .generation = &generation,
                .recents = &recents,
                .viewStatePreferences = &preferences.store(),
                .window = &window};
    }

    // Declared first, so it is constructed before the stores below and destroyed after them.
    TempPreferences preferences;
    TranslationStore translations;
    LexiconPreferencesStore sourceOrder;
    AssetPackGeneration generation;
    RecentLexemesStore recents;
    LexiconConcordanceWindow window;
};

} // namespace lectorio::test
