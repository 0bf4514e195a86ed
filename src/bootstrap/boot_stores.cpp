/*
 * Defines the constructor and destructor of the store set where every store type is complete. A
 * unique_ptr needs the full type to delete its object, and the header just declares the stores, so
 * both definitions have to stay here. A new store in the set needs its include in this place too.
 */
#include "bootstrap/boot_stores.h"

#include "features/reader_core/application/bible_location_store.h"
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "services/bible/reader/translation_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/journal/application/journal_store.h"
#include "features/newsletter/application/newsletter_subscription_store.h"
#include "services/onboarding/onboarding_store.h"
#include "services/settings/reading_preferences_store.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "shared/state/asset_pack_store.h"
#include "shared/state/auth_store.h"
#include "shared/state/drawer_store.h"

namespace lectorio {

BootStores::BootStores() = default;
BootStores::~BootStores() = default;

} // namespace lectorio
