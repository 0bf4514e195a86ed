// A Lottie picture plays on the app's animation clock, holds its first frame
// while animations are off, and is absent when no player can draw it.

#include "platform/lottie_player.h"
#include "platform/motion_preference.h"
#include "shared/widgets/images/lottie_picture.h"
#include "support/manual_animation_clock.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kPlaceholder = QStringLiteral("assets/animations/easter_cross.lottie.json");

// Starts from a fresh transparent image on each call, so two results differ only by what the
// picture drew.
QImage painted(LottiePicture &picture)
{
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.paint(painter, QRectF(0, 0, 96, 96));
    return image;
}

} // namespace

class LottiePictureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test, failed ones included. The player set by the last test is a local of
    // that test, so the shared pointer to it has to be cleared before another picture asks for a
    // player.
    void cleanup()
    {
        MotionPreference::instance().setAnimationsDisabled(false);
        LottiePlayer::setInstance(nullptr);
    }

    void itRepeatsOnTheAnimationClock()
    {
        // Made before the picture, so that the picture's animation runs on it, and destroyed after
        // the picture.
        ManualAnimationClock clock;
        QObject owner;
        LottiePicture picture(kPlaceholder, &owner);
        QVERIFY(picture.isLoaded());
        QVERIFY(picture.progress()->isRepeating());
        QSignalSpy frames(&picture, &LottiePicture::frameChanged);
        QCOMPARE(picture.frame(), 0);
        const QImage first = painted(picture);

        // 90 frames at 30 a second: half way after 1.5 s, again from the start after 3 s.
        clock.advance(1500ms);
        // One frame of slack allows for rounding at the half-way point.
        QVERIFY(qAbs(picture.frame() - 45) <= 1);
        QVERIFY(!frames.isEmpty());
        QVERIFY(painted(picture) != first);
        // 3100 ms in all is 100 ms into the second round, about frame 3. Without repeating, the
        // frame would stand near the end.
        clock.advance(1600ms);
        QVERIFY(picture.frame() < 10);
    }

    void reducedMotionHoldsTheFirstFrame()
    {
        ManualAnimationClock clock;
        QObject owner;
        LottiePicture picture(kPlaceholder, &owner);
        QVERIFY(picture.isLoaded());
        const QImage first = painted(picture);
        clock.advance(1000ms);
        // Playback must have left frame 0 first, or the return to it below would prove nothing.
        QVERIFY(picture.frame() > 0);

        // The spy starts only now, so the single signal it counts is the jump back to the first
        // frame.
        QSignalSpy frames(&picture, &LottiePicture::frameChanged);
        MotionPreference::instance().setAnimationsDisabled(true);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(picture.frame(), 0);
        QCOMPARE(painted(picture), first);
        clock.advance(1000ms);
        QCOMPARE(picture.frame(), 0);
        QVERIFY(!picture.progress()->isRepeating());

        // A picture made while animations are off starts still.
        LottiePicture still(kPlaceholder, &owner);
        QVERIFY(!still.progress()->isRepeating());
        QCOMPARE(painted(still), first);
    }

    void withoutAPlayerNothingIsLoadedOrDrawn()
    {
        // Declared before the picture, so the player outlives it.
        UnavailableLottiePlayer unavailable;
        LottiePlayer::setInstance(&unavailable);
        QObject owner;
        LottiePicture picture(kPlaceholder, &owner);
        QVERIFY(!picture.isLoaded());
        // Without a player there is no controller, so progress() is null and has to be checked
        // before use; frame() and paint() can still be called.
        QVERIFY(!picture.progress());
        QCOMPARE(picture.frame(), 0);
        QImage blank(96, 96, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        QCOMPARE(painted(picture), blank);
    }
};

LECTORIO_TEST(LottiePictureTest)

#include "lottie_picture_test.moc"
