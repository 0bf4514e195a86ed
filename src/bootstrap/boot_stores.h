/*
 * Holds one boot run's stores as their owner, so that they live and die together. The types are
 * just declared here, which keeps users of the set from pulling in every store's header.
 */
#pragma once

#include <memory>

namespace lectorio {

class AssetPackStore;
class AuthStore;
class BibleLocationStore;
class BibleStudyStore;
class ConfessionReaderStore;
class DrawerStore;
class HymnPreferencesStore;
class JournalStore;
class LexiconPreferencesStore;
class NewsletterSubscriptionStore;
class OnboardingStore;
class PersonalHymnRefsStore;
class PersonalLetterRefsStore;
class ReadingPreferencesStore;
class ReminderPreferencesStore;
class TopicScanResultsStore;
class TranslationStore;
class WidgetPreferencesStore;

// The stores one boot run created; the application's screens get exactly
// these instances. A retried boot makes a new set.
struct BootStores {
    // Declared here and defined where the store types are complete; a default in this place would
    // not compile for code that sees just the declarations above.
    BootStores();
    ~BootStores();
    // Copying is ruled out because each store has a single owner; the set is passed around by
    // shared pointer instead.
    BootStores(const BootStores &) = delete;
    BootStores &operator=(const BootStores &) = delete;

    // Members are destroyed in reverse order, so the onboarding and auth stores go last. Keep that
    // in mind when moving a line.
    std::unique_ptr<OnboardingStore> onboarding;
    std::unique_ptr<AuthStore> auth;
    std::unique_ptr<BibleStudyStore> study;
    std::unique_ptr<BibleLocationStore> location;
    std::unique_ptr<AssetPackStore> assetPacks;
    std::unique_ptr<TranslationStore> translation;
    std::unique_ptr<ConfessionReaderStore> confessionReader;
    std::unique_ptr<LexiconPreferencesStore> lexiconPreferences;
    std::unique_ptr<ReadingPreferencesStore> readingPreferences;
    std::unique_ptr<HymnPreferencesStore> hymnPreferences;
    std::unique_ptr<WidgetPreferencesStore> widgetPreferences;
    std::unique_ptr<ReminderPreferencesStore> reminderPreferences;
    std::unique_ptr<NewsletterSubscriptionStore> newsletter;
    std::unique_ptr<PersonalLetterRefsStore> personalLetterRefs;
    std::unique_ptr<PersonalHymnRefsStore> personalHymnRefs;
    std::unique_ptr<TopicScanResultsStore> topicScanResults;
    std::unique_ptr<JournalStore> journal;
    std::unique_ptr<DrawerStore> drawer;
};

} // namespace lectorio
