/*
 * Checks that a day's plan is rebuilt when something it depends on changes, and is left alone
 * otherwise. Real stores are wired into the providers, and each plan lives in a memo cell that
 * counts its evaluations and signals when a new value settles. The tests build a plan once, change
 * a store and then compare both the new route and the count.
 */
#include "devotional_store_fixture.h"
#include "services/bible/reader/translation_store.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/settings/widget_preferences_store.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Takes the place of the warm-up and finishes at once, so no plan in these tests waits for
// preloading.
QCoro::Task<> providersSkipWarmUp(bool)
{
    co_return;
}

// The stores a walk reads, over the fixture's preferences.
struct ProvidersRig {
    ProvidersRig()
        : profile(fixture.keys(), fixture.clock()), plan(fixture.keys(), fixture.clock()),
          providers({.translations = &translations,
                     .widgetPreferences = &widgetPreferences,
                     .profile = &profile,
                     .plan = &plan,
                     .warmUp = providersSkipWarmUp})
    {
        // Both stores are loaded before a plan is requested, so loading them cannot cause an extra
        // rebuild that would upset the counts.
        runToEnd(profile.initialize());
        runToEnd(plan.initialize());
    }

    QList<DevotionalStep> today(int level = 1) { return runToEnd(providers.plan(fixture.today(), level).get()); }
    // The value the plan of today's level 1 settles on after the change.
    template <typename Change> QList<DevotionalStep> rebuiltAfter(Change change)
    {
        MemoCell<QList<DevotionalStep>> &cell = providers.plan(fixture.today(), 1);
        // The spy has to exist before the change is made, or a value that settles during the
        // change would be missed. If nothing settles within 20 seconds the result is an empty
        // list, which is why callers check for that before taking the first step.
        QSignalSpy settled(&cell, &MemoCellSignals::changed);
        change();
        if (settled.isEmpty() && !settled.wait(20000))
            return {};
        return *cell.value();
    }

    // The order of these members matters. The fixture comes first because the profile and plan
    // stores take their keys and clock from it, and the providers come last so that they are
    // destroyed while the stores they point to still exist.
    DevotionalStoreFixture fixture;
    TranslationStore translations;
    WidgetPreferencesStore widgetPreferences;
    DevotionalProfileStore profile;
    DevotionalReadingPlanStore plan;
    DevotionalProviders providers;
};

} // namespace

class DevotionalProvidersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A walk needs a text with the whole canon, so a partial or unknown translation falls back to
    // "kjv". Upper-case ids are lowered, as with "BSB".
    void theWalksTranslation_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("walk");
        QTest::newRow("whole canon") << "web" << "web";
        QTest::newRow("New Testament only") << "sblgnt" << "kjv";
        QTest::newRow("unknown") << "zzz" << "kjv";
        QTest::newRow("upper case") << "BSB" << "bsb";
    }
    void theWalksTranslation()
    {
        QFETCH(QString, reader);
        QFETCH(QString, walk);
        QCOMPARE(devotionalTranslationIdFor(reader), walk);
    }

    void aNewReaderTranslationRebuildsThePlan()
    {
        ProvidersRig rig;
        QVERIFY(rig.today().first().route.endsWith(QLatin1String("translation=kjv")));
        const QList<DevotionalStep> rebuilt =
            rig.rebuiltAfter([&] { runToEnd(rig.translations.setTranslationId(QStringLiteral("web"))); });
        QVERIFY(!rebuilt.isEmpty());
        QCOMPARE(rebuilt.first().route, QStringLiteral("/bible?book=john&chapter=3&translation=web"));
        QCOMPARE(runToEnd(rig.providers.translationId().get()), QStringLiteral("web"));

        // A text that lacks books keeps the walk in the KJV: no rebuild.
        const int builds = rig.providers.plan(rig.fixture.today(), 1).evaluations();
        const QList<DevotionalStep> partial =
            rig.rebuiltAfter([&] { runToEnd(rig.translations.setTranslationId(QStringLiteral("sblgnt"))); });
        QVERIFY(!partial.isEmpty());
        QCOMPARE(partial.first().route, QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        runToEnd(rig.translations.setTranslationId(QStringLiteral("wlc")));
        // Pending events are delivered first, so that a rebuild set off by the last change would
        // have a chance to show in the count.
        QCoreApplication::processEvents();
        // The one extra build comes from leaving "web" for "sblgnt", which moves the walk back to
        // "kjv". Going on to "wlc" also resolves to "kjv", so the plan's input stays the same.
        QCOMPARE(rig.providers.plan(rig.fixture.today(), 1).evaluations(), builds + 1);
    }

    void startingABookRebuildsOnlyTheCanonicalPlan()
    {
        ProvidersRig rig;
        MemoCell<QList<DevotionalStep>> &cell = rig.providers.plan(rig.fixture.today(), 1);
        rig.today();
        // The profile is still in its default mode, where the active book plays no part in the
        // plan, so the count has to stay at 1.
        runToEnd(rig.plan.startBook(QStringLiteral("ruth")));
        QCoreApplication::processEvents();
        QCOMPARE(cell.evaluations(), 1);

        // Switching to canonical picks up the book started earlier, so the plan opens at Ruth 1.
        // From here on the active book is an input, and starting Jonah causes the third build.
        const QList<DevotionalStep> ruth = rig.rebuiltAfter([&] {
            runToEnd(rig.profile.update(
                [](const DevotionalProfile &p) { return p.withReadingMode(ScriptureReadingMode::canonical); }));
        });
        QVERIFY(!ruth.isEmpty());
        QCOMPARE(ruth.first().route, QStringLiteral("/bible?book=ruth&chapter=1&translation=kjv"));
        QCOMPARE(cell.evaluations(), 2);

        const QList<DevotionalStep> jonah =
            rig.rebuiltAfter([&] { runToEnd(rig.plan.startBook(QStringLiteral("jonah"))); });
        QVERIFY(!jonah.isEmpty());
        QCOMPARE(jonah.first().route, QStringLiteral("/bible?book=jonah&chapter=1&translation=kjv"));
        QCOMPARE(cell.evaluations(), 3);
        // A chapter read changes no active book: the plan stays.
        runToEnd(rig.plan.markChapterRead(QStringLiteral("jonah"), 1));
        QCoreApplication::processEvents();
        QCOMPARE(cell.evaluations(), 3);
    }
};

LECTORIO_TEST(DevotionalProvidersTest)
#include "devotional_providers_test.moc"
