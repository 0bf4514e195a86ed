// The Lottie player over rlottie: the built-in placeholder plays, and files
// that are not animations are refused with a reason.

#include "platform/lottie_player.h"
#include "support/test_registry.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;

namespace {

const QString kPlaceholder = QStringLiteral("assets/animations/easter_cross.lottie.json");

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 40 ? 1 : 0;
    return count;
}

QImage frameOf(LottieAnimation &animation, int frame, QSize size = {96, 96})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    animation.render(frame, image);
    return image;
}

} // namespace

class LottiePlayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePlaceholderMovesBetweenItsFirstAndMiddleFrames()
    {
        LottiePlayer &player = LottiePlayer::instance();
        QVERIFY(player.isAvailable());
        LottieLoad load = player.load(kPlaceholder);
        QVERIFY2(load.animation, qPrintable(load.error));
        LottieAnimation &animation = *load.animation;
        QCOMPARE(animation.size(), QSize(96, 96));
        QVERIFY(animation.frameCount() > 2);
        QVERIFY(animation.frameRate() > 0);

        const QImage first = frameOf(animation, 0);
        const QImage middle = frameOf(animation, animation.frameCount() / 2);
        QVERIFY(opaquePixels(first) > 500);
        QVERIFY(first != middle);
        // Half way the glow behind the cross has grown and brightened.
        QVERIFY(opaquePixels(middle) > opaquePixels(first) + 300);
        // Frames past the end hold the last one rather than drawing garbage.
        QCOMPARE(frameOf(animation, animation.frameCount() + 40), frameOf(animation, animation.frameCount() - 1));
    }

    void filesThatAreNoAnimationAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not json") << QByteArrayLiteral("a cross, drawn");
        QTest::newRow("json without layers") << QByteArrayLiteral("{\"v\":\"5.7.4\"}");
    }
    void filesThatAreNoAnimationAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.json"));
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const LottieLoad load = LottiePlayer::instance().load(path);
        QVERIFY(!load.animation);
        QVERIFY(load.error.contains(path));
    }

    void aBuildWithoutTheRendererSaysSo()
    {
        UnavailableLottiePlayer unavailable;
        QVERIFY(!unavailable.isAvailable());
        const LottieLoad load = unavailable.load(kPlaceholder);
        QVERIFY(!load.animation);
        QVERIFY(!load.error.isEmpty());
    }
};

LECTORIO_TEST(LottiePlayerTest)

#include "lottie_player_test.moc"
