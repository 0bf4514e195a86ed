#include "bootstrap/app_providers.h"
#include "bootstrap/boot_stores.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/tab_config_store.h"
#include "support/queued_work.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class AppProvidersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsGiveOneStoreInitialisedOnce()
    {
        TempPreferences prefs;
        // Slot 2's default tab, stored for slot 1: only a load puts it there.
        const int stored = TabConfigStore(prefs.store()).tabForSlot(2);
        prefs.store().setInt(TabConfigStore::slotKey(1), stored);
        AppServices services;
        TabConfigStore &first = services.tabConfigStore();
        // The first read ran its load, which reads the stored layout, before it returned.
        QCOMPARE(first.tabForSlot(1), stored);
        QSignalSpy changed(&first, &TabConfigStore::changed);
        TabConfigStore &second = services.tabConfigStore();
        QCOMPARE(&first, &second);
        // The second read loads nothing again: a load would have run within it.
        drainQueuedWork();
        QCOMPARE(changed.size(), 0);
    }

    void theBootsStoresAreHandedOutAsTheyAre()
    {
        TempPreferences prefs;
        auto stores = std::make_shared<BootStores>();
        stores->study = std::make_unique<BibleStudyStore>();
        AppServices services(stores);
        QCOMPARE(&services.bibleStudyStore(), stores->study.get());
        // Not supplied by this boot: made on first read with its load started, then kept.
        WidgetPreferencesStore &widget = services.widgetPreferencesStore();
        QCOMPARE(&services.widgetPreferencesStore(), &widget);
        QTRY_VERIFY(widget.isLoaded());
        QCOMPARE(&services.drawerAnimationStore(), &DrawerAnimationStore::instance());
    }
};

LECTORIO_TEST(AppProvidersTest)
#include "app_providers_test.moc"
