/*
 * Watches one pixel of a flat-coloured box, which tells how much of the old picture still lies
 * over the new content. The first test moves a 180 ms fade along with a ManualAnimationClock. The
 * second checks that the change still runs, with no picture made, when the widget is not shown or
 * animations are disabled. That last setting lives in a shared MotionPreference instance, so
 * cleanup() puts it back; a failed check leaves its test early, and a reset written there would be
 * skipped.
 */
#include "platform/motion_preference.h"
#include "shared/widgets/effects/fading_picture.h"
#include "support/manual_animation_clock.h"
#include "support/test_registry.h"

#include <QPainter>
#include <QPointer>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A box painted in one colour, changed by the test.
class ColourBox final : public QWidget {
public:
    QColor colour = Qt::red;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour); }
};

} // namespace

class FadingPictureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void theOldPictureFadesOverTheNewContent()
    {
        ManualAnimationClock clock;
        ColourBox box;
        box.resize(80, 40);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // QPointer turns null when the picture is deleted, which the end of the test waits for.
        // The change has already run when crossFade returns.
        QPointer<FadingPicture> picture =
            FadingPicture::crossFade(&box, 180ms, [&box] { box.colour = Qt::blue; });
        QVERIFY(picture);
        QCOMPARE(box.colour, QColor(Qt::blue));
        QCOMPARE(picture->geometry(), box.rect());
        QVERIFY(picture->testAttribute(Qt::WA_TransparentForMouseEvents));
        // At first the old red shows whole; half-way both mix; then the picture goes.
        QCOMPARE(box.grab().toImage().pixelColor(40, 20), QColor(Qt::red));
        clock.advance(90ms);
        const QColor mixed = box.grab().toImage().pixelColor(40, 20);
        // An even mix gives about 127 in both channels; over 60 in both accepts any opacity from
        // about 0.24 to 0.76.
        QVERIFY(mixed.red() > 60 && mixed.blue() > 60);
        // 90 + 120 = 210 ms, past the end of the run.
        clock.advance(120ms);
        QTRY_VERIFY(!picture);
        QCOMPARE(box.grab().toImage().pixelColor(40, 20), QColor(Qt::blue));
    }

    void reducedMotionOrAHiddenWidgetOnlyChanges()
    {
        ColourBox hidden;
        bool changed = false;
        QVERIFY(!FadingPicture::crossFade(&hidden, 180ms, [&changed] { changed = true; }));
        QVERIFY(changed);
        ColourBox shown;
        shown.resize(20, 20);
        shown.show();
        MotionPreference::instance().setAnimationsDisabled(true);
        changed = false;
        QVERIFY(!FadingPicture::crossFade(&shown, 180ms, [&changed] { changed = true; }));
        QVERIFY(changed);
        QVERIFY(!shown.findChild<FadingPicture *>());
    }
};

LECTORIO_TEST(FadingPictureTest)
#include "fading_picture_test.moc"
