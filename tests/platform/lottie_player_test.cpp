// The Lottie player over rlottie: the built-in placeholder plays, and files
// that are not animations are refused with a reason.

#include "platform/lottie_player.h"
#include "support/test_registry.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;

namespace {

// Also given to the unavailable player below, so that its refusal can't be put down to a bad file.
const QString kPlaceholder = QStringLiteral("assets/animations/easter_cross.lottie.json");

// Counts pixels with alpha above 40 of 255, so the faintest edges of a glow or of antialiasing
// don't count.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 40 ? 1 : 0;
    return count;
}

// QImage leaves the pixels of a new image uninitialised, so comparing two results relies on
// render() setting every pixel.
QImage frameOf(LottieAnimation &animation, int frame, QSize size = {96, 96})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    animation.render(frame, image);
    return image;
}

// A square repeated `copies` times (a JSON number), in a group repeated `outer` times.
QByteArray repeatedSquares(const QByteArray &copies, int outer = 1, const QByteArray &canvas = "100", int frames = 60)
{
    // Moves each further copy 4 units right; the squares are 3 wide, so neighbours stay 1 unit
    // apart. The same object also closes the group as its own transform.
    const QByteArray transform = R"({"ty":"tr","p":{"a":0,"k":[4,0]},"a":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,100]},)"
                                 R"("r":{"a":0,"k":0},"so":{"a":0,"k":100},"eo":{"a":0,"k":100}})";
    const QByteArray square = R"({"ty":"rc","s":{"a":0,"k":[3,3]},"p":{"a":0,"k":[10,50]},"r":{"a":0,"k":0}},)"
                              R"({"ty":"fl","c":{"a":0,"k":[0.2,0.4,0.8,1]},"o":{"a":0,"k":100}})";
    // `count` is pasted in as the whole value of "c", so a caller can pass a fixed number or a
    // keyframed one.
    auto repeater = [&transform](const QByteArray &count) {
        return R"({"ty":"rp","c":)" + count + R"(,"o":{"a":0,"k":0},"m":1,"tr":)" + transform + "}";
    };
    const QByteArray group = R"({"ty":"gr","it":[)" + square + "," + repeater(copies) + "," + transform + "]}";
    // The second repeater stands after the group and repeats all of it, so the two counts
    // multiply: copies 10 and outer 3 ask for 30 squares.
    return R"({"v":"5.7.4","fr":30,"ip":0,"op":)" + QByteArray::number(frames) + R"(,"w":)" + canvas + R"(,"h":100,)"
           R"("layers":[{"ty":4,"ind":1,"ip":0,"op":)" + QByteArray::number(frames) +
           R"(,"st":0,"ks":{"o":{"a":0,"k":100},"p":{"a":0,"k":[0,0,0]},"a":{"a":0,"k":[0,0,0]},"s":{"a":0,"k":[100,100,100]},"r":{"a":0,"k":0}},)"
           R"("shapes":[)" + group + "," + repeater(QByteArray(R"({"a":0,"k":)") + QByteArray::number(outer) + "}") + "]}]}";
}

// A precomposition of one shape layer, placed `uses` times.
QByteArray precompositionUsed(int uses, bool selfReference = false)
{
    // With selfReference the asset "p" holds a layer that refers to "p" again, a cycle that would
    // never end if followed.
    const QByteArray inner = selfReference ? R"({"ty":0,"refId":"p","ip":0,"op":10,"st":0,"ks":{}})"
                                           : R"({"ty":4,"ip":0,"op":10,"st":0,"ks":{},"shapes":[]})";
    QByteArray layers;
    for (int i = 0; i < uses; ++i)
        layers += QByteArray(i ? "," : "") + R"({"ty":0,"refId":"p","ip":0,"op":10,"st":0,"ks":{},"w":10,"h":10})";
    return R"({"v":"5.7.4","fr":30,"ip":0,"op":10,"w":10,"h":10,"assets":[{"id":"p","layers":[)" + inner +
           R"(]}],"layers":[)" + layers + "]}";
}

// Gives an empty path when the file can't be opened or is written short. The file is closed as the
// function returns, so a caller that loads the path reads the complete bytes.
QString writtenFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("animation.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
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
        // A reference into `load`, which therefore has to stay in scope for all the frames drawn
        // below.
        LottieAnimation &animation = *load.animation;
        QCOMPARE(animation.size(), QSize(96, 96));
        // With at least 3 frames, frameCount() / 2 is neither the first frame nor the last.
        QVERIFY(animation.frameCount() > 2);
        QVERIFY(animation.frameRate() > 0);

        const QImage first = frameOf(animation, 0);
        const QImage middle = frameOf(animation, animation.frameCount() / 2);
        // The image has 96 × 96 = 9216 pixels, so this asks for a little over a twentieth of them
        // and rules out a blank frame.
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
        // Empty bytes stand for no file at all: the test then skips writing and loads a path that
        // doesn't exist.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not json") << QByteArrayLiteral("a cross, drawn");
        QTest::newRow("json without layers") << QByteArrayLiteral("{\"v\":\"5.7.4\"}");
    }
    void filesThatAreNoAnimationAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.json"));
        // The file closes at the end of this block, which flushes the bytes before the player
        // reads them.
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const LottieLoad load = LottiePlayer::instance().load(path);
        QVERIFY(!load.animation);
        QVERIFY(load.error.contains(path));
    }

    // A small file may ask for more than memory holds; it is refused before
    // the renderer allocates it.
    void filesThatExpandPastTheLimitsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a billion copies") << repeatedSquares(R"({"a":0,"k":1e9})") << "repeater";
        // The count is a harmless 2 at the start and reaches a billion only at frame 30, so
        // looking at the first value alone would let it through.
        QTest::newRow("a billion copies at a keyframe")
            << repeatedSquares(R"({"a":1,"k":[{"t":0,"s":[2]},{"t":30,"s":[1000000000]}]})") << "repeater";
        // Neither count is refused for itself; 900 × 900 = 810,000 squares is, hence the reason
        // "shapes" and not "repeater".
        QTest::newRow("repeaters within repeaters") << repeatedSquares(R"({"a":0,"k":900})", 900) << "shapes";
        QTest::newRow("a vast canvas") << repeatedSquares(R"({"a":0,"k":2})", 1, "100000") << "canvas";
        QTest::newRow("a billion frames") << repeatedSquares(R"({"a":0,"k":2})", 1, "100", 1'000'000'000) << "frames";
        // The asset is tiny and stored once, but each of the 3000 uses counts as layers of its
        // own.
        QTest::newRow("a precomposition used 3000 times") << precompositionUsed(3000) << "layers";
        QTest::newRow("a precomposition inside itself") << precompositionUsed(1, true) << "itself";
        // These brackets are never closed either, so the message has to speak of the depth and not
        // merely of broken JSON.
        QTest::newRow("nested past the JSON limit") << QByteArray(100'000, '[') << "deeply";
    }
    void filesThatExpandPastTheLimitsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = writtenFile(dir, bytes);
        QVERIFY(!path.isEmpty());
        const LottieLoad load = LottiePlayer::instance().load(path);
        QVERIFY(!load.animation);
        // The reason word ties each row to its own limit; without it a file refused for some other
        // cause would pass.
        QVERIFY2(load.error.contains(path) && load.error.contains(reason), qPrintable(load.error));
    }

    void aFileWithinTheLimitsStillPlays()
    {
        QTemporaryDir dir;
        // 10 copies in 3 groups, all in steps of 4, fall on 12 distinct places because the groups
        // overlap. At 9 square units each that is about 108 pixels, well over the 50 asked for
        // below.
        const QString path = writtenFile(dir, repeatedSquares(R"({"a":0,"k":10})", 3));
        LottieLoad load = LottiePlayer::instance().load(path);
        QVERIFY2(load.animation, qPrintable(load.error));
        QVERIFY(opaquePixels(frameOf(*load.animation, 0, {100, 100})) > 50);
    }

    void aBuildWithoutTheRendererSaysSo()
    {
        // Constructed directly and not through instance(), so this path is tested in builds that
        // do have the renderer.
        UnavailableLottiePlayer unavailable;
        QVERIFY(!unavailable.isAvailable());
        const LottieLoad load = unavailable.load(kPlaceholder);
        QVERIFY(!load.animation);
        QVERIFY(!load.error.isEmpty());
    }
};

LECTORIO_TEST(LottiePlayerTest)

#include "lottie_player_test.moc"
