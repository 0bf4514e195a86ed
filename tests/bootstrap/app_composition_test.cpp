#include "bootstrap/app_composition.h"
#include "bootstrap/boot_stores.h"
#include "features/journal/application/journal_store.h"
#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/review/application/review_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/shell/shell_panels.h"
#include "support/queued_work.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The message of the logic error `read` throws, or empty when it throws none.
template <typename Read> QString logicErrorOf(Read read)
{
    try {
        read();
    } catch (const std::logic_error &error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

} // namespace

class AppCompositionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsGiveOneStoreInitialisedOnce()
    {
        TempPreferences prefs;
        // Slot 2's default tab, stored for slot 1: only a load puts it there.
        const int stored = TabConfigStore(prefs.store()).tabForSlot(2);
        prefs.store().setInt(TabConfigStore::slotKey(1), stored);
        AppServices services;
        composeAppServices(services);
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
        stores->journal = std::make_unique<JournalStore>();
        std::unique_ptr<AppServices> services = composedAppServices(stores);
        QCOMPARE(&services->bibleStudyStore(), stores->study.get());
        QCOMPARE(&services->featureStore<JournalStore>(), stores->journal.get());
        // Not supplied by this boot: made on first read with its load started, then kept.
        WidgetPreferencesStore &widget = services->widgetPreferencesStore();
        QCOMPARE(&services->widgetPreferencesStore(), &widget);
        QTRY_VERIFY(widget.isLoaded());
        QCOMPARE(&services->drawerAnimationStore(), &DrawerAnimationStore::instance());
        // The container keeps the boot's set alive after the boot lets go of it.
        JournalStore *journal = stores->journal.get();
        stores.reset();
        QCOMPARE(&services->featureStore<JournalStore>(), journal);
    }

    void featureStoresAreMadeOncePerContainer()
    {
        TempPreferences prefs;
        std::unique_ptr<AppServices> first = composedAppServices();
        std::unique_ptr<AppServices> second = composedAppServices();
        BibleAudioCursorController &cursor = first->featureStore<BibleAudioCursorController>();
        QCOMPARE(&first->featureStore<BibleAudioCursorController>(), &cursor);
        QVERIFY(&second->featureStore<BibleAudioCursorController>() != &cursor);
        // A store the process owns is the same in every container.
        QCOMPARE(&first->featureStore<ReviewStore>(), &ReviewStore::instance());
        QCOMPARE(&second->featureStore<ReviewStore>(), &ReviewStore::instance());
        // The shell's panels come from the composition root's factory.
        QVERIFY(first->shellPanels().desktopBibleDrawer);
        QVERIFY(first->shellPanels().audioToaster);
    }

    void misuseIsAProgrammingErrorNamingTheType()
    {
        AppServices bare;
        QVERIFY(logicErrorOf([&] {
                    bare.featureStore<JournalStore>();
                }).contains(QStringLiteral("lectorio::JournalStore")));
        QVERIFY(logicErrorOf([&] { bare.shellPanels(); }).contains(QStringLiteral("lectorio::ShellPanels")));

        TempPreferences prefs;
        AppServices composed;
        composeAppServices(composed);
        composed.featureStore<BibleAudioCursorController>();
        const QString late = logicErrorOf([&] {
            composed.registerFeatureStore<BibleAudioCursorController>([](AppServices &app) {
                return std::make_shared<BibleAudioCursorController>(app.hymnAudioPlaybackStore());
            });
        });
        QVERIFY2(late.contains(QStringLiteral("lectorio::BibleAudioCursorController")), qPrintable(late));
    }
};

LECTORIO_TEST(AppCompositionTest)
#include "app_composition_test.moc"
