/*
 * Checks how desktop settings are turned into one animations-disabled flag, and how durations and
 * repeating animations follow it. The decision is tested as a plain function of two optional
 * settings, while the other tests switch the process-wide MotionPreference and watch its signal,
 * motionDuration and a running controller.
 */
#include "platform/motion_preference.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<double>)

class MotionPreferenceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and data row, even a failed one, so a flag left set can't leak
    // into the next.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void desktopSettings_data()
    {
        QTest::addColumn<std::optional<bool>>("gnome");
        QTest::addColumn<std::optional<double>>("kde");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("nothing known") << std::optional<bool>() << std::optional<double>() << false;
        QTest::newRow("gnome off") << std::optional<bool>(false) << std::optional<double>() << true;
        QTest::newRow("gnome on") << std::optional<bool>(true) << std::optional<double>() << false;
        // The KDE value acts as a factor on durations: 0 leaves no motion, while 2.0 is merely
        // slower and keeps animations on.
        QTest::newRow("kde speed 0") << std::optional<bool>() << std::optional<double>(0.0) << true;
        QTest::newRow("kde slow") << std::optional<bool>() << std::optional<double>(2.0) << false;
    }
    void desktopSettings()
    {
        QFETCH(std::optional<bool>, gnome);
        QFETCH(std::optional<double>, kde);
        QFETCH(bool, disabled);
        QCOMPARE(animationsDisabledFromDesktop(gnome, kde), disabled);
    }

    void flagSignalsOnlyChanges()
    {
        MotionPreference &flag = MotionPreference::instance();
        QSignalSpy changes(&flag, &MotionPreference::animationsDisabledChanged);
        flag.setAnimationsDisabled(true);
        // Sets the value it already has, so the count stays at 1.
        flag.setAnimationsDisabled(true);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(motionDuration(300ms), 0ms);
        flag.setAnimationsDisabled(false);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(motionDuration(300ms), 300ms);
    }

    void repeatsFollowTheFlag()
    {
        AnimationController spin(1000ms, nullptr);
        bool wanted = true;
        // `wanted` is captured by reference. Flag changes reach the controller by themselves, but
        // a change of `wanted` counts only once sync() is called.
        const auto sync = repeatWhileAnimating(spin, [&wanted] { return wanted; });
        QVERIFY(spin.isRepeating());
        MotionPreference::instance().setAnimationsDisabled(true);
        QVERIFY(!spin.isAnimating());
        MotionPreference::instance().setAnimationsDisabled(false);
        QVERIFY(spin.isRepeating());
        wanted = false;
        sync();
        QVERIFY(!spin.isAnimating());
    }
};

LECTORIO_TEST(MotionPreferenceTest)
#include "motion_preference_test.moc"
