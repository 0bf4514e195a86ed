/*
 * Takes the revelation scene through the ways a screen reaches it: the factory that builds it from
 * its spec, and whole settled frames at real canvas sizes. The frames are saved as pictures to
 * look at. The test itself checks that the canvas is filled and the file written.
 */
#include "features/living_scene/application/scene_description.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_scene.h"
#include "features/living_scene/presentation/view/living_scene_view.h"
#include "scene_pictures.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QImage>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Its own namespace: the test files of a folder are compiled together.
namespace revelation_screens_test {

// A moment at which sparkles, glints and leaves are all on the canvas.
constexpr double kScreenTime = 17.5;

class RevelationScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFactoryBuildsTheCity()
    {
        const SceneSpec *spec = handMadeSceneSpec(QStringLiteral("revelation.22"));
        // Stops the test here when there is no spec, because the next lines dereference it.
        QVERIFY(spec);
        QCOMPARE(spec->kind, SceneKind::revelationRiver);
        QVERIFY(dynamic_cast<RevelationScene *>(makeLivingScene(*spec).get()));
    }

    // The name of a row's picture is also its file name, so it must differ from row to row.
    void settledFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("beat");
        QTest::addColumn<QList<int>>("missed");
        QTest::newRow("city wall") << "scene-revelation-beat0-1280x800.png" << QSize(1280, 800) << 0 << QList<int>{};
        QTest::newRow("morning star") << "scene-revelation-beat7-1280x800.png" << QSize(1280, 800) << 7 << QList<int>{};
        QTest::newRow("river missed") << "scene-revelation-missed1-420x900.png" << QSize(420, 900) << 7
                                      << QList<int>{1};
        QTest::newRow("wide") << "scene-revelation-wide-1920x800.png" << QSize(1920, 800) << 7 << QList<int>{};
    }

    void settledFrames()
    {
        // The types fetched must be exactly those of the columns declared in the data slot.
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(int, beat);
        QFETCH(QList<int>, missed);
        RevelationScene scene;
        // Test data holds the missed beats as a list, while the scene state takes a set, hence the
        // conversion.
        const QImage image = scene_pictures::settledSceneFrame(
            scene, size, {SceneState{beat, QSet<int>(missed.cbegin(), missed.cend()), beat}, false}, kScenePaperColor,
            kScreenTime);
        // An opaque pixel in each corner shows that the scene reaches all four edges, also where
        // the canvas is wider or taller than the design.
        for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1),
                                    QPoint(0, size.height() - 1), QPoint(size.width() - 1, 0)})
            QCOMPARE(image.pixelColor(corner).alpha(), 255);
        QVERIFY(image.save(screenShotPath(name)));
    }
};

LECTORIO_TEST(RevelationScreensTest)

} // namespace revelation_screens_test

#include "revelation_screens_test.moc"
