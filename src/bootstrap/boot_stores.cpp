#include "bootstrap/boot_stores.h"

#include "features/bible/application/bible_location_store.h"
#include "features/bible/application/lexicon_preferences_store.h"
#include "features/bible/application/translation_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/journal/application/journal_store.h"
#include "features/newsletter/application/newsletter_subscription_store.h"
#include "features/onboarding/application/onboarding_store.h"
#include "features/settings/application/reading_preferences_store.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "features/settings/application/widget_preferences_store.h"
#include "features/study/application/bible_study_store.h"
#include "features/study/application/personal_hymn_refs_store.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "shared/state/asset_pack_store.h"
#include "shared/state/auth_store.h"
#include "shared/state/drawer_store.h"

namespace lectorio {

BootStores::BootStores() = default;
BootStores::~BootStores() = default;

} // namespace lectorio
