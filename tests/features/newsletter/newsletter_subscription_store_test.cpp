/*
 * Checks by address which newsletter store composedAppServices hands out: the one already in the
 * BootStores it was given, or one it makes itself and returns again on later reads.
 */
#include "bootstrap/app_composition.h"
#include "bootstrap/boot_stores.h"
#include "features/newsletter/application/newsletter_subscription_store.h"
#include "shared/app/app_services.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// The newsletter store holds no state: the app hands out the one the boot made,
// or makes one on first read and keeps it.
class NewsletterSubscriptionStoreTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theAppHandsOutOneStore()
    {
        TempPreferences prefs;
        auto stores = std::make_shared<BootStores>();
        stores->newsletter = std::make_unique<NewsletterSubscriptionStore>();
        // Kept only for comparing addresses; it owns nothing.
        NewsletterSubscriptionStore *booted = stores->newsletter.get();
        std::unique_ptr<AppServices> services = composedAppServices(stores);
        QCOMPARE(&services->featureStore<NewsletterSubscriptionStore>(), booted);

        std::unique_ptr<AppServices> bare = composedAppServices();
        NewsletterSubscriptionStore &made = bare->featureStore<NewsletterSubscriptionStore>();
        QCOMPARE(&bare->featureStore<NewsletterSubscriptionStore>(), &made);
        // Both service objects and the boot stores are still in scope here, so the second store
        // cannot have reused a freed address.
        QVERIFY(&made != booted);
    }
};

LECTORIO_TEST(NewsletterSubscriptionStoreTest)
#include "newsletter_subscription_store_test.moc"
