/*
 * Checks how the motion setting and the preference store work together. Motion is on until a
 * stored false or a call to setMotionEnabled says otherwise, load takes the stored value at most
 * once, and changed is emitted only when the value really changes.
 */
#include "features/living_scene/application/living_scene_settings.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class LivingSceneSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingPreferenceMeansMotion()
    {
        TempPreferences preferences;
        LivingSceneSettings settings(&preferences.store());
        QSignalSpy changed(&settings, &LivingSceneSettings::changed);
        settings.load();
        QVERIFY(settings.loaded());
        QVERIFY(settings.motionEnabled());
        QCOMPARE(changed.size(), 0);
    }

    // The second load finds true in the store but keeps the false already read.
    void storedFalseIsReadOnce()
    {
        TempPreferences preferences;
        preferences.store().setBool(LivingSceneSettings::kMotionKey, false);
        LivingSceneSettings settings(&preferences.store());
        QSignalSpy changed(&settings, &LivingSceneSettings::changed);
        settings.load();
        QVERIFY(!settings.motionEnabled());
        QCOMPARE(changed.size(), 1);
        preferences.store().setBool(LivingSceneSettings::kMotionKey, true);
        settings.load();
        QVERIFY(!settings.motionEnabled());
    }

    void aChoiceIsNeverOverwrittenByALaterLoad()
    {
        TempPreferences preferences;
        preferences.store().setBool(LivingSceneSettings::kMotionKey, true);
        {
            // A choice made before any load outranks the stored true. The block ends this settings
            // object before the store is reopened, and the fresh object then reads the saved
            // false.
            LivingSceneSettings settings(&preferences.store());
            QSignalSpy changed(&settings, &LivingSceneSettings::changed);
            settings.setMotionEnabled(false);
            QCOMPARE(changed.size(), 1);
            settings.load();
            QVERIFY(!settings.motionEnabled());
            settings.setMotionEnabled(false);
            QCOMPARE(changed.size(), 1);
        }
        preferences.reopen();
        LivingSceneSettings restarted(&preferences.store());
        restarted.load();
        QVERIFY(!restarted.motionEnabled());
    }

    void anUnreadablePreferenceChangesNothing()
    {
        TempPreferences preferences;
        preferences.store().setString(LivingSceneSettings::kMotionKey, QStringLiteral("off"));
        LivingSceneSettings settings(&preferences.store());
        // This must come before load, and Qt Test fails the test if the announced warning does not
        // arrive. The stored string is no bool, so the default stays, yet the setting counts as
        // loaded.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[living-scene\\] motion setting")));
        settings.load();
        QVERIFY(settings.motionEnabled());
        QVERIFY(settings.loaded());
    }
};

LECTORIO_TEST(LivingSceneSettingsTest)
#include "living_scene_settings_test.moc"
