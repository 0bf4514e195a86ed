/*
 * Checks the garden and sea scenes in two steps: the factory must return the matching scene class
 * for each hand-made spec, and settled frames are then painted, tested for opaque corners and
 * saved as pictures. Each data row gives a scene, a window size, a beat and the missed beats, from
 * which the test builds the scene's inputs. The saved pictures are not compared with stored ones,
 * so a wrong drawing with opaque corners still passes.
 */
#include "features/living_scene/application/scene_description.h"
#include "features/living_scene/presentation/scenes/eden/eden_scene.h"
#include "features/living_scene/presentation/scenes/exodus/exodus_scene.h"
#include "features/living_scene/presentation/view/living_scene_view.h"
#include "scene_pictures.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Its own namespace: the test files of a folder are compiled together.
namespace garden_sea_screens_test {

// A moment at which the motes, birds and spray are all on the canvas.
constexpr double kScreenTime = 17.5;

class GardenSeaScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFactoryBuildsBothScenes()
    {
        const SceneSpec *eden = handMadeSceneSpec(QStringLiteral("genesis.2"));
        const SceneSpec *sea = handMadeSceneSpec(QStringLiteral("exodus.14"));
        // A failed check returns from the slot, so the dereferences below are not reached with a
        // null spec.
        QVERIFY(eden && sea);
        QVERIFY(dynamic_cast<EdenScene *>(makeLivingScene(*eden).get()));
        QVERIFY(dynamic_cast<ExodusScene *>(makeLivingScene(*sea).get()));
    }

    void settledFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("garden");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("beat");
        QTest::addColumn<QList<int>>("missed");
        QTest::newRow("garden at dawn") << "scene-eden-beat0-1280x800.png" << true << QSize(1280, 800) << 0
                                        << QList<int>{};
        QTest::newRow("garden complete") << "scene-eden-beat7-1280x800.png" << true << QSize(1280, 800) << 7
                                         << QList<int>{};
        // The tall 420x900 rows carry the missed beats, so the narrow layout and the missed look
        // are covered by the same picture.
        QTest::newRow("garden, river missed")
            << "scene-eden-missed4-420x900.png" << true << QSize(420, 900) << 7 << QList<int>{4};
        QTest::newRow("sea at night") << "scene-exodus-beat0-1280x800.png" << false << QSize(1280, 800) << 0
                                      << QList<int>{};
        QTest::newRow("sea parted") << "scene-exodus-beat7-1280x800.png" << false << QSize(1280, 800) << 7
                                    << QList<int>{};
        QTest::newRow("sea, walls missed")
            << "scene-exodus-missed-420x900.png" << false << QSize(420, 900) << 7 << QList<int>{2, 3, 4, 5};
    }

    void settledFrames()
    {
        QFETCH(QString, name);
        QFETCH(bool, garden);
        QFETCH(QSize, size);
        QFETCH(int, beat);
        QFETCH(QList<int>, missed);
        const SceneInputs inputs{SceneState{beat, QSet<int>(missed.cbegin(), missed.cend()), beat}, false};
        EdenScene eden;
        ExodusScene sea;
        // The cast on one arm gives the conditional the type Scene; two different scene classes
        // have no common type of their own.
        Scene &scene = garden ? static_cast<Scene &>(eden) : sea;
        const SceneSpec *spec = handMadeSceneSpec(garden ? QStringLiteral("genesis.2") : QStringLiteral("exodus.14"));
        const QImage image = scene_pictures::settledSceneFrame(
            scene, size, inputs, spec->background.value_or(kScenePaperColor), kScreenTime);
        // Alpha below 255 in a corner means the frame does not reach the window's edges. The last
        // pixel is at width - 1 and height - 1.
        for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(0, size.height() - 1),
                                    QPoint(size.width() - 1, size.height() - 1)})
            QCOMPARE(image.pixelColor(corner).alpha(), 255);
        // A picture that cannot be written fails the row.
        QVERIFY(image.save(screenShotPath(name)));
    }
};

LECTORIO_TEST(GardenSeaScreensTest)

} // namespace garden_sea_screens_test

#include "garden_sea_screens_test.moc"
